#include "app/main_window_win.h"

#include <algorithm>

#include "app/min_size.h"
#include "app/stored_sizes.h"
#include "platform/application_win.h"
#include "platform/encoding.h"
#include "platform/file_io.h"
#include "platform/font_faces.h"
#include "platform/palette_win.h"
#include "platform/paths.h"
#include "platform/product.h"
#include "platform/profile.h"
#include "platform/foreground_win.h"
#include "settings/recent_projects.h"
#include "settings/settings_format.h"
#include "settings/settings_location.h"
#include "settings/window_layout.h"

MainWindow::MainWindow(Desktop& d, std::wstring file, std::string startProject)
    : programFile(std::move(file)),
      programPath(Narrow(programFile)),
      desktop(d),
      project(projectDocument.State()),
      outputPane(d, settings, ChangeFileExt(programPath, ".txt")),
      buildRunner(outputPane,
                  [this](const std::string& text) {
                      statusBar.SetPanelText(kWorkPanel, text);
                      statusBar.Update();  // the end of a long build handles no messages: paint it now
                  }),
      buildsAndTools(d, settings, project, outputPane, buildRunner, commandTable),
      fileLists(d, projectDocument, settings, openDialog, commandTable),
      projectCommands(d, projectDocument, outputPane, openDialog),
      buildOnSave(settings, project, buildsAndTools, [this](const std::string& text) { statusBar.SetPanelText(kWorkPanel, text); }),
      settingsDialog(d),
      assemblerChoices(d),
      userTools(d, settings, project, buildRunner, buildsAndTools),
      toolsPage(d),
      editor(d, settings, project),
      startProject_(std::move(startProject)) {
    const SettingsFiles files = LocateSettingsFiles(programFile);
    settingsPath = files.writeTo;
    settingsSource = files.readFrom;
}

void MainWindow::Create() {
    form.Create({.caption = kMainWindowCaption,
                 .style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                 .bounds = {CW_USEDEFAULT, CW_USEDEFAULT, 526, 364}});
    // Laid out once, when the controls are in and the stored sizes applied.
    const HeldLayout heldLayout(form);
    formFont_ = std::make_unique<ScaledFont>(kProportionalGothic, -12);
    form.SetFont(*formFont_);
    CreateMenus();
    CreateControls();

    form.onCloseQuery = [this](bool& canClose) { OnCloseQuery(canClose); };
    form.onQueryEndSession = [this] { return OnQueryEndSession(); };
    form.onEndSession = [this](bool ending) { OnEndSession(ending); };
    form.onExitSizeMove = [this](TMessage& m) {
        EnforceMinimumSize();
        m.Result = 0;
    };
    form.onDestroy = [] { PostQuitMessage(0); };
    form.onDpiChanged = [this] { FitCaptions(); };
    form.onKeyPreview = [this](const KeyEvent& key) { return OnKeyPreview(key); };
    buildsAndTools.onRunningChanged = [this](bool running) {
        UpdateCommands();
        if (!running) buildOnSave.OnRunEnded();
    };
    buildsAndTools.onBuildSucceeded = [this] { userTools.RunAfterMake(); };
    buildsAndTools.onBuildEnded = [this](const BuildOutcome& outcome) { OnBuildEnded(outcome); };

    settingsDialog.onFileNamesOnlyClicked = [this](bool namesOnly) {
        EditSettings([namesOnly](Settings& s) { s.listFileNamesOnly = namesOnly; });
        fileLists.Repaint();
    };
    outputPane.onDoubleClick = [this] { OpenErrorAtCaret(); };
    // The help or an opened project replaced the build's text.
    outputPane.onTextReplaced = [this] { buildRunner.Forget(); };
    fileLists.onOpenEntry = [this](const std::string& entry) { editor.OpenEntry(entry); };
    projectDocument.Listen([this](ProjectChange change) { OnProjectChanged(change); });
    WireHabits();

    // An error while the window is being set up is shown and the start goes on.
    try {
        LoadSettings();
        // An assembler lying beside the program wins over the stored path, when the joined
        // path fits a path buffer.
        const std::string beside = JoinPath(ExtractFileDir(programPath), kAssemblerFileName);
        if (beside.size() < kPathBuffer && FileExists(beside)) settings.assemblerPath = beside;
        ShowAssemblerName();
    } catch (const std::exception& e) {
        ReportEventError(e);
    }
}

