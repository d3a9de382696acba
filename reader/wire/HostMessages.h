#pragma once

// How the lines on standard error begin that say the host could not be
// started, or could not load the vendor's DLL. The bridge client and the host
// write them; tavik-reader-check finds them among what it captured
// (HostErrorCapture) and names the library as the broken link.
namespace rr3036::bridge {

// Followed by what was started and why it failed, or by "it ended before its first reply".
inline constexpr char kHostNotStarted[] = "rr3036: cannot start the host: ";
// Followed by the DLL's path, the system's reason and the imports not found.
inline constexpr char kDllNotLoaded[] = "rr3036-host: cannot load ";

}  // namespace rr3036::bridge
