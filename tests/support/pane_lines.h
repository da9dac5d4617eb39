#pragma once
// Lines of the output pane's text, counted as the rich-edit control counts them: what the
// tests hold the pane and the build log to.
#include <cstddef>
#include <string_view>
#include <vector>

// One line of the output pane, in UTF-16 units of the pane's text.
struct PaneLine {
    std::size_t start;
    std::size_t length;
};

// "\r\n", a lone '\r' and a lone '\n' each end a line; text ending in a break has an empty
// last line after it, and an empty text is one empty line.
inline std::vector<PaneLine> SplitPaneLines(std::u16string_view text) {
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
