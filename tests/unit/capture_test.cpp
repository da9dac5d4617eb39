#include "platform/capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kBuildLimit = 2097151;  // one less than the make command's 2 MiB buffer

TEST(CaptureChunkSize, IsLimitOver128ButAtLeastOne) {
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0, 1},   {1, 1},     {127, 1},   {128, 1},   {255, 1},
        {256, 2}, {kBuildLimit, 16383},   {2097152, 16384}, {UINT32_MAX, 33554431},
    };
    for (const auto& [limit, chunk] : cases) EXPECT_EQ(CaptureChunkSize(limit), chunk) << limit;
}

// One scripted read: success flag and the bytes it delivers.
struct Step {
    bool ok;
    std::string bytes;
};

// Plays the steps in order; a read past the script fails, as a broken pipe would.
struct ScriptedReader {
    std::vector<Step> steps;
    std::vector<uint32_t> wants;

    bool operator()(char* dst, uint32_t want, uint32_t& got) {
        wants.push_back(want);
        if (wants.size() > steps.size()) return false;
        const Step& s = steps[wants.size() - 1];
        got = static_cast<uint32_t>(std::min<std::size_t>(s.bytes.size(), want));
        std::memcpy(dst, s.bytes.data(), got);
        if (!s.ok) got = 7;  // whatever a failed read claims, it adds nothing
        return s.ok;
    }
};

TEST(CaptureOutput, EmptyReadsGoOnAndAFailedReadEnds) {
    ScriptedReader script{{{true, "abc"}, {true, ""}, {true, ""}, {true, "de"}, {false, "zz"}, {true, "never"}}, {}};
    std::vector<char> buffer(1024, 'x');
    const uint32_t total = CaptureOutput(buffer.data(), 1024, std::ref(script));
    EXPECT_EQ(total, 5u);
    EXPECT_EQ(CapturedText(std::string_view(buffer.data(), buffer.size())), "abcde");
    EXPECT_EQ(script.wants, (std::vector<uint32_t>(5, 8)));  // 1024 / 128, five reads, none after the failure
}

TEST(CaptureOutput, NothingWrittenGivesEmptyText) {
    ScriptedReader script{{}, {}};  // a process that could not start: the first read fails
    std::vector<char> buffer(kBuildLimit + 1, 'x');
    EXPECT_EQ(CaptureOutput(buffer.data(), kBuildLimit, std::ref(script)), 0u);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(script.wants.size(), 1u);
}

// An endless producer that delivers `perRead(total, want)` bytes each time.
template <typename Size>
uint32_t CaptureEndless(std::vector<char>& buffer, uint32_t limit, Size perRead) {
    uint32_t seen = 0;
    return CaptureOutput(buffer.data(), limit, [&](char* dst, uint32_t want, uint32_t& got) {
        EXPECT_EQ(dst, buffer.data() + seen);
        EXPECT_LE(seen + want, limit - 1) << "a read could reach the NUL's place";
        got = perRead(seen, want);
        std::memset(dst, 'o', got);
        seen += got;
        return true;
    });
}

TEST(CaptureOutput, OutputBeyondTheBuildLimitStopsInItsWindow) {
    std::vector<char> buffer(kBuildLimit + 1, '#');
    struct Case {
        const char* label;
        uint32_t (*perRead)(uint32_t seen, uint32_t want);
        uint32_t expected;
    };
    const Case cases[] = {
        {"full chunks", [](uint32_t, uint32_t want) { return want; }, 2097024},
        {"single bytes", [](uint32_t, uint32_t) { return 1u; }, 2080768},
        {"full chunk from 2,080,767",
         [](uint32_t seen, uint32_t want) { return seen < 2080767 ? std::min(want, 2080767 - seen) : want; },
         2097150},
    };
    for (const Case& c : cases) {
        std::fill(buffer.begin(), buffer.end(), '#');
        const uint32_t total = CaptureEndless(buffer, kBuildLimit, c.perRead);
        EXPECT_EQ(total, c.expected) << c.label;
        EXPECT_EQ(buffer[total], '\0') << c.label;
        EXPECT_EQ(CapturedText(std::string_view(buffer.data(), buffer.size())).size(), total) << c.label;
        EXPECT_EQ(buffer[kBuildLimit], '#') << c.label;  // the 2 MiB buffer's last byte is never needed
    }
}

TEST(CaptureOutput, BytesAndNulFitIntoAnyLimit) {
    std::vector<uint32_t> limits;
    for (uint32_t l = 0; l <= 600; ++l) limits.push_back(l);
    for (uint32_t l : {1023u, 1024u, 65535u, 65536u, 100001u}) limits.push_back(l);
    for (uint32_t limit : limits) {
        for (bool full : {true, false}) {
            std::vector<char> buffer(limit + 16, '#');
            const uint32_t total =
                CaptureEndless(buffer, limit, [full](uint32_t, uint32_t want) { return full ? want : 1u; });
            if (limit == 0) {
                EXPECT_EQ(total, 0u);
                EXPECT_EQ(buffer[0], '#') << "a zero limit must not write";
                continue;
            }
            EXPECT_LT(total, limit) << limit;
            EXPECT_GE(total, limit - CaptureChunkSize(limit)) << limit;
            EXPECT_EQ(buffer[total], '\0') << limit;
            EXPECT_TRUE(std::all_of(buffer.begin() + limit, buffer.end(), [](char c) { return c == '#'; }))
                << limit;
        }
    }
}

TEST(CaptureOutput, NulInOutputEndsTheText) {
    ScriptedReader script{{{true, std::string("ab\0cd", 5)}, {true, "ef"}}, {}};
    std::vector<char> buffer(4096, 'x');
    EXPECT_EQ(CaptureOutput(buffer.data(), 4096, std::ref(script)), 7u);
    EXPECT_EQ(CapturedText(std::string_view(buffer.data(), 7)), "ab");
    EXPECT_EQ(CapturedText(std::string_view("\0ab", 3)), "");
    EXPECT_EQ(CapturedText(""), "");
}

}  // namespace
