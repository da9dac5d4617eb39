// The user's tools: one set to run after a make runs below a successful build's output and
// never after a failed one; the tools menu runs any of them in a cleared pane; Esc stops
// one; refusals; and the tools page of the settings dialog.
#include "stand_in_assembler.h"

#include <string>
#include <vector>

#include "platform/application_win.h"
#include "platform/encoding.h"

namespace {

// The exit line without its seconds, which vary.
std::string WithoutSeconds(const std::string& line) {
    // The seconds begin at the full-width bracket, so "終了コード 0（..." becomes "終了コード 0". A line
    // without the bracket comes back whole. Any line holding one is cut, whatever it says, so the
    // tests pass only the exit line.
    const std::size_t open = line.find("（");
    return open == std::string::npos ? line : line.substr(0, open);
}


// The stand-in's runs, each as "cmdline=...\ncwd=...", in code page 932 as the test's paths are.
std::vector<std::string> Runs(const std::string& record) {
    const std::string utf8 = ReadFileBytes(record);
    // UTF-16 never needs more units than UTF-8 has bytes, so this buffer is large enough; the
    // resize then cuts it to the units written. For an empty record the conversion returns 0 and
    // the text stays empty, which gives no runs.
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                              wide.data(), static_cast<int>(wide.size()))));
    const std::string text = Narrow(wide);
    std::vector<std::string> runs;
    // Each run is cut from its "cmdline=" up to the line break before "pid=", because the process
    // id differs from run to run. Searching on from at + 1 finds the next run. If no pid line
    // follows, the rest of the text is taken.
    for (std::size_t at = text.find("cmdline="); at != std::string::npos; at = text.find("cmdline=", at + 1)) {
        const std::size_t pid = text.find("\npid=", at);
        runs.push_back(text.substr(at, pid - at));
    }
    return runs;
}

class UserToolsTest : public StandInAssemblerTest {
protected:
    void SetUp() override {
        // A fatal failure in the base only returns from the base's SetUp, so it has to be checked
        // here before the window is used.
        ASSERT_NO_FATAL_FAILURE(StandInAssemblerTest::SetUp());
        // The tests compare the pane line by line, and an echoed command would add lines.
        window->settings.echoAssemblerCommand = false;
        window->settings.renameObjToHex = true;
        // The stand-in as the programmer's tool: its first argument, "tool", is its source,
        // so its script is tool.fake in the work folder, where it runs.
        window->settings.tools[0] = {"書き込み", fake, "tool -PPIC16F84A -F%H -M"};
        // Its first argument is "sim", so its script is sim.fake in the work folder.
        window->settings.tools[1] = {"gpsim", fake, "sim %B.cod"};
        // The tools were written straight into the settings, so the menu has to be filled from
        // them before a test chooses an item.
        window->userTools.ShowInMenu();
        release = root + "\\release";
    }
    void TearDown() override {
        WriteFileBytes(release, "");  // a stand-in still waiting ends
        StandInAssemblerTest::TearDown();
    }
    void ToolScript(const std::string& lines) { WriteFileBytes(prj + "\\tool.fake", lines); }
    HMENU ToolsMenu() const { return GetSubMenu(window->menuBar.Handle(), 2); }
    // Takes the item's place counted from 0, separators included. The command is sent directly, so
    // it arrives even if the item is greyed, and the tool has been started or refused when this
    // returns.
    void ChooseTool(int place) {
        SendMessageW(window->Handle(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(ToolsMenu(), place), 0), 0);
    }
    bool PumpUntil(const std::function<bool()>& done) { return PumpMessagesUntil(window->Handle(), done, kHangGuardMs); }
    std::string release;  // the file whose existence lets a waiting stand-in go on
    // What the record must hold for the first tool. %H becomes the quoted path of a.hex right
    // behind -F, and the program is quoted too. It mirrors the arguments given in SetUp, so the
    // two change together.
    std::string ToolRun() const {
        return "cmdline=\"" + fake + "\" tool -PPIC16F84A -F\"" + prj + "\\a.hex\" -M\ncwd=" + prj;
    }
};

