#include "pane_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "assembler/quelmar_lines.h"

namespace {

TEST(SplitPaneLines, CountsBreaksLikeTheControl) {
    struct Case {
        std::u16string text;
        std::vector<std::pair<std::size_t, std::size_t>> lines;
    };
    const Case cases[] = {
        {u"", {{0, 0}}},
        {u"abc", {{0, 3}}},
        {u"ab\rcd", {{0, 2}, {3, 2}}},
        {u"ab\r\ncd", {{0, 2}, {4, 2}}},
        {u"ab\ncd", {{0, 2}, {3, 2}}},
        {u"ab\r", {{0, 2}, {3, 0}}},
        {u"ab\r\n", {{0, 2}, {4, 0}}},
        {u"\r\r", {{0, 0}, {1, 0}, {2, 0}}},
        {u"a\n\rb", {{0, 1}, {2, 0}, {3, 1}}},  // "\n\r" is two breaks
        {u"a\r\n\r\nb", {{0, 1}, {3, 0}, {5, 1}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::size_t, std::size_t>> got;
        for (const PaneLine& l : SplitPaneLines(c.text)) got.emplace_back(l.start, l.length);
        EXPECT_EQ(got, c.lines) << "text of " << c.text.size() << " units";
    }
}

TEST(SplitPaneLines, FindsErrorLinesOfPaneText) {
    const std::u16string pane =
        u"QUELMAR\r  a.asm 3 : bad\r\nok : fine\nb.asm 0 : zero\r\rc.asm 7: no\r";
    std::vector<std::size_t> errorLines;
    std::vector<std::string> names;
    const std::vector<PaneLine> lines = SplitPaneLines(pane);
    ASSERT_EQ(lines.size(), 7u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line;
        for (char16_t c : pane.substr(lines[i].start, lines[i].length)) line += static_cast<char>(c);
        std::string name;
        if (ParseQuelmarLine(line, name) != -1) {
            errorLines.push_back(i);
            names.push_back(name);
        }
    }
    EXPECT_EQ(errorLines, (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(names, (std::vector<std::string>{"  a.asm", "b.asm"}));
}

}  // namespace
