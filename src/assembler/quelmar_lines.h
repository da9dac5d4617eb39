#pragma once
// QUELMAR's error lines: "<file> <number> : <text>". Texts are code page 932.
#include <cstdint>
#include <string>

#include "assembler/line_recogniser.h"

// Parses one output line (without its line break) of the form
//   <file name> <blanks> <1..15 digits> <blanks> ':' <anything>
// Returns -1 when the line is no error line, otherwise the line number (digits summed modulo
// 2^32, read as signed, so a long number may come out negative, even -1). For a line of that
// shape fileName receives the name with its leading blanks and without the blanks behind it;
// otherwise fileName is left alone. The line is examined whole, up to its first NUL.
int32_t ParseQuelmarLine(const std::string& line, std::string& fileName);

// The same rule as a recogniser of the build log.
class QuelmarLineRecogniser : public LineRecogniser {
public:
    char16_t Anchor() const override { return u':'; }
    std::optional<RecognisedLine> Recognise(std::string_view line) const override;
};