void MainWindow::Show() { form.Show(); }

void MainWindow::CreateMenus() {
    using enum WhileRunning;
    AddMenuCommand(projectMenu, "新規プロジェクト (&N)", Greyed, [this] { projectCommands.OnNew(); });
    AddMenuCommand(projectMenu, "既存のプロジェクトを開く (&O)", Greyed, [this] { projectCommands.OnOpen(); });
    AddMenuCommand(projectMenu, "プロジェクトの保存 (&S)", Greyed, [this] { projectCommands.OnSave(); });
    for (int i = 0; i < kMaxRecentProjects; ++i) {
        recentCommands_.push_back(form.AddCommand([this, i] { OpenRecentProject(i); }));
        commandTable.AddMenuItem(menuBar, recentCommands_.back(), Greyed);
    }
    projectMenu.AddSeparator();
    AddMenuCommand(projectMenu, "プロジェクトフォルダを開く (&P)", Greyed, [this] { projectCommands.OnOpenFolder(); });
    AddMenuCommand(projectMenu, "プロジェクトフォルダの不要ファイル削除 (&D)", Greyed,
                   [this] { projectCommands.OnDeleteUnneededFiles(); });
    projectMenu.AddSeparator();
    AddMenuCommand(projectMenu, "終了 (&E)", Available, [this] { OnQuit(); });

    Menu settingsMenu(Menu::Popup);
    AddMenuCommand(settingsMenu, "使用するエディタの設定 (&E)", Greyed, [this] { OnShowSettings(SettingsDialog::EditorPage); });
    AddMenuCommand(settingsMenu, "コンパイラ・パスの設定 (&C)", Greyed,
                   [this] { OnShowSettings(SettingsDialog::AssemblerPage); });
    AddMenuCommand(settingsMenu, "その他の設定 (&O)", Greyed, [this] { OnShowSettings(SettingsDialog::OtherPage); });
    settingsMenu.AddSeparator();
    AddMenuCommand(settingsMenu, "結果表示枠のフォント (&F)", Greyed, [this] { OnChoosePaneFont(); });
    AddMenuCommand(settingsMenu, "結果表示枠の背景色 (&B)", Greyed, [this] { OnChoosePaneBackColor(); });
    AddMenuCommand(settingsMenu, "ファイル登録枠のフォント (&T)", Greyed, [this] { OnChooseListFontSize(); });

    userTools.CreateMenu(form, commandTable, [this] { OnShowSettings(SettingsDialog::ToolsPage); });
    userTools.ShowInMenu();

    Menu helpMenu(Menu::Popup);
    AddMenuCommand(helpMenu, "ヘルプの表示 (&H)", Greyed, [this] { outputPane.OnShowHelp(); });

    menuBar.AddSubmenu("プロジェクト (&P)", projectMenu);
    menuBar.AddSubmenu("共通設定 (&S)", settingsMenu);
    menuBar.AddSubmenu("ツール (&T)", userTools.menu);
    menuBar.AddSubmenu("ヘルプ (&H)", helpMenu);
    menuBar.AttachTo(form);
}

void MainWindow::CreateControls() {
    menuRule.Create({.parent = &form, .align = Align::Top, .bounds = {0, 0, 100, 3}, .inner = Panel::Lowered});
    statusBar.Create({.parent = &form, .height = 19, .firstPanelWidth = 130});
    fileColumn.Create({.parent = &form, .align = Align::Left, .bounds = {0, 0, kFileColumnWidth, 100}});
    columnSplitter.Create({.parent = &form,
                           .align = Align::Left,
                           .size = 5,
                           .color = ColourOf(ColourRole::Splitter),
                           .minSize = kFileColumnWidth});
    columnSplitter.onMoved = [this] { fileLists.Repaint(); };
    outputPane.Create(form);
    buildRunner.Create(form);
    buildsAndTools.Create(fileColumn, form);
    buildOnSave.Create(form);
    fileLists.Create(fileColumn);
    FitCaptions();
}

