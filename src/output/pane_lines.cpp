#include "output/pane_lines.h"

std::vector<PaneLine> SplitPaneLines(std::u16string_view text) {
    std::vector<PaneLine> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines.push_back({start, i - start});
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    lines.push_back({start, text.size() - start});
    return lines;
}
