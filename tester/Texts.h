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
// In an error box: a picture built into the program that Qt cannot decode
// (%1 its resource path, %2 Qt's reason), and an exception of no known kind.
inline constexpr const char *CannotDecode = "Cannot decode %1: %2";
inline constexpr const char *UnknownException = "Unknown exception.";

}  // namespace tavik::texts
