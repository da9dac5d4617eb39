#include "platform/rtf_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kHead[] = "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128\\fprq1 \\'82l\\'82r \\'83S\\'83V\\'83b\\'83N;}}";

RtfFormat Gothic() {
    RtfFormat f;
    f.face = "ＭＳ ゴシック";
    f.pitch = 1;
    f.halfPoints = 20;
    return f;
}

// The body after the font table and the format's words.
std::string Body(const std::string& rtf) {
    const std::size_t start = rtf.find("\\fs20 ");
    return start == std::string::npos ? rtf : rtf.substr(start + 6);
}

TEST(RtfWriter, StatesTheWholeFormat) {
    RtfFormat f = Gothic();
    EXPECT_EQ(UnderlinedRtf(u"x", f, {}), std::string(kHead) + "\\uc0\\pard\\plain\\f0\\fs20 x}");
    f.color = 0x00332211;
    f.bold = f.italic = f.strikeOut = f.underline = true;
    EXPECT_EQ(UnderlinedRtf(u"x", f, {}),
              std::string(kHead) + "{\\colortbl;\\red17\\green34\\blue51;}\\uc0\\pard\\plain\\f0\\fs20\\cf1\\b\\i\\strike\\ul x}");
}

TEST(RtfWriter, TextBreaksAndMarks) {
    const struct {
        const char* label;
        std::u16string text;
        std::vector<UnderlinedRange> ranges;
        std::string body;
    } cases[] = {
        {"special_characters", u"a\\b{c}\td", {}, "a\\\\b\\{c\\}\\tab d}"},
        {"non_ascii_as_signed_units", u"表\u00e9\U0001F600", {}, "\\u-30616 \\u233 \\u-10179 \\u-8704 }"},
        {"each_break_one_paragraph", u"a\r\nb\rc\nd", {}, "a\\par\nb\\par\nc\\par\nd}"},
        {"last_break_keeps_the_empty_line", u"a\r\n", {}, "a\\par\n\\par}"},
        {"solid_and_dotted", u"ab\r\ncd\r\nef", {{0, 2, false}, {3, 2, true}}, "{\\ul ab}\\par\n{\\uld cd}\\par\nef}"},
        {"positions_count_a_crlf_once", u"x\r\nyz", {{2, 2, false}}, "x\\par\n{\\ul yz}}"},
        {"empty_and_overlapping_passed_over", u"abcdef", {{0, 0, false}, {1, 3, false}, {2, 1, true}, {4, 1, true}},
         "a{\\ul bcd}{\\uld e}f}"},
        {"range_past_the_end_is_closed", u"abc", {{1, 9, false}}, "a{\\ul bc}}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Body(UnderlinedRtf(c.text, Gothic(), c.ranges)), c.body) << c.label;
    }
}

}  // namespace
