#include "buildonsave/registered_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Files = std::vector<std::string>;

TEST(RegisteredFiles, EntriesAreFoundAsTheAssemblerFindsThem) {
    EXPECT_EQ(RegisteredFilePaths("C:\\prj", {"a.asm"}, {"C:\\inc\\p16.inc", "sub\\b.inc", "..\\c.inc"}),
              (Files{"C:\\prj\\a.asm", "C:\\inc\\p16.inc", "C:\\prj\\sub\\b.inc", "C:\\prj\\..\\c.inc"}));
    // Without a work folder a bare name is in no folder that could be watched.
    EXPECT_EQ(RegisteredFilePaths("", {"a.asm"}, {"C:\\inc\\表.inc"}), (Files{"C:\\inc\\表.inc"}));
    EXPECT_EQ(RegisteredFilePaths("C:\\prj", {}, {}), Files{});
}

TEST(RegisteredFiles, EachFolderIsWatchedOnce) {
    EXPECT_EQ(FoldersOf({"C:\\prj\\a.asm", "C:\\PRJ\\b.inc", "C:\\inc\\p.inc", "C:\\prj\\c.inc", "D:\\x.inc"}),
              (Files{"C:\\prj", "C:\\inc", "D:\\"}));
    // The second byte of a double-byte character is no path separator.
    EXPECT_EQ(FoldersOf({"C:\\表\\a.asm", "C:\\ソ\\b.inc"}), (Files{"C:\\表", "C:\\ソ"}));
    EXPECT_EQ(FoldersOf({}), Files{});
}

TEST(RegisteredFiles, OnlyARegisteredFileCounts) {
    const Files registered{"C:\\prj\\a.asm", "C:\\inc\\p16.inc"};
    struct Case {
        const char* written;
        bool counts;
    };
    const Case cases[] = {
        {"C:\\prj\\a.asm", true},
        {"c:\\PRJ\\A.ASM", true},  // Windows compares names without regard to case
        {"C:\\inc\\p16.inc", true},
        // What the assembler writes beside the source never starts a build.
        {"C:\\prj\\a.obj", false},
        {"C:\\prj\\a.hex", false},
        {"C:\\prj\\a.lst", false},
        {"C:\\prj\\a.cod", false},
        {"C:\\prj\\a.err", false},
        // Nor an editor's temporary or backup file, nor a file of another folder.
        {"C:\\prj\\a.asm~", false},
        {"C:\\prj\\a.asm.tmp", false},
        {"C:\\prj\\a.bak", false},
        {"C:\\other\\a.asm", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(IsOneOf(registered, c.written), c.counts);
    }
}

}  // namespace
