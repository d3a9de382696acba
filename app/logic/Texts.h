#pragma once

// What the operator reads. Fixed English texts.
namespace tavik::texts {

inline constexpr const char *PortClosed = "Port Closed";
inline constexpr const char *PortPrefix = "Port: COM";
inline constexpr const char *Connect = "Connect";
inline constexpr const char *Disconnect = "Disconnect";
inline constexpr const char *Err = "Err";
inline constexpr const char *ScannerDisconnected = "Scanner disconnected!";
inline constexpr const char *ScannerNotConnected =
    "Scanner is not connected! Please check the connection!";
inline constexpr const char *DeviceNotSupported =
    "This device is not supported by the Orvel system.";
inline constexpr const char *FailToOpen = "Communication error: Fail to Open!";
inline constexpr const char *StillScanning = "tavik tester is scanning! Please stop scanning!";
inline constexpr const char *ConfirmDisconnect = "Are you sure to disconnect the scanner?";

}  // namespace tavik::texts
