#include "filelists/path_ellipsis.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

int Bytes(const std::string& s) { return static_cast<int>(s.size()); }

// Every form the shortening passes through: the texts it measures while nothing fits,
// then the text it returns.
std::vector<std::string> AllForms(const std::string& path) {
    std::vector<std::string> seen;
    const std::string last = ShortenPath(path, -1, [&](const std::string& s) {
        seen.push_back(s);
        return 0;
    });
    seen.push_back(last);
    return seen;
}

}  // namespace

TEST(PathEllipsisTest, FormsOfDrivePathInOrder) {
    const std::vector<std::string> forms = {
        "C:\\a\\b\\c\\file.asm", "C:\\...\\b\\c\\file.asm", "C:\\...\\c\\file.asm",
        "C:\\...\\file.asm",     "...\\file.asm",           "file.asm",
    };
    EXPECT_EQ(AllForms(forms[0]), forms);

    // Widths from a table, narrowing form by form, so each form is the first to fit once.
    std::map<std::string, int> width;
    for (std::size_t i = 0; i < forms.size(); ++i) width[forms[i]] = 60 - 10 * static_cast<int>(i);
    const auto measure = [&](const std::string& s) { return width.at(s); };
    for (std::size_t i = 0; i < forms.size(); ++i) {
        SCOPED_TRACE(forms[i]);
        EXPECT_EQ(ShortenPath(forms[0], width[forms[i]], measure), forms[i]);
        EXPECT_EQ(ShortenPath(forms[0], width[forms[i]] + 9, measure), forms[i]);
    }
    // The bare name even when it is too wide.
    EXPECT_EQ(ShortenPath(forms[0], 0, measure), "file.asm");
}

TEST(PathEllipsisTest, FirstFormThatFitsByBytes) {
    const std::string path = "C:\\alpha\\beta\\gamma\\file.asm";
    const std::vector<std::string> forms = {
        path, "C:\\...\\beta\\gamma\\file.asm", "C:\\...\\gamma\\file.asm",
        "C:\\...\\file.asm", "...\\file.asm", "file.asm",
    };
    for (std::size_t i = 0; i < forms.size(); ++i) {
        SCOPED_TRACE(forms[i]);
        EXPECT_EQ(ShortenPath(path, Bytes(forms[i]), Bytes), forms[i]);
        const std::string& next = forms[i + 1 < forms.size() ? i + 1 : i];
        EXPECT_EQ(ShortenPath(path, Bytes(forms[i]) - 1, Bytes), next);
    }
}

struct FormsCase {
    const char* path;
    std::vector<std::string> forms;
};

TEST(PathEllipsisTest, FormsOfOtherPaths) {
    const FormsCase cases[] = {
        {"a\\b\\f.asm", {"a\\b\\f.asm", "...\\b\\f.asm", "...\\f.asm", "f.asm"}},
        {"\\a\\b\\f.asm", {"\\a\\b\\f.asm", "\\...\\b\\f.asm", "\\...\\f.asm", "...\\f.asm", "f.asm"}},
        {"\\\\server\\share\\x\\f.asm",
         {"\\\\server\\share\\x\\f.asm", "\\\\server\\share\\...\\f.asm", "...\\f.asm", "f.asm"}},
        {"\\\\server\\share\\f.asm", {"\\\\server\\share\\f.asm", "f.asm"}},
        {"C:\\f.asm", {"C:\\f.asm", "f.asm"}},
        {"C:f.asm", {"C:f.asm", "f.asm"}},
        {"f.asm", {"f.asm"}},
        {"C:\\a\\", {"C:\\a\\"}},
        // 0x5C second bytes split nothing.
        {"C:\\表\\ソ\\f.asm",
         {"C:\\表\\ソ\\f.asm", "C:\\...\\ソ\\f.asm", "C:\\...\\f.asm", "...\\f.asm", "f.asm"}},
        {"C:\\a\\表", {"C:\\a\\表", "C:\\...\\表", "...\\表", "表"}},
        {"表\\ソ", {"表\\ソ", "...\\ソ", "ソ"}},
    };
    for (const FormsCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(AllForms(c.path), c.forms);
    }
}

TEST(PathEllipsisTest, FittingPathIsKept) {
    EXPECT_EQ(ShortenPath("C:\\a\\b\\c\\file.asm", 17, Bytes), "C:\\a\\b\\c\\file.asm");
    EXPECT_EQ(ShortenPath("f.asm", 0, Bytes), "f.asm");
}
