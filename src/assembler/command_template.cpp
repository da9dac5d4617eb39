#include "assembler/command_template.h"

#include "platform/sjis.h"

namespace {

ExpandedTemplate Expand(std::string_view pattern, const std::vector<TemplatePlace>& places, bool quoted) {
    ExpandedTemplate out;
    for (std::size_t i = 0; i < pattern.size();) {
        const std::size_t length = SjisCharLength(pattern, i);
        if (length == 1 && pattern[i] == '%' && i + 1 < pattern.size()) {
            const char letter = pattern[i + 1];
            if (letter == '%') {
                out.text += '%';
                i += 2;
                continue;
            }
            const TemplatePlace* place = nullptr;
            for (const TemplatePlace& p : places) {
                if (p.letter == letter) place = &p;
            }
            if (place) {
                if (!place->value) {
                    if (out.missing == 0) out.missing = letter;
                } else if (quoted && place->quoted) {
                    out.text += Quoted(*place->value);
                } else {
                    out.text += *place->value;
                }
                i += 2;
                continue;
            }
        }
        out.text.append(pattern.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace

ExpandedTemplate ExpandCommandTemplate(std::string_view pattern, const std::vector<TemplatePlace>& places,
                                       std::size_t limit) {
    ExpandedTemplate out = Expand(pattern, places, true);
    out.tooLong = out.text.size() > limit;
    return out;
}

std::string ExpandFileTemplate(std::string_view pattern, const std::vector<TemplatePlace>& places) {
    return Expand(pattern, places, false).text;
}