TEST_F(UserToolsTest, AfterASuccessfulMakeTheToolRunsBelowTheBuildsOutput) {
    // Tools are numbered from 1 in this setting, so 1 means tools[0].
    window->settings.afterMakeTool = 1;
    Script("out built\r\n");
    ToolScript("noobj\r\nout programmed\r\nexit 0\r\n");
    window->buildsAndTools.OnMake();
    WaitForBuild();

    const std::vector<std::string> runs = Runs(record);
    // The wait covers the tool as well as the build. The assembler's run is recorded first, so the
    // tool's is runs[1].
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1], ToolRun()) << "the .hex path in quotes, in the work folder";
    EXPECT_TRUE(PathExists(prj + "\\a.hex")) << "renamed before the tool starts";
    std::vector<std::string> lines = PaneTextLines(window->outputPane.pane);
    ASSERT_EQ(lines.size(), 4u);
    lines[3] = WithoutSeconds(lines[3]);
    // The make shows no exit line of its own here; the only one belongs to the tool.
    EXPECT_EQ(lines, (std::vector<std::string>{"built", "---- 書き込み ----", "programmed", "終了コード 0"}));
    EXPECT_EQ(lines.back(), "終了コード 0") << "whether or not builds show theirs";
    EXPECT_EQ(desktop.Of("beep").size(), 2u) << "the build's end, then the tool's";
    EXPECT_TRUE(desktop.Of("notice").empty());
}

