#include "assembler/build_log.h"
#include "assembler/quelmar_lines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pane_lines.h"
#include "platform/capture.h"

namespace {

const QuelmarLineRecogniser kErrorLines;

struct Chunking {
    const char* name;
    std::string bytes;              // what the program writes
    std::vector<std::size_t> cuts;  // where its chunks end (before the last)
    bool throughCapture;            // read by the capture loop with the build's limit instead
    std::u16string text;            // the log's text
    std::vector<int> markedLines;
};

std::string Repeat(const std::string& s, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += s;
    return out;
}

const std::string kLongName(300, 'x');
const std::string kFiller = Repeat(std::string(62, 'f') + "\r\n", 3000000 / 64);

BuildLog LogOf(const Chunking& c) {
    BuildLog log;
    log.SetRecognisers({&kErrorLines});
    log.BeginOutput();
    if (c.throughCapture) {
        std::vector<char> buffer(2097152);
        std::size_t read = 0;
        CaptureOutput(buffer.data(), 2097151, [&](char* dst, uint32_t want, uint32_t& got) {
            got = static_cast<uint32_t>(std::min<std::size_t>(want, c.bytes.size() - read));
            std::memcpy(dst, c.bytes.data() + read, got);
            read += got;
            log.AddOutput(std::string_view(dst, got));
            return got > 0;
        });
    } else {
        std::size_t from = 0;
        for (std::size_t cut : c.cuts) {
            log.AddOutput(std::string_view(c.bytes).substr(from, cut - from));
            from = cut;
        }
        log.AddOutput(std::string_view(c.bytes).substr(from));
    }
    log.EndOutput();
    log.Close();
    return log;
}

class BuildLogChunking : public ::testing::TestWithParam<Chunking> {};

TEST_P(BuildLogChunking, GivesTheTextLinesAndMarksOfTheWholeOutput) {
    const Chunking& c = GetParam();
    const BuildLog log = LogOf(c);
    if (!c.text.empty()) {
        EXPECT_TRUE(log.Text() == c.text);
    }
    const std::vector<PaneLine> lines = SplitPaneLines(log.Text());
    EXPECT_EQ(log.LineCount(), static_cast<int>(lines.size()));
    std::vector<int> marked;
    long paneStart = 0;
    std::size_t line = 0;
    for (const ErrorMark& m : log.Marks()) {
        marked.push_back(m.line);
        for (; line < static_cast<std::size_t>(m.line); ++line) paneStart += static_cast<long>(lines[line].length) + 1;
        EXPECT_EQ(m.paneStart, paneStart) << m.line;
        EXPECT_EQ(m.length, static_cast<long>(lines[line].length)) << m.line;
    }
    EXPECT_EQ(marked, c.markedLines);
    // The pane holds one position per character and per line break.
    long paneLength = static_cast<long>(lines.size()) - 1;
    for (const PaneLine& l : lines) paneLength += static_cast<long>(l.length);
    EXPECT_EQ(log.PaneLength(), paneLength);
    EXPECT_EQ(log.CompletePaneLength(), paneLength - static_cast<long>(lines.back().length));
}

INSTANTIATE_TEST_SUITE_P(
    Chunks, BuildLogChunking,
    ::testing::Values(
        Chunking{"LeadByteAtAChunksEnd", "a.asm 3 : \x82\xa0 x\r\nnext", {11}, false, u"a.asm 3 : \u3042 x\r\nnext", {0}},
        Chunking{"KanjiWithABackslashSecondByteAcrossChunks", "\x95\x5c.asm 4 : e", {1}, false, u"\u8868.asm 4 : e", {0}},
        Chunking{"CrAndLfInTwoChunks", "x\r\nb.asm 2 : e\r\n", {2}, false, u"x\r\nb.asm 2 : e\r\n", {1}},
        Chunking{"LoneBreaksOfBothKinds", "a 1 : e\rb\nc 3 : e", {1, 8}, false, u"a 1 : e\rb\nc 3 : e", {0, 2}},
        Chunking{"ANulEndsTheText", std::string("x.asm 1 : e\r\nbefore\0after 2 : e\r\n", 33), {20, 25}, false, u"x.asm 1 : e\r\nbefore",
                 {0}},
        Chunking{"ALineLongerThan259Bytes", kLongName + " 5 : e\r\n", {100, 200}, false, {}, {0}},
        Chunking{"TheCaptureLimit", kFiller, {}, true, {}, {}},
        // UTF-8 and code page 932 lines side by side, a character of each split between chunks.
        Chunking{"Utf8AndCp932LinesSplitAcrossChunks",
                 "main.s 3 : \xE3\x82\xA8\xE3\x83\xA9\xE3\x83\xBC\r\n\x95\x5c.asm 4 : \x83\x47\x83\x89\x81\x5b\r\n",
                 {12, 21}, false, u"main.s 3 : \u30A8\u30E9\u30FC\r\n\u8868.asm 4 : \u30A8\u30E9\u30FC\r\n", {0, 1}},
        Chunking{"AnAsciiLineIsTheSameInBoth", "a.asm 5 : e\r\n\xC3\xA9", {}, false, u"a.asm 5 : e\r\n\u00E9", {0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BuildLog, KeepsNoMoreThanTheCaptureOfTheBuildsLimit) {
    const BuildLog log = LogOf({"", kFiller, {}, true, {}, {}});
    // One character a byte; the limit falls between two reads.
    const std::size_t bytes = log.Text().size();
    EXPECT_GE(bytes, 2080768u);
    EXPECT_LE(bytes, 2097150u);
    EXPECT_EQ(std::string(log.Text().begin(), log.Text().end()), kFiller.substr(0, bytes));
}

TEST(BuildLog, ALongLineKeepsItsWholeFileName) {
    const BuildLog log = LogOf({"", kLongName + " 5 : e", {}, false, {}, {}});
    ASSERT_EQ(log.Marks().size(), 1u);
    EXPECT_EQ(log.Marks()[0].place.file, kLongName);
    EXPECT_EQ(log.Marks()[0].place.line, 5);
}

TEST(BuildLog, LinesOfItsOwnStandOnLinesOfTheirOwn) {
    BuildLog log;
    log.SetRecognisers({&kErrorLines});
    log.AddLine("cmd a.asm");
    log.BeginOutput();
    log.AddOutput("a.asm 7 : e");  // no break at the end
    log.EndOutput();
    EXPECT_EQ(log.CompleteLength(), 11u);
    log.AddLastLine("\x92\x86\x8e\x7e\x82\xb5\x82\xdc\x82\xb5\x82\xbd");  // 中止しました
    log.Close();
    EXPECT_TRUE(log.Text() == u"cmd a.asm\r\na.asm 7 : e\r\n\u4e2d\u6b62\u3057\u307e\u3057\u305f");
    ASSERT_EQ(log.Marks().size(), 1u);
    EXPECT_EQ(log.Marks()[0].line, 1);
    EXPECT_EQ(log.Marks()[0].paneStart, 10);
    EXPECT_EQ(log.MarkAt(10), &log.Marks()[0]);
    EXPECT_EQ(log.MarkAt(21), &log.Marks()[0]) << "the line's end is on the line";
    EXPECT_EQ(log.MarkAt(9), nullptr);
    EXPECT_EQ(log.MarkAt(22), nullptr);
    EXPECT_EQ(log.Marks()[0].place.severity, Severity::Error);
}

TEST(BuildLog, NextMarkStepsFromTheLineThatHoldsAPositionAndGoesRound) {
    BuildLog log;
    log.SetRecognisers({&kErrorLines});
    log.BeginOutput();
    // Lines start at 0, 4, 16, 20 and 32 of the pane (a break counts one).
    log.AddOutput("abc\r\na.asm 1 : e\r\nxyz\r\na.asm 2 : e\r\nend");
    log.EndOutput();
    log.Close();
    ASSERT_EQ(log.Marks().size(), 2u);
    const ErrorMark* first = &log.Marks()[0];
    const ErrorMark* second = &log.Marks()[1];
    const struct {
        long position;
        bool forward;
        const ErrorMark* expected;
    } cases[] = {
        {0, true, first},    {4, true, second},  {10, true, second}, {15, true, second}, {16, true, second},
        {20, true, first},   {34, true, first},  {34, false, second}, {20, false, first}, {31, false, first},
        {16, false, first},  {15, false, second}, {4, false, second}, {0, false, second},
    };
    for (const auto& c : cases) EXPECT_EQ(log.NextMark(c.position, c.forward), c.expected) << c.position << c.forward;
    EXPECT_EQ(BuildLog().NextMark(0, true), nullptr);
}

TEST(BuildLog, ALastLineExaminedAtCloseIsExaminedAgainWhenItGrows) {
    BuildLog log;
    log.SetRecognisers({&kErrorLines});
    log.BeginOutput();
    log.AddOutput("a.asm 7 : e");
    log.EndOutput();
    log.Close();
    ASSERT_EQ(log.Marks().size(), 1u);
    log.Close();  // twice changes nothing
    EXPECT_EQ(log.Marks().size(), 1u);
    log.AddLine("---- tool ----");
    log.BeginOutput();
    log.AddOutput("b.asm 8 : e\r\n");
    log.EndOutput();
    log.Close();
    ASSERT_EQ(log.Marks().size(), 2u);
    EXPECT_EQ(log.Marks()[0].line, 0);
    EXPECT_EQ(log.Marks()[1].line, 2);
    EXPECT_EQ(log.Marks()[1].place.file, "b.asm");
}

TEST(BuildLog, WithoutRecognisersMarksNothing) {
    BuildLog log;
    log.BeginOutput();
    log.AddOutput("a.asm 7 : e\r\n");
    log.EndOutput();
    log.Close();
    EXPECT_TRUE(log.Marks().empty());
    EXPECT_EQ(log.LineCount(), 2);
}

}  // namespace