int MainWindow::MinimumColumnWidth() const {
    return std::max(buildsAndTools.NeededColumnWidth(), fileLists.NeededColumnWidth());
}

void MainWindow::ShowAssemblerName() {
    buildsAndTools.ShowAssemblerName();
    FitCaptions();
}

void MainWindow::FitCaptions() {
    // Text widths do not scale exactly with the DPI: the captions are measured at each.
    buildsAndTools.FitCaptions();
    const int minimum = MinimumColumnWidth();
    columnSplitter.SetMinSize(minimum);
    if (fileColumn.Width() < form.Scale(minimum)) fileColumn.SetWidth(form.Scale(minimum));
}

void MainWindow::OnProjectChanged(ProjectChange change) {
    if (NamesFile(change)) {
        statusBar.SetPanelText(kProjectPanel, project.file);
        heldProjectFile_.clear();
    }
    if (JoinsRecentProjects(change)) RememberProject(project.file);
    buildOnSave.Refresh();
}

void MainWindow::OnBuildEnded(const BuildOutcome& outcome) {
    if (const std::optional<std::string> text = WorkPanelText(outcome)) statusBar.SetPanelText(kWorkPanel, *text);
    // No build leaves the summary of an earlier one standing.
    statusBar.SetEndPanelText(outcome.firmwareText);
    if (outcome.stopped) return;
    // The failure it called for is over.
    if (flashing_ && !outcome.failed) {
        desktop.StopFlashingTaskbarButton();
        flashing_ = false;
    }
    if (InForeground(form)) return;
    if (outcome.failed) {
        desktop.FlashTaskbarButton();
        flashing_ = true;
    }
    form.SetText(CaptionBehind(kMainWindowCaption, outcome.failed, outcome.marks.errors));
    // The window is activated in many ways (a click, the task bar, Alt+Tab, the program giving
    // a control the focus, which activates it only within the program): what counts is that
    // the user has it in front.
    resultCaptionWatch_.Start(form.Handle(), kCaptionWatchMs, [this] {
        if (!InForeground(form)) return;
        resultCaptionWatch_.Stop();
        flashing_ = false;  // the flashing stops of itself in front
        form.SetText(kMainWindowCaption);
    });
}

void MainWindow::LoadSettings() {
    bool sizeStored = false;
    {
        const IniFile ini(settingsSource);
        if (ini.Unreadable()) {
            settingsUnreadable_ = true;
            desktop.Notice(ini.UnreadableNotice() + "\r\n既定の設定で起動します");
        }
        settings = ReadSettings(ini.Document());
        sizeStored = StoresWindowSize(ini.Document());
        if (settingsSource == settingsPath) settingsAtStart_ = {ini.ReadOutcome(), ini.ReadBytes()};
    }
    // The first start with settings kept for the user reads them from beside the program.
    if (settingsSource != settingsPath) settingsAtStart_ = SnapshotOfSettingsFile();
    FitStoredSizes(settings, StoredSizeLimits{.workAreaWidth = desktop.WorkAreaWidth(),
                                              .workAreaHeight = desktop.WorkAreaHeight(),
                                              .belowPanelsChrome = HeightBelowSourcePanelButList()});
    // The window's size is stored in the screen's pixels, the default one at 96 DPI; the
    // panel sizes are stored at 96 DPI.
    const int width = sizeStored ? settings.windowWidth : form.Scale(settings.windowWidth);
    const int height = sizeStored ? settings.windowHeight : form.Scale(settings.windowHeight);
    const Placement at = PlaceMainWindow(settings.windowLeft, settings.windowTop, width, height,
                                         desktop.ScreenWidth(), desktop.ScreenHeight());
    form.SetBounds(at.left, at.top, width, height);
    fileColumn.SetWidth(form.Scale(std::max(settings.fileColumnWidth, MinimumColumnWidth())));
    fileLists.SetSourceListHeight(form.Scale(settings.sourceListHeight));
    outputPane.ApplySettings();
    fileLists.ApplyFontSize();

    userTools.ShowInMenu();
    // Applies the command table to the items of both menus.
    ShowRecentProjects();
    OpenStartProject();
    buildOnSave.Refresh();
}

