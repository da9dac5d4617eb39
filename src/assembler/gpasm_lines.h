#pragma once
// gpasm's diagnostics: "<file>:<line>:Error[<number>] <text>", and the same with Warning and
// Message. The file is named as gpasm opened it (the source as given, an include as written),
// so it may hold blanks, a drive's colon and double-byte characters.
#include "assembler/line_recogniser.h"

class GpasmLineRecogniser : public LineRecogniser {
public:
    char16_t Anchor() const override { return u'['; }
    std::optional<RecognisedLine> Recognise(std::string_view line) const override;
};
