// The project a start opens (named on the command line, remembered, or none) and the recent
// projects of the project menu.
#include "habits_fixture.h"

#include "app/startup_win.h"
#include "platform/application_win.h"

// ---- a project named on the command line ----

class StartProjectTest : public MainWindowTest {
protected:
    // Starts the window with a project named on the command line; an empty string stands for none.
    // The program path handed over lies in binDir, which is why the tests write IDE_QUELMAR.ini
    // there, and they must write it before this call. Errors from event handlers reach the fake
    // desktop only once the sink is set, after the window has started.
    void Start(const std::string& startProject) {
        window = StartMainWindow<MainWindowSeam>(desktop, Widen(binDir + "\\IDE_QUELMAR.exe"), startProject);
        SetEventErrorSink([this](const std::string& text) { desktop.ErrorBox(text); });
        PumpMessages();
    }
};

TEST_F(StartProjectTest, TheNamedProjectOpensInsteadOfTheRememberedOne) {
    const std::string remembered = root + "\\remembered.prj";
    const std::string named = root + "\\named.prj";
    WriteFileBytes(remembered, ProjectBytes("r.asm", "r.h"));
    WriteFileBytes(named, ProjectBytes("n.asm", "n.h"));
    // The remembered project is readable too, so only the order of preference decides which of the
    // two opens.
    WriteFileBytes(binDir + "\\IDE_QUELMAR.ini", "[Setting]\r\nProjectFile=" + remembered + "\r\n");

    Start(named);
    EXPECT_EQ(window->project.file, named);
    EXPECT_EQ(window->project.workFolder, root);
    EXPECT_EQ(window->project.sources.Entries(), std::vector<std::string>{"n.asm"});
    EXPECT_EQ(PanelText(window->statusBar, 1), named);
    EXPECT_TRUE(desktop.calls.empty()) << "no notice at start";
    // The remembered project was never opened, so it does not join the list either.
    EXPECT_EQ(window->settings.recentProjects, std::vector<std::string>{named});
}

TEST_F(StartProjectTest, WithoutAProjectTheFileDialogsOpenInTheProgramsFolder) {
    // The current directory starts out as the folder that is not expected, so the check passes
    // only if the start itself moves it. The second half swaps the two folders for the same
    // reason.
    SetCurrentDirectoryW(Widen(root).c_str());
    Start("");
    EXPECT_EQ(window->project.file, "");
    EXPECT_EQ(CurrentDir(), binDir);

    // A remembered project gives its own folder.
    const std::string remembered = root + "\\remembered.prj";
    WriteFileBytes(remembered, ProjectBytes("r.asm", "r.h"));
    WriteFileBytes(binDir + "\\IDE_QUELMAR.ini", "[Setting]\r\nProjectFile=" + remembered + "\r\n");
    // The first window goes before the second start, which then reads the settings file anew.
    window.reset();
    SetCurrentDirectoryW(Widen(binDir).c_str());
    Start("");
    EXPECT_EQ(window->project.file, remembered);
    EXPECT_EQ(CurrentDir(), root);
}

// A named project that cannot be opened costs one notice, and the start then falls back to the one
// in the settings file. The missing path must not enter the recent list.
TEST_F(StartProjectTest, ARefusedNamedProjectLeavesTheRememberedOneOpen) {
    const std::string remembered = root + "\\remembered.prj";
    WriteFileBytes(remembered, ProjectBytes("r.asm", "r.h"));
    WriteFileBytes(binDir + "\\IDE_QUELMAR.ini", "[Setting]\r\nProjectFile=" + remembered + "\r\n");

    Start(root + "\\missing.prj");
    auto notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, kRefused);
    EXPECT_EQ(window->project.file, remembered);
    EXPECT_EQ(window->project.sources.Entries(), std::vector<std::string>{"r.asm"});
    EXPECT_EQ(window->settings.recentProjects, std::vector<std::string>{remembered});
}

TEST_F(StartProjectTest, TheRememberedProjectJoinsTheRecentOnesAtStart) {
    const std::string older = root + "\\older.prj";
    const std::string remembered = root + "\\remembered.prj";
    WriteFileBytes(older, ProjectBytes("o.asm", "o.h"));
    WriteFileBytes(remembered, ProjectBytes("r.asm", "r.h"));
    WriteFileBytes(binDir + "\\IDE_QUELMAR.ini",
                   "[Setting]\r\nProjectFile=" + remembered + "\r\n[Recent]\r\nFile1=" + older + "\r\n");
    Start("");
    EXPECT_EQ(window->project.file, remembered);
    // The settings file lists only the older project; opening the remembered one puts it in front.
    EXPECT_EQ(window->settings.recentProjects, (std::vector<std::string>{remembered, older}));

    // A remembered project that cannot be read does not join.
    window.reset();
    WriteFileBytes(remembered, "not a project");
    desktop.Clear();
    // The settings file still names the damaged project, so this start tries it, fails and shows
    // the stored list unchanged.
    Start("");
    EXPECT_EQ(window->settings.recentProjects, std::vector<std::string>{older});
}