int MainWindow::HeightBelowSourcePanelButList() const {
    // The frame, the caption and the menu bar are the system's: measured, not assumed.
    RECT client{};
    GetClientRect(form.Handle(), &client);
    const RECT outer = form.ScreenRect();
    const int nonClient = (outer.bottom - outer.top) - (client.bottom - client.top);
    return form.Unscale(nonClient + menuRule.Height() + statusBar.Height() + fileLists.splitter.Height() +
                        fileLists.others.heading.Height() + fileLists.others.buttons.Height());
}

void MainWindow::SaveSettings() {
    const RECT bounds = form.PersistentBounds();
    settings.windowTop = bounds.top;
    settings.windowLeft = bounds.left;
    settings.windowWidth = bounds.right - bounds.left;
    settings.windowHeight = bounds.bottom - bounds.top;
    settings.sourceListHeight = form.Unscale(fileLists.SourceListHeight());
    // A column only widened to show its captions keeps the width the user stored.
    const int columnWidth = form.Unscale(fileColumn.Width());
    if (columnWidth != std::max(settings.fileColumnWidth, MinimumColumnWidth())) settings.fileColumnWidth = columnWidth;
    settings.projectFile = heldProjectFile_.empty() ? project.file : heldProjectFile_;

    // One write of the whole file: a failure leaves the old file as it was and raises the
    // error to the close sequence.
    IniFile ini(settingsSource);
    // Only reached for a file unread at start when the user agreed to replace it.
    if (settingsSource != settingsPath || settingsUnreadable_) ini.MoveTo(settingsPath);
    WriteSettings(ini.Document(), settings);
    ini.Commit();
    settingsSource = settingsPath;
    settingsUnreadable_ = false;
    settingsAtStart_ = SnapshotOfSettingsFile();
}

SettingsFileSnapshot MainWindow::SnapshotOfSettingsFile() const {
    SettingsFileSnapshot snapshot;
    snapshot.outcome = ReadFileTelling(settingsPath, snapshot.bytes).outcome;
    return snapshot;
}

bool MainWindow::MayWriteSettings(bool mayAsk) {
    // A file that could not be read at start holds settings nobody has seen, and one another
    // program wrote since (the user in Notepad) holds settings the window does not show: the
    // user decides.
    const bool changedOnDisk = !settingsUnreadable_ && ChangedSinceRead(settingsAtStart_, SnapshotOfSettingsFile());
    switch (DecideSettingsAtClose({settingsUnreadable_, changedOnDisk, settingsEdited_, mayAsk})) {
        case SettingsAtClose::Write: return true;
        case SettingsAtClose::Keep: return false;
        case SettingsAtClose::AskUnreadReplaced:
            return desktop.Question("設定ファイル " + ShownPath(settingsSource) +
                                        " は起動時に読み込めませんでした。\r\n変更した設定で置き換えますか？",
                                    kQuestionCaption);
        case SettingsAtClose::AskChangedReplaced:
            return desktop.Question("設定ファイル " + ShownPath(settingsPath) +
                                        " は起動後にほかのプログラムで変更されています。\r\n"
                                        "今の設定で置き換えますか？",
                                    kQuestionCaption);
    }
    return false;
}

void MainWindow::EditSettings(const std::function<void(Settings&)>& edit) {
    // A change inside another one (the dialog's preview while it is open) is judged when the
    // outer one ends, by what it leaves.
    if (editingSettings_) {
        edit(settings);
        return;
    }
    const Settings before = settings;
    editingSettings_ = true;
    try {
        edit(settings);
    } catch (...) {
        editingSettings_ = false;
        throw;
    }
    editingSettings_ = false;
    if (!(settings == before)) settingsEdited_ = true;
}

void MainWindow::OnChoosePaneFont() {
    if (const std::optional<FontChoice> font = outputPane.ChooseFont())
        EditSettings([&](Settings& s) { s.paneFont = *font; });
}