TEST_F(UserToolsTest, NoToolRunsAfterAMakeThatFailed) {
    // A tool is chosen, so its absence below can only come from the result of the make.
    window->settings.afterMakeTool = 1;
    ToolScript("out programmed\r\n");
    // An error line fails a make even with exit code 0, and an exit code of 2 fails it without an
    // error line. The listing has neither, but no tool follows it because it is not an object
    // build.
    const struct {
        const char* name;
        std::string script;
        bool listing;
    } cases[] = {
        {"an error line", "out a.asm 1 : error\r\nexit 0\r\n", false},
        {"an exit code", "out no error line\r\nexit 2\r\n", false},
        {"a listing", "out listed\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record grows with each run, so it is removed to count this case alone.
        DeleteFileW(Widen(record).c_str());
        (c.listing ? window->buildsAndTools.listingRadio : window->buildsAndTools.objectRadio).SetChecked(true);
        Script(c.script);
        window->buildsAndTools.OnMake();
        WaitForBuild();
        EXPECT_EQ(Runs(record).size(), 1u);
        // The dashes belong to the heading put above a tool's output.
        for (const std::string& line : PaneTextLines(window->outputPane.pane)) EXPECT_EQ(line.find("----"), std::string::npos) << line;
    }
}

TEST_F(UserToolsTest, AnOldHexThatStaysFailsTheBuildAndNoToolWritesIt) {
    window->settings.afterMakeTool = 1;
    // Shows the exit lines of builds, so the second part can tell that a failed rename does not
    // swallow it.
    window->settings.showExitCode = 1;
    ToolScript("out programmed\r\n");
    const std::string hex = prj + "\\a.hex";
    const std::string obj = prj + "\\a.obj";

    // Held open without sharing, as a programmer's software may hold it: the build does not run.
    WriteFileBytes(hex, "OLD HEX");
    Script("out built\r\n");
    // Share mode 0 refuses every other open of the file, and with it the deletion the build tries
    // first.
    HANDLE held = CreateFileW(Widen(hex).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    window->buildsAndTools.OnMake();
    WaitForBuild();
    // Let go before the checks, since the file is read again below.
    CloseHandle(held);
    EXPECT_TRUE(Runs(record).empty()) << "neither the assembler nor the tool ran";
    std::vector<std::string> lines = PaneTextLines(window->outputPane.pane);
    ASSERT_EQ(lines.size(), 1u);
    // Only the start of the line is compared; the reason in the brackets is left open.
    EXPECT_EQ(lines[0].rfind(hex + " を削除できません（", 0), 0u) << lines[0];
    EXPECT_EQ(ReadFileBytes(hex), "OLD HEX");

    // A .hex that appears during the build: the .obj cannot take its name.
    DeleteFileW(Widen(hex).c_str());
    // The old file is gone, so the check before the build passes and the assembler runs. Its
    // script then creates a.hex, which is in the way when a.obj is to be renamed.
    Script("file .hex appeared\r\nout built\r\n");
    window->buildsAndTools.OnMake();
    WaitForBuild();
    EXPECT_EQ(Runs(record).size(), 1u) << "the tool did not run";
    lines = PaneTextLines(window->outputPane.pane);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "built");
    EXPECT_EQ(lines[1].rfind(obj + " を " + hex + " に変更できません（", 0), 0u) << lines[1];
    EXPECT_EQ(WithoutSeconds(lines[2]), "終了コード 0") << "the exit line follows";
    // The new object file survives under its own name when the rename fails.
    EXPECT_TRUE(PathExists(obj));
}

TEST_F(UserToolsTest, TheMenuRunsAnyToolInAClearedPaneItsErrorLinesMarked) {
    // Text from before, which must be gone once the tool has run.
    ShowOutput("an earlier build\r\n");
    EXPECT_EQ(MenuTexts(window->menuBar.Handle()),
              (std::vector<std::string>{"プロジェクト (&P)", "共通設定 (&S)", "ツール (&T)", "ヘルプ (&H)"}));
    EXPECT_EQ(MenuTexts(ToolsMenu()), (std::vector<std::string>{"&1 書き込み", "&2 gpsim", "-", "ツールの設定…"}));
    // The line has the file, number and colon of an assembler message, so it should be marked
    // although a tool wrote it.
    ToolScript("noobj\r\nout a.asm 3 : verify failed\r\nexit 5\r\n");
    ChooseTool(0);
    EXPECT_TRUE(window->buildsAndTools.Running());
    WaitForBuild();

    // One run only: choosing a tool does not build first.
    EXPECT_EQ(Runs(record), std::vector<std::string>{ToolRun()});
    std::vector<std::string> lines = PaneTextLines(window->outputPane.pane);
    ASSERT_EQ(lines.size(), 3u);
    lines[2] = WithoutSeconds(lines[2]);
    EXPECT_EQ(lines, (std::vector<std::string>{"---- 書き込み ----", "a.asm 3 : verify failed", "終了コード 5"}));
    EXPECT_EQ(window->outputPane.LineOfSelectionStart(), 1) << "marked as the assembler's lines are";
    ASSERT_EQ(window->buildRunner.Log().Marks().size(), 1u);
    EXPECT_EQ(desktop.Of("beep").size(), 1u);

    // The second tool, with the source's name without its extension.
    WriteFileBytes(prj + "\\sim.fake", "noobj\r\nout simulated\r\n");
    ChooseTool(1);
    WaitForBuild();
    // The record was not cleared, so the second tool's run follows the first.
    ASSERT_EQ(Runs(record).size(), 2u);
    // %B is quoted by itself, so the closing quote comes before ".cod". Windows programs that
    // split their command line in the usual way still see one argument.
    EXPECT_EQ(Runs(record)[1], "cmdline=\"" + fake + "\" sim \"" + prj + "\\a\".cod\ncwd=" + prj);
    EXPECT_EQ(PaneTextLines(window->outputPane.pane)[0], "---- gpsim ----");
}

TEST_F(UserToolsTest, EscStopsAToolWhichEndsWithItsExitLine) {
    // Far longer than the hang guard: only the stop ends it in time.
    ToolScript("noobj\r\nout writing\r\nmark running\r\nawait 600000 " + release + "\r\n");
    ChooseTool(0);
    // Once the mark is there, the tool has started and is waiting, so its process id can be read
    // from the record.
    ASSERT_TRUE(WaitForMark("running"));
    // The 5 skips the line break and "pid=" themselves; the conversion to a number below stops at
    // the end of the digits.
    const std::string pid = ReadFileBytes(record).substr(ReadFileBytes(record).find("\npid=") + 5);
    // Opened while the tool is still waiting. The handle keeps referring to this process after it
    // ends, where the bare id could be given to another one.
    HANDLE tool = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(std::stoul(pid)));
    ASSERT_TRUE(tool);
    // While it runs, it is stopped as a build is, and nothing else can start.
    EXPECT_EQ(window->buildsAndTools.makeButton.Text(), "中止");
    HMENU projectMenu = GetSubMenu(window->menuBar.Handle(), 0);
    // The last item of the project menu is the one that quits, the only command left to choose
    // during a run.
    const int quit = static_cast<int>(GetMenuItemID(projectMenu, GetMenuItemCount(projectMenu) - 1));
    std::vector<int> choosable;
    for (int id : MenuItemIds(window->menuBar))
        if (MenuItemEnabled(window->menuBar, id)) choosable.push_back(id);
    EXPECT_EQ(choosable, std::vector<int>{quit}) << "the tools' items too are greyed";

    // Posted rather than sent, so that the key passes through the message loop as a typed one
    // does.
    PostMessageW(window->fileLists.sources.list.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    WaitForBuild();
    // The window's own state does not prove that the process is gone, so the process itself is
    // waited for.
    EXPECT_EQ(WaitForSingleObject(tool, kHangGuardMs), WAIT_OBJECT_0) << "the tool still runs";
    CloseHandle(tool);
    std::vector<std::string> lines = PaneTextLines(window->outputPane.pane);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "---- 書き込み ----");
    EXPECT_EQ(lines[1], "writing");
    EXPECT_EQ(lines[2], "中止しました");
    // The exit code of a stopped tool is not fixed, so only the start of the line is checked.
    EXPECT_EQ(lines[3].rfind("終了コード ", 0), 0u) << lines[3];
    EXPECT_EQ(window->buildsAndTools.makeButton.Text(), "メイク");
    EXPECT_TRUE(MenuItemEnabled(window->menuBar, static_cast<int>(GetMenuItemID(ToolsMenu(), 0))));
    // A run that the user stopped ends without a beep, unlike one that ends by itself.
    EXPECT_TRUE(desktop.Of("beep").empty());
}

