#pragma once
// What a good build's product tells of the firmware, decided apart from the window: whether
// the .hex could be read, whether the tool after the make may run with it, the memory summary
// and the configuration lines. Texts are code page 932.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A .hex bigger than this is no PIC's image: it is not read.
constexpr std::size_t kProductReadLimit = 16 * 1024 * 1024;

struct FirmwareFacts {
    std::string product;      // the product's path, as the pane names files
    std::string_view hex;     // its text; nothing more when tooBig
    bool tooBig = false;      // it holds more than kProductReadLimit bytes
    std::string unreadable;   // why it could not be read (the system's words), or empty
    std::string_view device;  // the device field, as typed
    std::string_view source;  // the source's text (its start at least; all of it for the watchdog)
    // The run's output lines, for the memory summary some toolchains print.
    std::vector<std::string> output;
    // QUELMAR's pane holds its output alone: everything goes into one status bar text.
    bool paneHoldsOutputAlone = false;
};

struct FirmwareReport {
    bool failed = false;        // the product is damaged: the build has failed
    bool toolMayRun = true;     // the image lies within the device (or the device is unknown)
    std::vector<std::string> paneLines;  // after the exit line
    std::string summary;        // the status bar's memory panel
};

FirmwareReport ReportFirmware(const FirmwareFacts& facts);

// The lines of the output's text that are plain ASCII (the summary lines a toolchain prints);
// other characters are dropped, so a line of Japanese text reads as a harmless remnant.
std::vector<std::string> AsciiLines(std::u16string_view text);
