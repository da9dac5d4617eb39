#include "assembler/gpasm_lines.h"

#include "assembler/decimal_number.h"
#include "platform/sjis.h"

namespace {

struct Kind {
    std::string_view word;
    Severity severity;
};
constexpr Kind kKinds[] = {
    {"Error[", Severity::Error},
    {"Warning[", Severity::Warning},
    {"Message[", Severity::Message},
};

// After "<file>:<line>:": the kind and its bracketed number.
std::optional<Severity> KindAt(std::string_view text, std::size_t at) {
    for (const Kind& kind : kKinds) {
        if (text.substr(at, kind.word.size()) != kind.word) continue;
        std::size_t end = 0;
        if (!ReadDecimal(text, at + kind.word.size(), end) || end >= text.size() || text[end] != ']') return std::nullopt;
        return kind.severity;
    }
    return std::nullopt;
}

}  // namespace

std::optional<RecognisedLine> GpasmLineRecogniser::Recognise(std::string_view line) const {
    // The first ':' followed by a number, a ':' and a kind ends the file name; a drive's colon
    // or a colon in a folder name is followed by none of that.
    for (std::size_t i = 0; i < line.size(); i += SjisCharLength(line, i)) {
        if (i == 0 || line[i] != ':') continue;
        std::size_t end = 0;
        const std::optional<int32_t> number = ReadDecimal(line, i + 1, end);
        if (!number || end >= line.size() || line[end] != ':') continue;
        const std::optional<Severity> severity = KindAt(line, end + 1);
        if (!severity) continue;
        return RecognisedLine{std::string(line.substr(0, i)), *number, *severity};
    }
    return std::nullopt;
}
