#pragma once
// What the firmware checks read from the build's source text (the caller reads the file).
#include <string>
#include <string_view>

// How much of a source is looked at for its device: the directive stands near the top.
constexpr std::size_t kDeviceDirectiveWindow = 64 * 1024;

// The device the source names, as written ("16f84a"), or empty: the first of
// "list p=16f84a" (also "LIST P=16F84A, R=DEC"), "processor 16f84a" and
// "#include <p16f84a.inc>" / "#include "p16f84a.inc"" (or "include") within the first 64 KiB,
// in any letter case, after a label or none; text after ';' is a comment.
std::string DeviceNamedInSource(std::string_view source);

// The device of a build: the device field, trimmed, or when that is blank the source's.
std::string BuildDeviceName(std::string_view deviceField, std::string_view source);

// Whether the source ever clears the watchdog ("clrwdt" in any letter case, also CLRWDT() of
// C). A mention in a comment counts too: it only silences a hint.
bool SourceClearsWatchdog(std::string_view source);