// ---- recent projects ----

TEST_F(HabitsTest, OpenedAndSavedProjectsAreListedNewestFirstBetweenSaveAndTheSeparator) {
    EXPECT_EQ(MenuTexts(ProjectMenu()), kPlainProjectMenu);
    const std::string first = WriteProject("first.prj", "1.asm", "1.h");
    const std::string second = WriteProject("R&D.prj", "2.asm", "2.h");
    // The fake desktop answers the next file dialog with these paths, so they are set before each
    // command.
    desktop.files = {first};
    window->projectCommands.OnOpen();
    desktop.files = {second};
    window->projectCommands.OnOpen();
    const std::string saved = prj + "\\saved.prj";
    desktop.files = {saved};
    window->projectCommands.OnSave();
    desktop.files = {first};  // opened again: moves to the top
    window->projectCommands.OnOpen();

    std::vector<std::string> expected = kPlainProjectMenu;
    // The list grows as {first}, {second, first}, {saved, second, first} and ends as {first,
    // saved, second}. Its entries go in after the three leading items of the plain menu. The
    // ampersand in R&D.prj is doubled because a menu takes a single one as the mark of an access
    // key.
    expected.insert(expected.begin() + 3, {"&1 " + first, "&2 " + saved, "&3 " + prj + "\\R&&D.prj"});
    EXPECT_EQ(MenuTexts(ProjectMenu()), expected);

    // Choosing one opens it as the open command does.
    desktop.Clear();
    // Place 5 is the third recent entry, as the entries begin at place 3.
    ChooseMenuItem(ProjectMenu(), 5);
    EXPECT_EQ(window->project.file, second);
    EXPECT_EQ(window->project.sources.Entries(), std::vector<std::string>{"2.asm"});
    auto notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, second + " を読み込みました");
    EXPECT_EQ(MenuTexts(ProjectMenu())[3], "&1 " + prj + "\\R&&D.prj");
}

TEST_F(HabitsTest, AProjectThatIsGoneIsRefusedAndLeavesTheList) {
    const std::string kept = WriteProject("kept.prj", "k.asm", "k.h");
    const std::string gone = WriteProject("gone.prj", "g.asm", "g.h");
    // Opening the kept project moves it ahead, giving {kept, gone}. The other file is deleted only
    // afterwards, so its entry is still in the menu when it is chosen.
    window->settings.recentProjects = {gone, kept};
    desktop.files = {kept};
    window->projectCommands.OnOpen();
    DeleteFileW(Widen(gone).c_str());
    desktop.Clear();

    ChooseMenuItem(ProjectMenu(), 4);  // "&2 ...gone.prj"
    // Counts calls of every kind, so the refusal must be the only thing the user sees.
    ASSERT_EQ(desktop.calls.size(), 1u);
    EXPECT_EQ(desktop.calls[0].text, kRefused);
    EXPECT_EQ(window->project.file, kept);
    EXPECT_EQ(window->settings.recentProjects, std::vector<std::string>{kept});
    std::vector<std::string> expected = kPlainProjectMenu;
    expected.insert(expected.begin() + 3, "&1 " + kept);
    EXPECT_EQ(MenuTexts(ProjectMenu()), expected);

    // A file that is there but no project is refused and stays listed.
    WriteFileBytes(gone, "not a project");
    // The refusal above removed the entry, so the list is set up again with the damaged file
    // first.
    window->settings.recentProjects = {gone, kept};
    desktop.Clear();
    // Takes an index into the list, not a menu place: 0 here is what place 3 is in the menu.
    window->OpenRecentProject(0);
    EXPECT_EQ(desktop.Of("notice").size(), 1u);
    EXPECT_EQ(window->settings.recentProjects.size(), 2u);
}

TEST_F(HabitsTest, TheListIsKeptInTheSettingsFileAndShownAtTheNextStart) {
    const std::string path = WriteProject("kept.prj", "k.asm", "k.h");
    desktop.files = {path};
    window->projectCommands.OnOpen();
    window->SaveSettings();
    const std::string ini = ReadFileBytes(Narrow(window->settingsPath));
    // The place after the last project is written with an empty value, and the next start must not
    // take it for a project: the list read back below has one entry.
    EXPECT_NE(ini.find("[Recent]\r\nFile1=" + path + "\r\nFile2=\r\n"), std::string::npos) << ini;

    window.reset();
    StartWindow();
    EXPECT_EQ(window->settings.recentProjects, std::vector<std::string>{path});
    EXPECT_EQ(MenuTexts(ProjectMenu())[3], "&1 " + path);
}

TEST_F(HabitsTest, SettingsWithoutRecentProjectsAreWrittenAsBefore) {
    window->SaveSettings();
    const std::string ini = ReadFileBytes(Narrow(window->settingsPath));
    // With an empty list the whole section is left out, not written with empty values.
    EXPECT_EQ(ini.find("[Recent]"), std::string::npos);
    EXPECT_EQ(MenuTexts(ProjectMenu()), kPlainProjectMenu);
}
