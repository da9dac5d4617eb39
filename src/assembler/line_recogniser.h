#pragma once
// What an assembler's output line may report: a place in a file, with how grave it is. Each
// assembler has its own shapes of such lines; a recogniser knows one family of them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/settings.h"  // Severity

struct RecognisedLine {
    std::string file;  // as the line names it (code page 932)
    int32_t line = 0;  // as the line reports it; may be negative when the number wrapped
    Severity severity = Severity::Error;
    int32_t column = 0;  // from 1, or 0 when the line names none
};

class LineRecogniser {
public:
    virtual ~LineRecogniser() = default;
    // A character that every line this recogniser takes holds: lines without it are passed
    // over before they are converted back to code page 932. 0 when there is none.
    virtual char16_t Anchor() const { return 0; }
    // The line (code page 932, without its line break) read, or nothing for a line it does
    // not take.
    virtual std::optional<RecognisedLine> Recognise(std::string_view line) const = 0;
};
