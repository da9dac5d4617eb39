#include "platform/file_filter.h"

#include <gtest/gtest.h>

namespace {

TEST(MatchesFileMasks, NamesAgainstMasks) {
    const struct {
        const char* name;
        const char* masks;
        bool matches;
    } rows[] = {
        {"QUELMAR.exe", "QUELMAR.exe", true},
        {"quelmar.EXE", "QUELMAR.exe", true},
        {"gpasm.exe", "QUELMAR.exe", false},
        {"gpasm.exe", "*.exe", true},
        {"gpasm.exe.bak", "*.exe", false},
        {"main.s", "*.asm;*.s", true},
        {"MAIN.S", "*.asm;*.s", true},
        {"main.asm", "*.asm;*.s", true},
        {"main.c", "*.asm;*.s", false},
        {"a.h", "*.asm; *.h", true},  // a blank after the ';'
        {"anything", "*.*", true},  // every file, as Windows reads it
        {"a.b", "*.*", true},
        {"a1.asm", "a?.asm", true},
        {"ソース.asm", "*.asm", true},
        {"ソ.asm", "?.asm", true},  // one character, two bytes
        {"x", "", false},
    };
    for (const auto& row : rows) EXPECT_EQ(MatchesFileMasks(row.name, row.masks), row.matches) << row.name << " " << row.masks;
}

TEST(FilterIndexShowing, TheFirstTypeThatShowsTheFile) {
    const char filter[] = "QUELMAR.exe |QUELMAR.exe| All exe Files (*.exe) |*.exe|すべての実行ファイル (*.exe)|*.exe";
    const struct {
        const char* path;
        int index;
    } rows[] = {
        {"C:\\QUELMAR\\QUELMAR.exe", 1},
        {"QUELMAR.EXE", 1},
        {"C:\\gputils\\bin\\gpasm.exe", 2},
        {"C:\\ツール\\表示.exe", 2},
        {"", 3},
        {"C:\\tools\\asm.com", 3},
        {"C:\\tools\\", 3},
    };
    for (const auto& row : rows) EXPECT_EQ(FilterIndexShowing(filter, row.path, 3), row.index) << row.path;
    EXPECT_EQ(FilterIndexShowing("broken", "a.exe", 7), 7);
}

}  // namespace