TEST_F(UserToolsTest, AToolThatCannotRunSaysWhyAndLeavesThePaneAlone) {
    Settings& s = window->settings;
    // Each tool fails before anything is started: the program is absent or is a folder, a
    // placeholder has nothing to stand for, or the command line is too long. In that last case the
    // arguments alone have 32767 characters, the most Windows takes for a whole command line with
    // its terminating null, and the program's path comes on top.
    const struct {
        const char* name;
        Settings::StoredTool tool;
        std::string notice;
    } cases[] = {
        {"no program", {"書き込み", prj + "\\pk2cmd.exe", "-F%H"}, "ツール「書き込み」のプログラム " + prj + "\\pk2cmd.exe が見つかりません"},
        {"a folder for a program", {"書き込み", prj, ""}, "ツール「書き込み」のプログラム " + prj + " が見つかりません"},
        {"no saved project", {"書き込み", fake, "%P"}, "ツール「書き込み」の %P には、プロジェクトの保存が必要です"},
        {"too long", {"書き込み", fake, std::string(32767, 'x')}, "ツール「書き込み」のコマンドラインが長すぎます"},
        // Last: the source goes.
        {"no source", {"書き込み", fake, "-F%H"}, "ツール「書き込み」の %H には、コンパイルするファイルの登録が必要です"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowOutput("kept\r\n");
        desktop.Clear();
        s.tools[0] = c.tool;
        // Picks out the last case by its notice and empties the lists, so %H has no source to
        // name. Nothing puts the source back, so a case added after it would run without one.
        if (c.notice.find("%H") != std::string::npos) {
            window->projectDocument.ReplaceLists({}, {});
        }
        ChooseTool(0);
        EXPECT_FALSE(window->buildsAndTools.Running());
        std::vector<std::string> notices;
        for (const DesktopCall& n : desktop.Of("notice")) notices.push_back(n.text);
        EXPECT_EQ(notices, std::vector<std::string>{c.notice});
        // The empty second line comes from the line break after "kept". A tool that does start
        // clears the pane, so this shows that the refusal comes before the clearing.
        EXPECT_EQ(PaneTextLines(window->outputPane.pane), (std::vector<std::string>{"kept", ""}));
        EXPECT_TRUE(Runs(record).empty());
    }
}

}  // namespace

