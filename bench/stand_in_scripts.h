#pragma once
// The stand-in assembler's control files of the benchmark cases, one definition for every
// bench program: (a) 20,000 lines of about 65 bytes, every tenth an error line; (b) a listing
// just short of the 2 MiB capture limit. A paced script writes the same text with pauses, so
// that the assembler's run lasts 1-2 s and a front end shows the output while it runs.
#include <cstdio>
#include <string>

namespace bench {

// Lines between two pauses of a paced script, and each pause.
constexpr int kPaceLines = 800;
constexpr int kPaceMs = 60;

inline std::string PaddedLine(std::string line, std::size_t width) {
    if (line.size() < width) line.append(width - line.size(), ' ');
    return line;
}

// A script line; with paced, a pause after every kPaceLines lines.
inline void AddOut(std::string& script, const std::string& line, int number, bool paced) {
    script += "out " + line + "\r\n";
    if (paced && number % kPaceLines == 0) script += "sleep " + std::to_string(kPaceMs) + "\r\n";
}

// bytes: the output's size, line breaks included.
inline std::string ErrorScript(const std::string& source, bool paced, std::size_t* bytes = nullptr) {
    std::string script;
    std::size_t size = 0;
    char text[160];
    for (int i = 1; i <= 20000; ++i) {
        if (i % 10 == 0) {
            std::snprintf(text, sizeof text, "%s %d : Error[113] Symbol not previously defined (L%05d)",
                          source.c_str(), i, i);
        } else {
            std::snprintf(text, sizeof text, "Message[302] Register in operand not in bank 0 at %05d", i);
        }
        const std::string line = PaddedLine(text, 63);
        size += line.size() + 2;
        AddOut(script, line, i, paced);
    }
    if (bytes) *bytes = size;
    return script;
}

inline std::string ListingScript(bool paced, std::size_t* bytes = nullptr) {
    std::string script;
    std::size_t size = 0;
    char text[160];
    const std::size_t target = 2097150 - 200;
    for (int i = 1;; ++i) {
        std::snprintf(text, sizeof text, "%05X   %04X %04X  %5d  LABEL%04d  movlw  0x%02X  ; listing line%.*s",
                      i * 2, 0x3000 + (i & 0xFF), i & 0x3FFF, i, i % 10000, i & 0xFF, i % 23,
                      "........................");
        const std::string line = text;
        if (size + line.size() + 2 > target) break;
        size += line.size() + 2;
        AddOut(script, line, i, paced);
    }
    if (bytes) *bytes = size;
    return script;
}

}  // namespace bench
