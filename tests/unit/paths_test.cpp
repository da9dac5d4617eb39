#include "platform/paths.h"
#include "path_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

// Sources are compiled to CP932: 表 is 0x95 0x5C and ソ is 0x83 0x5C, both ending in the
// byte of a backslash.
TEST(PathsTest, LiteralsAreShiftJis) {
    EXPECT_EQ(std::string("表"), std::string("\x95\x5C"));
    EXPECT_EQ(std::string("ソ"), std::string("\x83\x5C"));
}

struct SplitCase {
    const char* path;
    const char* dir;
    const char* name;
};

TEST(PathsTest, ExtractFileDirAndName) {
    const SplitCase cases[] = {
        {"C:\\x.asm", "C:\\", "x.asm"},
        {"C:\\a\\x.asm", "C:\\a", "x.asm"},
        {"C:\\a\\b\\", "C:\\a\\b", ""},
        {"C:x.asm", "C:", "x.asm"},
        {"C:", "C:", ""},
        {"x.asm", "", "x.asm"},
        {"", "", ""},
        {"\\x.asm", "\\", "x.asm"},
        {"\\\\server\\share\\x.asm", "\\\\server\\share", "x.asm"},
        {"C:\\表\\a.asm", "C:\\表", "a.asm"},
        {"C:\\a\\表", "C:\\a", "表"},
        {"C:\\表", "C:\\", "表"},
        {"表\\ソ", "表", "ソ"},
        {"ソ", "", "ソ"},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ExtractFileDir(c.path), c.dir);
        EXPECT_EQ(ExtractFileName(c.path), c.name);
    }
}

struct ExtCase {
    const char* path;
    const char* ext;
    const char* expected;
};

TEST(PathsTest, ChangeFileExt) {
    const ExtCase cases[] = {
        {"C:\\a\\x.asm", ".obj", "C:\\a\\x.obj"},
        {"C:\\a\\x", ".obj", "C:\\a\\x.obj"},
        {"C:\\a.b\\c", ".obj", "C:\\a.b\\c.obj"},
        {"C:\\a.b\\c.d.asm", ".hex", "C:\\a.b\\c.d.hex"},
        {"C:\\p\\IDE_QUELMAR.exe", ".ini", "C:\\p\\IDE_QUELMAR.ini"},
        {"C:x", ".obj", "C:x.obj"},
        {"x.asm", "", "x"},
        {"", ".obj", ".obj"},
        {"C:\\表", ".obj", "C:\\表.obj"},
        {"C:\\表\\a", ".obj", "C:\\表\\a.obj"},
        {"C:\\表.b\\ソ", ".obj", "C:\\表.b\\ソ.obj"},
    };
    for (const ExtCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ChangeFileExt(c.path, c.ext), c.expected);
    }
}

namespace {

constexpr std::size_t kGuard = 16;

// A path buffer followed by guard bytes that must survive every call.
struct PathBuffer {
    char bytes[kPathBuffer + kGuard];
    explicit PathBuffer(const std::string& text) {
        std::memset(bytes, '#', sizeof bytes);
        std::memcpy(bytes, text.c_str(), text.size() + 1);
    }
    bool GuardIntact() const {
        for (std::size_t i = kPathBuffer; i < sizeof bytes; ++i)
            if (bytes[i] != '#') return false;
        return true;
    }
};

}  // namespace

struct JoinCase {
    const char* folder;
    const char* name;
    const char* expected;
};

TEST(PathsTest, JoinPathAddsOneBackslash) {
    const JoinCase cases[] = {
        {"", "QUELMAR.exe", "QUELMAR.exe"},
        {"C:\\", "QUELMAR.exe", "C:\\QUELMAR.exe"},
        {"C:\\dir", "QUELMAR.exe", "C:\\dir\\QUELMAR.exe"},
        {"C:\\dir\\", "QUELMAR.exe", "C:\\dir\\QUELMAR.exe"},
        {"C:\\表", "QUELMAR.exe", "C:\\表\\QUELMAR.exe"},
        {"C:\\a\\ソ", "x.asm", "C:\\a\\ソ\\x.asm"},
        {"C:\\表\\", "x.asm", "C:\\表\\x.asm"},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.folder);
        PathBuffer buffer(c.folder);
        EXPECT_EQ(JoinPath(buffer.bytes, c.name), buffer.bytes);
        EXPECT_STREQ(buffer.bytes, c.expected);
        EXPECT_TRUE(buffer.GuardIntact());
    }
}

