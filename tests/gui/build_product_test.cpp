// The file a build produces: deleted before the build, and a build that leaves none has
// failed, says why (QUELMAR in the status bar, its pane holding its output alone) and starts
// no tool after it; a run that fails without its diagnostics file says so; %H names the
// product; a build that would delete a registered file does not run.
#include "stand_in_toolchain.h"

#include <string>
#include <vector>

#include "pane_lines.h"
#include "platform/encoding.h"

namespace {

class BuildProductTest : public StandInToolchainTest {
protected:
    // How many programs ran: the assembler, then the tool after the make.
    std::size_t Runs() const {
        const std::string text = ReadFileBytes(record);
        std::size_t runs = 0;
        for (std::size_t at = text.find("cmdline="); at != std::string::npos; at = text.find("cmdline=", at + 1)) ++runs;
        return runs;
    }
};

TEST_F(BuildProductTest, AnMpasmBuildThatLeavesNoHexHasFailedAndSaysWhy) {
    ASSERT_NO_FATAL_FAILURE(UseProgram("MPASMWIN.exe"));
    const std::string hex = prj + "\\a.HEX";
    const std::string err = prj + "\\a.ERR";
    const struct {
        const char* script;
        std::vector<std::string> lines;
    } cases[] = {
        {"exit 0\r\n", {hex + " が作成されませんでした", "終了コード 0"}},
        // Its exit code says nothing of errors: the missing .ERR and .HEX say it.
        {"exit 1\r\n", {err + " がありません：診断なしで失敗しました（終了コード 1）", hex + " が作成されませんでした", "終了コード 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        WriteFileBytes(hex, ":00000001FF\r\n");  // an earlier build's
        EXPECT_EQ(Build(c.script), c.lines);
        EXPECT_FALSE(PathExists(hex)) << "deleted before the build";
        EXPECT_EQ(Runs(), 1u) << "the tool after the make did not run";
    }
    // With its .HEX written, the same build goes on to the tool.
    EXPECT_EQ(Build("file .HEX :00000001FF\r\nexit 0\r\n"),
              (std::vector<std::string>{"終了コード 0", "デバイス不明、HEX のデータ 0 バイト", "---- 書き込み ----", "programmed",
                                        "終了コード 0"}));
    EXPECT_EQ(Runs(), 2u);
}

TEST_F(BuildProductTest, ACustomBuildThatLeavesNoProductHasFailedAndSaysWhy) {
    Settings& s = window->settings;
    s.assemblerChoice = 3;
    s.showExitCode = 1;
    s.custom.args = "%F";
    s.custom.product = "%B.hex";
    s.custom.errorFile = "%B.err";
    s.custom.masks[0] = {"%F:%L: error: *", 0};
    const struct {
        const char* script;
        std::vector<std::string> lines;
    } cases[] = {
        {"out quiet\r\nexit 0\r\n", {"quiet", prj + "\\a.hex が作成されませんでした", "終了コード 0"}},
        {"out quiet\r\nexit 1\r\n", {"quiet", prj + "\\a.err がありません：診断なしで失敗しました（終了コード 1）", "終了コード 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Build(c.script), c.lines);
        EXPECT_EQ(Runs(), 1u) << "the tool after the make did not run";
    }
    EXPECT_EQ(Build("file .hex :00000001FF\r\nexit 0\r\n"),
              (std::vector<std::string>{"終了コード 0", "デバイス不明、HEX のデータ 0 バイト", "---- 書き込み ----", "programmed",
                                        "終了コード 0"}));
    EXPECT_EQ(Runs(), 2u);
}

TEST_F(BuildProductTest, QuelmarsPaneHoldsItsOutputAloneAndTheStatusBarSaysWhatIsMissing) {
    window->settings.renameObjToHex = true;
    EXPECT_EQ(Build("out built\r\nnoobj\r\nexit 0\r\n"), (std::vector<std::string>{"built", ""}));
    EXPECT_EQ(PanelText(window->statusBar, 0), "a.hex 未作成");
    EXPECT_EQ(Runs(), 1u);

    // Without the rename its product is the object file, which %H names.
    window->settings.renameObjToHex = false;
    EXPECT_EQ(Build("out built\r\nexit 0\r\n"), (std::vector<std::string>{"built", "---- 書き込み ----", "programmed", "終了コード 0"}));
    EXPECT_NE(ReadFileBytes(record).find("tool -F\"" + prj + "\\a.obj\""), std::string::npos) << ReadFileBytes(record);
    EXPECT_EQ(PanelText(window->statusBar, 0), "");
}

TEST_F(BuildProductTest, ABuildThatWouldDeleteARegisteredFileDoesNotRun) {
    Settings& s = window->settings;
    s.assemblerChoice = 3;
    s.custom.args = "%F";
    s.custom.product = "%B.inc";
    const std::string inc = prj + "\\A.INC";
    WriteFileBytes(inc, "; the user's include\r\n");
    window->fileLists.Add(window->fileLists.others, inc, false);
    window->buildsAndTools.OnMake();
    EXPECT_FALSE(window->buildsAndTools.Running());
    const std::vector<DesktopCall> notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text.rfind(prj + "\\a.inc は登録されているファイルなので", 0), 0u) << notices[0].text;
    EXPECT_EQ(ReadFileBytes(inc), "; the user's include\r\n");
    EXPECT_FALSE(PathExists(record)) << "nothing ran";
}

}  // namespace
