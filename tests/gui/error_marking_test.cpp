// The marking of error lines in a build's output: underlined whole, the first selected, a
// listing left alone.
#include "builds_and_tools_fixture.h"

#include <string>
#include <vector>

#include "pane_lines.h"

namespace {

// One table of these does two jobs: its texts become the scripted output, and its flags say which
// lines must come back underlined. So the text has to match the pane's line character for
// character, blanks included.
struct MarkedLine {
    std::string text;
    bool error;
};

class ErrorMarkingTest : public BuildsAndToolsTest {
protected:
    // Each entry becomes one "out <text>" script line, so an empty text still yields a line in the
    // pane. Returns only when the build has ended, so callers can read the pane at once.
    void Build(const std::vector<MarkedLine>& out) {
        std::string script;
        for (const MarkedLine& l : out) script += "out " + l.text + "\r\n";
        Script(script);
        window->buildsAndTools.OnMake();
        WaitForBuild();
    }
    // Checks every line's underline against the table; the pane ends with one empty line.
    void ExpectUnderlines(const std::vector<MarkedLine>& out, bool marked) {
        std::wstring text = PaneTextW(window->outputPane.pane);
        std::vector<PaneLine> lines =
            SplitPaneLines(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
        // Asserted, not merely expected, because the loop below indexes lines with out's indexes
        // and would run past the end if lines were lost.
        ASSERT_EQ(lines.size(), out.size() + 1);
        // The pane counts lines as they are split here (no wrapping).
        ASSERT_EQ(PaneLineCount(window->outputPane.pane), static_cast<int>(lines.size()));
        for (size_t i = 0; i < out.size(); ++i) {
            SCOPED_TRACE(out[i].text);
            // Ties the offsets of the split text to the control's own positions. The underline
            // checks below pass these offsets to the control, so a drift here would make them look
            // at the wrong characters.
            EXPECT_EQ(window->outputPane.pane.LineIndex(static_cast<int>(i)), static_cast<long>(lines[i].start));
            EXPECT_EQ(Narrow(text.substr(lines[i].start, lines[i].length)), out[i].text);
            const long start = static_cast<long>(lines[i].start);
            const long end = start + static_cast<long>(lines[i].length);
            EXPECT_EQ(UnderlineOf(window->outputPane.pane, start, end),
                      marked && out[i].error ? Underline::All : Underline::None);
            // The line break is not part of the underlined text.
            EXPECT_EQ(UnderlineOf(window->outputPane.pane, end, end + 1), Underline::None);
        }
    }
};

// Entry 1 must stay the first error line, since a test below takes its position and text by that
// index. The two big numbers sit on either side of an edge: 4294967295 is 2^32 - 1 and becomes -1
// in 32 signed bits, which is not marked, while 4294967294 becomes -2 and is.
const std::vector<MarkedLine> kMixedOutput = {
    {"QUELMAR stand-in", false},
    {"C:\\work\\prj1.asm 25 : Error: undefined symbol", true},
    {"prj1.asm 7: no blank in front of the colon", false},
    {"  prj1.asm 7 : leading blanks", true},
    {"C:\\表示\\ソース.asm 12 : 未定義のラベル", true},
    {"x.asm 4294967295 : wraps to -1", false},
    {"x.asm 4294967294 : wraps to -2", true},
    {std::string(400, 'L') + ".asm 3 : a line longer than any fixed buffer", true},
    {"7 : nothing before the number", false},
    {"", false},
    {"2 errors", false},
};

TEST_F(ErrorMarkingTest, EveryErrorLineIsUnderlinedWholeAndTheFirstIsSelected) {
    Build(kMixedOutput);
    // The selection first, before reading formats moves it.
    std::wstring text = PaneTextW(window->outputPane.pane);
    const long firstStart = window->outputPane.pane.LineIndex(1);
    const CHARRANGE sel = Selection(window->outputPane.pane);
    EXPECT_EQ(sel.cpMin, firstStart);
    // size() counts bytes and the pane counts UTF-16 units. The two agree here because entry 1 is
    // plain ASCII; they would not for the entry with Japanese names.
    EXPECT_EQ(sel.cpMax, firstStart + static_cast<long>(kMixedOutput[1].text.size()));
    EXPECT_EQ(PanelText(window->statusBar, 0), "");
    EXPECT_TRUE(window->outputPane.pane.Focused());
    // One beep for the whole run, although the table holds five error lines.
    EXPECT_EQ(desktop.Of("beep").size(), 1u);
    ExpectUnderlines(kMixedOutput, true);
}

TEST_F(ErrorMarkingTest, UnderlineKeepsThePanesFontWithItsBoldItalicAndStrikeOut) {
    FontChoice font = window->outputPane.pane.PaneFont();
    font.face = "ＭＳ ゴシック";
    font.sizePoints = 14;
    font.color = RGB(0, 0, 128);
    font.bold = font.italic = font.strikeOut = true;
    // The font is set before the build, so the output is written in it and the marking has the
    // chance to spoil it.
    window->outputPane.pane.SetPaneFont(font);
    Build({{"plain", false}, {"a.asm 1 : e", true}});
    const long start = window->outputPane.pane.LineIndex(1);
    // "plain" takes 0 to 5 and its break takes 5, so the second line starts at 6; "a.asm 1 : e"
    // has 11 characters and ends at 17.
    const std::pair<long, long> lines[] = {{0, 5}, {start, start + 11}};
    for (const auto& [from, to] : lines) {
        SCOPED_TRACE(from);
        DWORD effects = 0;
        // The start position doubles as the flag: 0 is the plain line, anything else the error
        // line.
        EXPECT_EQ(UnderlineOf(window->outputPane.pane, from, to, &effects), from ? Underline::All : Underline::None);
        EXPECT_EQ(effects & (CFE_BOLD | CFE_ITALIC | CFE_STRIKEOUT), DWORD(CFE_BOLD | CFE_ITALIC | CFE_STRIKEOUT));
        CHARFORMAT2W cf{};
        cf.cbSize = sizeof cf;
        // SCF_SELECTION asks about the current selection, so this read relies on the range that
        // the UnderlineOf call above leaves selected.
        SendMessageW(window->outputPane.pane.Handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
        EXPECT_EQ(Narrow(cf.szFaceName), font.face);
        // Rich edit heights are in twips, 20 to the point, so 14 points read back as 280.
        EXPECT_EQ(cf.yHeight, 14 * 20);
        EXPECT_EQ(cf.crTextColor, RGB(0, 0, 128));
    }
}

TEST_F(ErrorMarkingTest, AnErrorLineIsUnderlinedAndSelectedAtThePanesPositions) {
    Build({{"x", false}, {"b.asm 3 : e", true}, {"y", false}});
    const CHARRANGE sel = Selection(window->outputPane.pane);
    // "x" is at 0 and its break at 1, so the error line starts at 2 and its 11 characters end at
    // 13. The range 13 to 16 checked last is the break, "y" and the final break.
    EXPECT_EQ(sel.cpMin, 2);
    EXPECT_EQ(sel.cpMax, 13);
    EXPECT_EQ(PaneTextW(window->outputPane.pane), L"x\rb.asm 3 : e\ry\r");
    EXPECT_EQ(UnderlineOf(window->outputPane.pane, 2, 13), Underline::All);
    EXPECT_EQ(UnderlineOf(window->outputPane.pane, 0, 1), Underline::None);
    EXPECT_EQ(UnderlineOf(window->outputPane.pane, 13, 16), Underline::None);
}

// Lines whose CR LF falls across the edges of 4 KiB stream chunks, text that rich text would
// take for markup, and control characters: the pane shows each line once and as it was.
TEST_F(ErrorMarkingTest, EveryLineArrivesOnceAndAsWrittenWithOrWithoutMarks) {
    // Pads to n bytes. n - s.size() is unsigned, so s must not be longer than n.
    auto pad = [](std::string s, size_t n) { return s + std::string(n - s.size(), '.'); };
    // With CR LF counted, the first line's CR is character 2047 and its LF 2048; the second line
    // starts at 2049 and has its CR at 4095 and LF at 4096. At two bytes a character, 2048 is byte
    // 4096, so each of these pairs is split by a 4 KiB edge. Changing one length shifts all breaks
    // after it.
    const std::vector<MarkedLine> out = {
        {pad("a.asm 1 : first", 2047), true},
        {pad("note {\\rtf1 \\b bold?} \\par", 2046), false},
        {pad("a.asm 3 : \\u8364? {x} \ttab \x0c form feed", 2046), true},
        {pad("表示 ソース", 2046), false},
        {"end", false},
    };
    for (bool listing : {false, true}) {
        SCOPED_TRACE(listing ? "listing" : "marked");
        // Both radios are set on each pass, so neither pass depends on what the one before left
        // checked.
        window->buildsAndTools.listingRadio.SetChecked(listing);
        window->buildsAndTools.objectRadio.SetChecked(!listing);
        Build(out);
        std::vector<MarkedLine> expected = out;
        if (listing) expected.push_back({"    1  \tnop", false});
        ExpectUnderlines(expected, !listing);
    }
}

TEST_F(ErrorMarkingTest, WithoutErrorLinesTheCaretGoesToTheEnd) {
    const std::vector<MarkedLine> out = {{"no errors", false}, {"0 errors", false}};
    Build(out);
    const CHARRANGE sel = Selection(window->outputPane.pane);
    EXPECT_EQ(sel.cpMin, window->outputPane.pane.TextLength());
    // Equal ends mean an empty selection, that is, a bare caret.
    EXPECT_EQ(sel.cpMax, sel.cpMin);
    EXPECT_EQ(PanelText(window->statusBar, 0), "");
    ExpectUnderlines(out, true);
}

TEST_F(ErrorMarkingTest, AListingIsNotMarked) {
    window->buildsAndTools.listingRadio.SetChecked(true);
    Build(kMixedOutput);
    std::vector<RecordedRun> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].cmdline, fake + " \"" + source + "\" obj_list");
    EXPECT_EQ(desktop.Of("beep").size(), 1u);
    // The stand-in appends the numbered source after the scripted lines.
    std::vector<MarkedLine> expected = kMixedOutput;
    expected.push_back({"    1  \tnop", false});
    // The table still flags its error lines; passing false is what demands that none of them is
    // underlined.
    ExpectUnderlines(expected, false);
}

TEST_F(ErrorMarkingTest, GeneratedErrorLinesAreAllMarked) {
    Script("lines 300 7\r\n");
    window->buildsAndTools.OnMake();
    WaitForBuild();
    std::vector<MarkedLine> expected;
    // i counts from 1 like the generated text, while the table and the pane count from 0. The
    // first multiple of 7 is therefore index 6, which the selection check below uses.
    for (int i = 1; i <= 300; ++i) {
        expected.push_back(i % 7 == 0 ? MarkedLine{source + " " + std::to_string(i) + " : error: generated error", true}
                                      : MarkedLine{"generated line " + std::to_string(i) + " of the run", false});
    }
    const CHARRANGE sel = Selection(window->outputPane.pane);
    EXPECT_EQ(sel.cpMin, window->outputPane.pane.LineIndex(6));
    EXPECT_EQ(sel.cpMax, sel.cpMin + static_cast<long>(expected[6].text.size()));
    ExpectUnderlines(expected, true);
}

}  // namespace