TEST(PathsTest, JoinPathFitsExactlyOrNotAtAll) {
    const std::string name = "QUELMAR.exe";
    // folder + '\' + name + NUL == 260 bytes
    const std::string fits = "C:\\" + std::string(kPathBuffer - 2 - name.size() - 3, 'a');
    // Ending in a double-byte character, so the added backslash counts as well.
    const std::string fitsSjis = fits.substr(0, fits.size() - 2) + "表";
    // Ending in a backslash: nothing is added, so the folder may be one byte longer.
    const std::string fitsSlash = fits + "\\";
    const std::pair<std::string, std::string> fitting[] = {
        {fits, fits + "\\" + name},
        {fitsSjis, fitsSjis + "\\" + name},
        {fitsSlash, fitsSlash + name},
    };
    for (const auto& [folder, expected] : fitting) {
        SCOPED_TRACE(folder.size());
        PathBuffer buffer(folder);
        ASSERT_EQ(JoinPath(buffer.bytes, name.c_str()), buffer.bytes);
        EXPECT_EQ(std::string(buffer.bytes), expected);
        EXPECT_EQ(expected.size(), kPathBuffer - 1);
        EXPECT_TRUE(buffer.GuardIntact());
    }
    // One byte more each; the double-byte ending would fit if its 0x5C were taken for '\'.
    const std::string tooLong[] = {
        fits + "a",
        fitsSjis.substr(0, fitsSjis.size() - 2) + "a表",
        fits + "a\\",
    };
    for (const std::string& folder : tooLong) {
        SCOPED_TRACE(folder.size());
        PathBuffer buffer(folder);
        EXPECT_EQ(JoinPath(buffer.bytes, name.c_str()), nullptr);
        EXPECT_EQ(std::string(buffer.bytes), folder);
        EXPECT_EQ(buffer.bytes[folder.size() + 1], '#');
        EXPECT_TRUE(buffer.GuardIntact());
    }
}

TEST(PathsTest, JoinPathRefusesFolderWithoutTerminator) {
    PathBuffer buffer("");
    std::memset(buffer.bytes, 'a', kPathBuffer);
    EXPECT_EQ(JoinPath(buffer.bytes, "x"), nullptr);
    EXPECT_TRUE(buffer.GuardIntact());
}

TEST(PathsTest, PathInFolderIsWhereAProgramWorkingThereFindsTheFile) {
    const struct {
        const char* folder;
        const char* path;
        const char* expected;
    } cases[] = {
        {"C:\\prj", "a.asm", "C:\\prj\\a.asm"},
        {"C:\\prj\\", "a.asm", "C:\\prj\\a.asm"},
        {"C:\\表", "sub\\ソ.asm", "C:\\表\\sub\\ソ.asm"},
        {"C:\\prj", "..\\a.asm", "C:\\prj\\..\\a.asm"},
        {"C:\\prj", "D:\\other\\a.asm", "D:\\other\\a.asm"},
        {"C:\\prj", "\\\\server\\share\\a.asm", "\\\\server\\share\\a.asm"},
        {"C:\\prj", "\\top\\a.asm", "C:\\top\\a.asm"},
        {"\\\\server\\share\\prj", "\\top\\a.asm", "\\\\server\\share\\top\\a.asm"},
        {"\\\\server\\share\\prj", "a.asm", "\\\\server\\share\\prj\\a.asm"},
        {"c:\\prj", "C:a.asm", "c:\\prj\\a.asm"},
        {"C:\\prj", "D:a.asm", "D:a.asm"},
        {"", "a.asm", "a.asm"},
        {"", "\\top\\a.asm", "\\top\\a.asm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " + " + c.path);
        EXPECT_EQ(PathInFolder(c.folder, c.path), c.expected);
    }
}