void MainWindow::OnChoosePaneBackColor() {
    if (const std::optional<uint32_t> color = outputPane.ChooseBackColor())
        EditSettings([&](Settings& s) { s.paneBackColor = *color; });
}

void MainWindow::OnChooseListFontSize() {
    const std::optional<int> size = fileLists.ChooseFontSize();
    if (!size) return;
    EditSettings([&](Settings& s) { s.listFontSize = *size; });
    fileLists.ApplyFontSize();
}

void MainWindow::OnQuit() { form.Close(); }

void MainWindow::OnCloseQuery(bool& canClose) {
    if (!desktop.Question("　終了しますか？", kQuestionCaption)) {
        canClose = false;
        return;
    }
    // A cancelled save keeps the window and the changes.
    if (!projectCommands.SaveChangesFirst()) {
        canClose = false;
        return;
    }
    try {
        if (MayWriteSettings(true)) SaveSettings();
    } catch (const std::exception& e) {
        // The settings could not be written: say so, and let the user choose to quit anyway.
        desktop.ErrorBox(e.what());
        if (!desktop.Question("設定を保存せずに終了しますか？", kQuestionCaption)) canClose = false;
    }
    // A build goes on until the window really closes.
    if (canClose) buildsAndTools.Stop();
}

bool MainWindow::OnQueryEndSession() {
    // Nothing is asked while Windows logs off. A changed project holds the log-off up with
    // its reason, which Windows shows; the user decides there.
    if (project.changed) {
        desktop.ExplainRefusedSessionEnd("プロジェクトが保存されていません");
        return false;
    }
    desktop.ExplainRefusedSessionEnd("");
    return true;
}

void MainWindow::OnEndSession(bool ending) {
    if (!ending) {
        desktop.ExplainRefusedSessionEnd("");
        return;
    }
    // Only now, when the session really ends: a log-off that is called off leaves the build running.
    buildsAndTools.Stop();
    try {
        if (MayWriteSettings(false)) SaveSettings();
    } catch (const std::exception&) {
        // The session ends regardless: a box now would only hold it up.
    }
}

bool MainWindow::OnKeyPreview(const KeyEvent& key) { return buildsAndTools.OnKey(key) || PreviewErrorKeys(key); }

void MainWindow::AddMenuCommand(Menu& menu, const std::string& caption, WhileRunning whileRunning,
                                std::function<void()> onClick) {
    commandTable.AddMenuItem(menuBar, menu.AddItem(form, caption, std::move(onClick)), whileRunning);
}

void MainWindow::UpdateCommands() {
    // The file column's buttons change together: one repaint.
    const HeldPainting held(fileColumn);
    commandTable.Apply(buildsAndTools.Running());
}

SettingsDialog& MainWindow::CreatedSettingsDialog() {
    if (!settingsDialog.form.Handle()) {
        settingsDialog.Create(form);
        assemblerChoices.Create(settingsDialog);
        toolsPage.Create(settingsDialog);
    }
    return settingsDialog;
}

void MainWindow::OnShowSettings(SettingsDialog::Page page) {
    EditSettings([this, page](Settings& s) { s = CreatedSettingsDialog().Run(page, s, project.workFolder); });
    ShowAssemblerName();
    userTools.ShowInMenu();
    UpdateCommands();
    buildOnSave.Refresh();
    // Activating the main window again gives the focus to the window itself; the output pane
    // is to have it.
    outputPane.Focus();
}

void MainWindow::EnforceMinimumSize() {
    const RECT rc = form.ScreenRect();
    const MinSizeInput in{rc.right - rc.left,        rc.bottom - rc.top,       outputPane.Width(),
                          fileColumn.Width(),         buildsAndTools.PanelHeight(), fileLists.SourcePanelHeight(),
                          form.Dpi()};
    const MinSizeResult out = ApplyMinimumSize(in);
    if (out.fileColumnWidth != in.fileColumnWidth) fileColumn.SetWidth(out.fileColumnWidth);
    if (out.windowWidth != in.windowWidth || out.windowHeight != in.windowHeight)
        form.SetBounds(rc.left, rc.top, out.windowWidth, out.windowHeight);
}
