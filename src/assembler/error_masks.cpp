#include "assembler/error_masks.h"

#include <cstdint>

#include "assembler/decimal_number.h"
#include "platform/sjis.h"

namespace {

using Piece = MaskLineRecogniser::Piece;

std::vector<Piece> Compile(std::string_view mask) {
    std::vector<Piece> pieces;
    auto addText = [&pieces](std::string_view text) {
        if (pieces.empty() || pieces.back().kind != Piece::Text) pieces.push_back({Piece::Text, {}});
        pieces.back().text += text;
    };
    for (std::size_t i = 0; i < mask.size();) {
        const std::size_t length = SjisCharLength(mask, i);
        if (length == 1 && mask[i] == '*') {
            // Two wildcards in a row are one.
            if (pieces.empty() || pieces.back().kind != Piece::Any) pieces.push_back({Piece::Any, {}});
        } else if (length == 1 && mask[i] == '%' && i + 1 < mask.size()) {
            const char letter = mask[i + 1];
            const Piece::Kind kind = letter == 'F' ? Piece::File : letter == 'L' ? Piece::Line
                                   : letter == 'C' ? Piece::Column : Piece::Text;
            if (kind != Piece::Text) {
                pieces.push_back({kind, {}});
            } else {
                addText(letter == '%' ? "%" : mask.substr(i, 2));
            }
            i += 2;
            continue;
        } else {
            addText(mask.substr(i, length));
        }
        i += length;
    }
    return pieces;
}

// One attempt at a line: pieces are matched left to right; a wildcard tries its shortest
// extent first and grows by whole characters. Failures are remembered per piece and position,
// so that no mask costs more than pieces x positions steps, whatever its wildcards.
class Matcher {
public:
    Matcher(const std::vector<Piece>& pieces, std::string_view line)
        : pieces_(pieces), line_(line), failed_(pieces.size() * (line.size() + 1), false) {}

    bool Match(std::size_t piece, std::size_t at) {
        if (piece == pieces_.size()) return at == line_.size();
        const std::size_t key = piece * (line_.size() + 1) + at;
        if (failed_[key]) return false;
        if (TryPiece(piece, at)) return true;
        failed_[key] = true;
        return false;
    }

    std::string_view file;
    std::string_view lineNumber;
    std::string_view column;

private:
    bool TryPiece(std::size_t piece, std::size_t at) {
        const Piece& p = pieces_[piece];
        switch (p.kind) {
            case Piece::Text:
                return line_.substr(at, p.text.size()) == p.text && Match(piece + 1, at + p.text.size());
            case Piece::Line:
            case Piece::Column: {
                // A number is all of its digits, unless what follows wants some of them; a
                // column may be missing ("main.s:12:: error: ...").
                std::size_t digitsEnd = at;
                while (digitsEnd < line_.size() && IsDigit(line_[digitsEnd])) ++digitsEnd;
                const std::size_t fewest = p.kind == Piece::Line ? at + 1 : at;
                for (std::size_t end = digitsEnd; end >= fewest; --end) {
                    if (Match(piece + 1, end)) {
                        (p.kind == Piece::Line ? lineNumber : column) = line_.substr(at, end - at);
                        return true;
                    }
                    if (end == 0) break;
                }
                return false;
            }
            case Piece::File:
            case Piece::Any:
                for (std::size_t end = at; end <= line_.size(); end += end < line_.size() ? SjisCharLength(line_, end) : 1) {
                    if (p.kind == Piece::File && end == at) continue;
                    if (Match(piece + 1, end)) {
                        if (p.kind == Piece::File) file = line_.substr(at, end - at);
                        return true;
                    }
                }
                return false;
        }
        return false;
    }

    const std::vector<Piece>& pieces_;
    std::string_view line_;
    std::vector<bool> failed_;
};

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

namespace {

struct SeverityWord {
    std::string_view word;
    Severity severity;
};
constexpr SeverityWord kSeverityWords[] = {
    {"エラー", Severity::Error},
    {"警告", Severity::Warning},
    {"メッセージ", Severity::Message},
};

}  // namespace

std::string FormatMaskLines(const std::vector<ErrorMask>& masks) {
    std::string text;
    for (const ErrorMask& m : masks) {
        if (!text.empty()) text += "\r\n";
        if (m.severity != Severity::Error) {
            for (const SeverityWord& w : kSeverityWords) {
                if (w.severity == m.severity) text.append(w.word).append(" ");
            }
        }
        text += m.mask;
    }
    return text;
}

ParsedMaskLines ParseMaskLines(std::string_view text, std::size_t maxMasks) {
    ParsedMaskLines parsed;
    int lineNumber = 0;
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        const std::size_t end = text.find_first_of("\r\n");
        std::string_view line = TrimBlanks(text.substr(0, end));
        if (end == std::string_view::npos) {
            text = {};
        } else {
            text.remove_prefix(end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1));
        }
        if (line.empty()) continue;
        ErrorMask mask;
        for (const SeverityWord& w : kSeverityWords) {
            const std::string_view rest = line.substr(std::min(line.size(), w.word.size()));
            if (line.substr(0, w.word.size()) == w.word && (rest.empty() || rest[0] == ' ' || rest[0] == '\t')) {
                mask.severity = w.severity;
                line = TrimBlanks(rest);
                break;
            }
        }
        mask.mask = std::string(line);
        if (!MaskCanMatch(mask.mask) && parsed.unusableLine == 0) parsed.unusableLine = lineNumber;
        parsed.masks.push_back(std::move(mask));
    }
    parsed.tooMany = parsed.masks.size() > maxMasks;
    return parsed;
}

bool MaskCanMatch(std::string_view mask) {
    bool file = false, line = false;
    for (const Piece& p : Compile(mask)) {
        file = file || p.kind == Piece::File;
        line = line || p.kind == Piece::Line;
    }
    return file && line;
}

MaskLineRecogniser::MaskLineRecogniser(std::vector<ErrorMask> masks) {
    for (const ErrorMask& m : masks) {
        if (MaskCanMatch(m.mask)) masks_.push_back({Compile(m.mask), m.severity});
    }
}

std::optional<RecognisedLine> MaskLineRecogniser::Recognise(std::string_view line) const {
    for (const Compiled& mask : masks_) {
        Matcher matcher(mask.pieces, line);
        if (!matcher.Match(0, 0)) continue;
        // The mask's blanks around a name are often one where the line has several.
        const std::string_view file = TrimBlanks(matcher.file);
        if (file.empty()) continue;
        std::size_t end = 0;
        const std::optional<int32_t> number = ReadDecimal(matcher.lineNumber, 0, end);
        if (!number) continue;
        RecognisedLine found{std::string(file), *number, mask.severity};
        found.column = ReadDecimal(matcher.column, 0, end).value_or(0);
        return found;
    }
    return std::nullopt;
}

std::vector<ErrorMask> ProfileMasks(const AssemblerProfile& profile) {
    std::vector<ErrorMask> masks;
    for (const AssemblerProfile::StoredMask& m : profile.masks) {
        if (m.mask.empty()) continue;
        masks.push_back({m.mask, SeverityOf(m.severity)});
    }
    return masks;
}
