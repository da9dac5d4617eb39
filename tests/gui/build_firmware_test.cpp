// What a good build's product tells: a .hex beyond its device holds back the tool after the
// make and names the first address outside; the memory summary stands in a status bar panel
// of its own and, with the configuration words and their warnings, in the pane after the
// exit line (QUELMAR's pane holds its output alone: all of it in that panel); a damaged .hex
// fails the build.
#include "stand_in_toolchain.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "pane_lines.h"
#include "platform/encoding.h"

namespace {

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool HasLineWith(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The status bar's panel at the right end.
constexpr int kMemoryPanel = 2;

const char kConfigured[] = "0x2007 = 0x3FF1: FOSC=XT WDTE=OFF PWRTE=ON CP=OFF";
const char kNoConfigWarning[] = "注意: HEX ファイルにコンフィグレーションワードがありません（チップは消去状態の値で動きます）";

class BuildFirmwareTest : public StandInToolchainTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StandInToolchainTest::SetUp());
        WriteFileBytes(source, "\tlist p=16f84a\r\n\tnop\r\n");
    }
    // The stand-in as MPASM, whose product is the .HEX its script writes.
    void UseMpasm() { UseProgram("MPASMWIN.exe"); }
    std::string MemoryPanel() { return PanelText(window->statusBar, kMemoryPanel); }
};

TEST_F(BuildFirmwareTest, AWordPastTheDeviceHoldsBackTheToolAndIsNamed) {
    ASSERT_NO_FATAL_FAILURE(UseMpasm());
    // Word 0x0400 (bytes 0x0800, 0x0801): one past the 16F84A's 1024 words.
    const std::vector<std::string> lines =
        Build("file .HEX :020800000000F6\r\nfile .HEX :00000001FF\r\nexit 0\r\n");
    EXPECT_TRUE(HasLineWith(lines, "0x0400")) << Joined(lines);
    EXPECT_TRUE(HasLineWith(lines, "PIC16F84A: 0x0000-0x03FF")) << Joined(lines);
    EXPECT_FALSE(ToolRan()) << ReadFileBytes(record);
    EXPECT_TRUE(PathExists(prj + "\\a.HEX")) << "the build itself stays good";
    EXPECT_EQ(PanelText(window->statusBar, kWorkPanel), "");
}

TEST_F(BuildFirmwareTest, TheConfigurationAndTheSummaryFollowTheExitLine) {
    ASSERT_NO_FATAL_FAILURE(UseMpasm());
    // Word 0 and 0x3FF1 at 0x2007 (byte 0x400E).
    const std::vector<std::string> lines =
        Build("file .HEX :020000000000FE\r\nfile .HEX :02400E00F13F80\r\nfile .HEX :00000001FF\r\nexit 0\r\n");
    const auto exitLine = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l == "終了コード 0"; });
    ASSERT_NE(exitLine, lines.end()) << Joined(lines);
    ASSERT_GE(lines.end() - exitLine, 3) << Joined(lines);
    EXPECT_EQ(exitLine[1], "プログラム 1 / 1024 ワード（0%）");
    EXPECT_EQ(exitLine[2], kConfigured);
    EXPECT_EQ(MemoryPanel(), "プログラム 1 / 1024 ワード（0%）");
    EXPECT_TRUE(ToolRan());
}

TEST_F(BuildFirmwareTest, NoConfigurationWordIsWarnedOfAndTheToolStillRuns) {
    ASSERT_NO_FATAL_FAILURE(UseMpasm());
    const std::vector<std::string> lines = Build("file .HEX :020000000000FE\r\nfile .HEX :00000001FF\r\nexit 0\r\n");
    EXPECT_TRUE(HasLine(lines, kNoConfigWarning)) << Joined(lines);
    EXPECT_TRUE(HasLineWith(lines, "（未設定）")) << Joined(lines);
    EXPECT_TRUE(ToolRan());
}

TEST_F(BuildFirmwareTest, ADamagedHexFailsTheBuild) {
    ASSERT_NO_FATAL_FAILURE(UseMpasm());
    const std::vector<std::string> lines = Build("file .HEX :020000000000FF\r\nfile .HEX :00000001FF\r\nexit 0\r\n");
    EXPECT_TRUE(HasLineWith(lines, prj + "\\a.HEX の 1 行目: ")) << Joined(lines);
    EXPECT_FALSE(ToolRan());
    EXPECT_EQ(MemoryPanel(), "");
}

TEST_F(BuildFirmwareTest, QuelmarsPaneHoldsItsOutputAloneAndTheStatusBarTellsTheRest) {
    // The stand-in's object file: ten words from 0, no configuration word.
    EXPECT_EQ(Build("out built\r\nexit 0\r\n"),
              (std::vector<std::string>{"built", "---- 書き込み ----", "programmed", "終了コード 0"}));
    EXPECT_EQ(PanelText(window->statusBar, kWorkPanel), "");
    const std::string panel = MemoryPanel();
    EXPECT_EQ(panel.rfind("プログラム 10 / 1024 ワード（0%）　0x2007 = 0x3FFF: ", 0), 0u) << panel;
    EXPECT_NE(panel.find(kNoConfigWarning), std::string::npos) << panel;

    // A word past the device: the tool does not run, the status bar names the address.
    EXPECT_EQ(Build("noobj\r\nfile .obj :020800000000F6\r\nfile .obj :00000001FF\r\nout built\r\nexit 0\r\n"),
              (std::vector<std::string>{"built", ""}));
    EXPECT_FALSE(ToolRan());
    EXPECT_EQ(MemoryPanel().rfind("HEX ファイルのアドレス 0x0400 は PIC16F84A", 0), 0u) << MemoryPanel();
    EXPECT_EQ(PanelText(window->statusBar, kWorkPanel), "");
}

// The real gpasm, which ctest hands over when the machine has it beside the source tree.
TEST_F(BuildFirmwareTest, GpasmsWordCountAndConfigurationReadBack) {
    const char* env = getenv("QUELMAR_GPASM");
    if (!env || !*env) GTEST_SKIP() << "no real gpasm: QUELMAR_GPASM names none (../shared/gpasm/gpasm.exe is absent)";
    const std::string gpasm = HostPathToWindows(env);
    if (!PathExists(gpasm)) GTEST_SKIP() << "no real gpasm at " << gpasm;
    window->settings.assemblerPath = gpasm;
    window->settings.assemblerChoice = 0;
    WriteFileBytes(source,
                   "\tlist p=16f84a\r\n\t#include <p16f84a.inc>\r\n"
                   "\t__CONFIG _XT_OSC & _WDT_OFF & _PWRTE_ON & _CP_OFF\r\n"
                   "\torg 0\r\n\tbsf STATUS, RP0\r\n\tclrf TRISB\r\n\tbcf STATUS, RP0\r\n"
                   "loop\tmovlw 0x55\r\n\tmovwf PORTB\r\n\tgoto loop\r\n\tend\r\n");
    const std::vector<std::string> lines = Build("");
    const std::string listing = ReadFileBytes(prj + "\\a.lst");
    const std::size_t used = listing.find("Program Memory Words Used:");
    ASSERT_NE(used, std::string::npos) << Joined(lines) << listing;
    const std::string count = std::to_string(std::strtoul(listing.c_str() + used + 26, nullptr, 10));
    EXPECT_EQ(MemoryPanel().rfind("プログラム " + count + " / 1024 ワード", 0), 0u) << MemoryPanel();
    EXPECT_TRUE(HasLineWith(lines, "FOSC=XT WDTE=OFF PWRTE=ON CP=OFF")) << Joined(lines);
}

}  // namespace
