// Which rule reads a run's lines for each assembler, and where the files they name are.
#include "assembler/line_reading.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "settings/toolchains.h"
#include "toolchain_by_name.h"

namespace {

// The disk as the tests have it: names in the letter case of the files, and every look-up.
struct Disk {
    std::map<std::string, std::string> files;
    std::vector<std::string> asked;

    NameOnDisk Look() {
        return [this](const std::string& path) {
            asked.push_back(path);
            const auto it = files.find(path);
            return it == files.end() ? path : it->second;
        };
    }
};

TEST(LineReading, EachAssemblerReadsItsOwnLinesAndOnlyQuelmarKeepsTheNamesAsPrinted) {
    Settings s;
    s.custom.masks[0] = {"Error[*] %F %L : *", 0};
    const struct {
        const char* name;
        AssemblerKind kind;
        const char* line;
        const char* file;  // where the named file is found; null: the line is not taken
    } cases[] = {
        {"QUELMAR", AssemblerKind::Quelmar, "sub\\a.asm 12 : undefined symbol", "sub\\a.asm"},
        {"QUELMAR, a gpasm line", AssemblerKind::Quelmar, "a.asm:7:Error[113]   Symbol not previously defined", nullptr},
        {"gpasm", AssemblerKind::Gpasm, "sub\\a.asm:7:Error[113]   Symbol not previously defined", "C:\\p\\sub\\a.asm"},
        {"gpasm, a QUELMAR line", AssemblerKind::Gpasm, "a.asm 12 : undefined symbol", nullptr},
        {"custom", AssemblerKind::Custom, "Error[113] my sub.inc 4 : nowhere", "C:\\p\\my sub.inc"},
        {"custom, absolute", AssemblerKind::Custom, "Error[113] D:\\inc\\x.inc 4 : nowhere", "D:\\inc\\x.inc"},
        {"MPASM", KindNamed("MPASM"), "Error[113]   LED.ASM 6 : Symbol not previously defined (w)", "C:\\p\\LED.ASM"},
        {"pic-as", KindNamed("pic-as"), "main.s:12:5: error: (876) syntax error", "C:\\p\\main.s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Disk disk;
        const LineReading reading = ReadingOf(c.kind, ProfileInUse(s, c.kind), "C:\\p", disk.Look());
        ASSERT_TRUE(reading.recogniser);
        const std::optional<RecognisedLine> place = reading.recogniser->Recognise(c.line);
        ASSERT_EQ(place.has_value(), c.file != nullptr);
        EXPECT_EQ(static_cast<bool>(reading.findFile), c.kind != AssemblerKind::Quelmar);
        if (place) {
            EXPECT_EQ(reading.FileOf(place->file), c.file);
        }
    }
    // Every known toolchain runs in the work folder and names files from there.
    for (const Toolchain& t : KnownToolchains()) {
        SCOPED_TRACE(t.name);
        EXPECT_TRUE(ReadingOf(t.kind, ProfileInUse(s, t.kind), "C:\\p", Disk().Look()).findFile);
    }
}

TEST(LineReading, EachNameIsLookedUpOnceInTheLetterCaseOfTheDisk) {
    Disk disk;
    disk.files["C:\\p\\LED.ASM"] = "C:\\p\\led.asm";
    const LineReading reading = ReadingOf(AssemblerKind::Gpasm, nullptr, "C:\\p", disk.Look());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(reading.FileOf("LED.ASM"), "C:\\p\\led.asm");
    EXPECT_EQ(reading.FileOf("inc\\missing.inc"), "C:\\p\\inc\\missing.inc");
    EXPECT_EQ(disk.asked, (std::vector<std::string>{"C:\\p\\LED.ASM", "C:\\p\\inc\\missing.inc"}));

    // QUELMAR's are the editor's as printed: the disk is never asked.
    Disk untouched;
    EXPECT_EQ(ReadingOf(AssemblerKind::Quelmar, nullptr, "C:\\p", untouched.Look()).FileOf("LED.ASM"), "LED.ASM");
    EXPECT_TRUE(untouched.asked.empty());
}

}  // namespace
