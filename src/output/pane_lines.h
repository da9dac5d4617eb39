#pragma once
// Lines of the output pane's text, counted as the rich-edit control counts them.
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
std::vector<PaneLine> SplitPaneLines(std::u16string_view text);
