#include "assembler/line_recogniser.h"

#include "assembler/error_line.h"

std::optional<RecognisedLine> QuelmarLineRecogniser::Recognise(std::string_view text) const {
    std::string line(text);
    RecognisedLine found;
    const int32_t number = ParseErrorLine(line, found.file);
    if (number == -1) return std::nullopt;
    found.line = number;
    return found;
}