namespace {

TEST_F(MainWindowTest, ToolsAreAddedEditedReorderedAndRemovedOnTheirPage) {
    StartWindow();
    const std::string pk2cmd = root + "\\PICkit 2\\pk2cmd.exe";
    HMENU toolsMenu = GetSubMenu(window->menuBar.Handle(), 2);
    EXPECT_EQ(MenuTexts(toolsMenu), std::vector<std::string>{"ツールの設定…"});
    std::vector<std::string> notices;
    desktop.files = {pk2cmd};
    // Runs while the dialog is open, called from within OnShowSettings. It has to close the dialog
    // itself, and it uses the test's locals by reference.
    desktop.modalScript = [&] {
        ToolsPage& p = window->toolsPage;
        EXPECT_EQ(ActivePage(window->settingsDialog.pages), SettingsDialog::ToolsPage);
        EXPECT_EQ(p.list.Count(), 0);
        EXPECT_FALSE(IsEnabled(p.nameEdit)) << "nothing to edit yet";
        EXPECT_FALSE(IsEnabled(p.removeButton));
        p.addButton.Click();
        p.browseButton.Click();
        EXPECT_EQ(p.programEdit.Text(), pk2cmd);
        EXPECT_EQ(p.nameEdit.Text(), "pk2cmd") << "named after its program until named";
        p.nameEdit.SetText("書き込み");
        p.argsEdit.SetText("-PPIC16F84A -F%H -M");
        // A click sent to the box runs its handler as a user's click does.
        SendMessageW(p.afterMakeCheck.Handle(), BM_CLICK, 0, 0);
        p.addButton.Click();
        // This second tool has a program but no name yet, which is what the first OnOk refuses
        // while keeping the dialog open.
        p.programEdit.SetText("gpsim.exe");
        window->settingsDialog.OnOk();
        EXPECT_TRUE(IsWindowVisible(window->settingsDialog.form.Handle())) << "a tool without a name is refused";
        for (const DesktopCall& n : desktop.Of("notice")) notices.push_back(n.text);
        p.nameEdit.SetText("gpsim");
        // Moves gpsim from place 1 to 0 and the programmer's tool down to 1, so the number of the
        // tool after the make must go from 1 to 2.
        p.upButton.Click();
        EXPECT_EQ(p.list.ItemIndex(), 0);
        EXPECT_FALSE(IsEnabled(p.upButton));
        p.addButton.Click();  // added and left empty: not kept
        window->settingsDialog.OnOk();
    };
    window->OnShowSettings(SettingsDialog::ToolsPage);
    EXPECT_FALSE(IsWindowVisible(window->settingsDialog.form.Handle()));
    EXPECT_EQ(notices, std::vector<std::string>{"ツールの名前を入力してください"});
    ASSERT_EQ(desktop.Of("open").size(), 1u);
    EXPECT_EQ(desktop.Of("open")[0].dialog.title, "ツールの選択");

    // A reference, so the checks after the second dialog see the settings as they are then.
    const Settings& s = window->settings;
    EXPECT_EQ(s.tools[0].name, "gpsim");
    EXPECT_EQ(s.tools[0].command, "gpsim.exe");
    EXPECT_EQ(s.tools[1].name, "書き込み");
    EXPECT_EQ(s.tools[1].command, pk2cmd);
    EXPECT_EQ(s.tools[1].args, "-PPIC16F84A -F%H -M");
    // The tool that was added and left empty takes no place.
    EXPECT_EQ(s.tools[2].name, "");
    EXPECT_EQ(s.afterMakeTool, 2) << "it moved with its tool";
    EXPECT_EQ(MenuTexts(toolsMenu), (std::vector<std::string>{"&1 gpsim", "&2 書き込み", "-", "ツールの設定…"}));

    // Opened again: the page shows what was kept; one removed, the other's choice moved.
    desktop.modalScript = [&] {
        ToolsPage& p = window->toolsPage;
        ASSERT_EQ(p.list.Count(), 2);
        EXPECT_EQ(p.nameEdit.Text(), "gpsim");
        EXPECT_FALSE(p.afterMakeCheck.Checked());
        p.Select(1);
        EXPECT_TRUE(p.afterMakeCheck.Checked());
        p.Select(0);
        // Choosing gpsim to run after the make has to take the choice away from the other tool.
        SendMessageW(p.afterMakeCheck.Handle(), BM_CLICK, 0, 0);
        p.Select(1);
        EXPECT_FALSE(p.afterMakeCheck.Checked()) << "one tool at most";
        // Removes the tool at place 1, the selected one; the selection falls back to the one that
        // is left.
        p.removeButton.Click();
        EXPECT_EQ(p.list.ItemIndex(), 0);
        window->settingsDialog.OnOk();
    };
    // Opened on another page, yet the script above finds the tools page filled and OK stores its
    // changes.
    window->OnShowSettings(SettingsDialog::EditorPage);
    EXPECT_EQ(s.tools[0].name, "gpsim");
    EXPECT_EQ(s.tools[1].name, "");
    EXPECT_EQ(s.afterMakeTool, 1);
    EXPECT_EQ(MenuTexts(toolsMenu), (std::vector<std::string>{"&1 gpsim", "-", "ツールの設定…"}));

    // The menu's last item opens the page.
    desktop.modalScript = [&] {
        EXPECT_EQ(ActivePage(window->settingsDialog.pages), SettingsDialog::ToolsPage);
        window->settingsDialog.OnOk();
    };
    SendMessageW(window->Handle(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(toolsMenu, 2), 0), 0);
    // The desktop was not cleared in this test, so the count covers all three openings, the one
    // from the menu included.
    EXPECT_EQ(desktop.Of("modal").size(), 3u);
}

}  // namespace
