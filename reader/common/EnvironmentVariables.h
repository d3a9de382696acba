#pragma once

namespace rr3036 {

// The environment variables the reader library reads, for every program that
// sets them, tells of them or finds what the library finds.

// A Windows DLL of the reader vendor: librr3036 serves it through
// rr3036-host.exe under Wine instead of speaking our protocol.
inline constexpr const char *kVendorDllVariable = "RR3036_VENDOR_DLL";
// The Wine that runs the host ("wine" in PATH when unset).
inline constexpr const char *kWineVariable = "RR3036_WINE";
// rr3036-host.exe, when not the one beside the library.
inline constexpr const char *kHostVariable = "RR3036_HOST";
// Whole seconds that an open which starts the host may take, more than the
// usual bound, where Wine starts slowly (an emulated 32-bit Wine; a first start
// that a virus scanner holds up).
inline constexpr const char *kHostStartVariable = "RR3036_HOST_START_SECONDS";

// Further device paths to try, separated as the platform separates paths in
// PATH (Windows paths may hold a colon).
inline constexpr const char *kPortsVariable = "RR3036_PORTS";
// Set to 1, the system's ports are left out: only RR3036_PORTS is tried (a
// diagnostic program told which port to check sets it; the station never does).
inline constexpr const char *kPortsOnlyVariable = "RR3036_PORTS_ONLY";

}  // namespace rr3036
