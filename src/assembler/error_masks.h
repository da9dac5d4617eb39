#pragma once
// Error lines described by masks, for assemblers the program does not know: "%F" is the file,
// "%L" the line number, "%C" a column, "*" any text and "%%" a '%'; everything else stands for
// itself. A mask is matched against the whole line, so "%F:%L:Error*" takes
// "prj1.asm:7:Error[113] ..." and nothing that merely holds such a line.
#include <string>
#include <string_view>
#include <vector>

#include "assembler/line_recogniser.h"

struct ErrorMask {
    std::string mask;  // code page 932
    Severity severity = Severity::Error;
};

// A mask names both the file and the line; any other can mark nothing a jump could use.
bool MaskCanMatch(std::string_view mask);

// The masks as the settings dialog shows them, one a line: "警告 <mask>", "メッセージ <mask>",
// or the mask alone (or after "エラー") for an error. Lines break with CR LF.
std::string FormatMaskLines(const std::vector<ErrorMask>& masks);
struct ParsedMaskLines {
    std::vector<ErrorMask> masks;  // blank lines left out
    int unusableLine = 0;          // the first line (from 1) whose mask cannot match, or 0
    bool tooMany = false;          // more masks than maxMasks
};
ParsedMaskLines ParseMaskLines(std::string_view text, std::size_t maxMasks);

// A profile's masks that can match a line.
std::vector<ErrorMask> ProfileMasks(const AssemblerProfile& profile);

// Tries the masks in their order; the first that matches the line says what it reports.
class MaskLineRecogniser : public LineRecogniser {
public:
    explicit MaskLineRecogniser(std::vector<ErrorMask> masks = {});
    std::optional<RecognisedLine> Recognise(std::string_view line) const override;

    // A part of a compiled mask.
    struct Piece {
        enum Kind { Text, File, Line, Column, Any } kind;
        std::string text;  // for Text
    };

private:
    struct Compiled {
        std::vector<Piece> pieces;
        Severity severity;
    };
    std::vector<Compiled> masks_;
};
