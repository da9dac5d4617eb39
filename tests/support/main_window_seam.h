#pragma once
// The window tests' and the benchmark's way into the main window: its parts and its commands,
// driven directly as the user's clicks and keys would drive them. The program reaches the
// window only through its public calls.
#include "app/main_window_win.h"

class MainWindowSeam : public MainWindow {
public:
    using MainWindow::MainWindow;

    // The application state.
    using MainWindow::project;
    using MainWindow::projectDocument;
    using MainWindow::settings;
    using MainWindow::settingsPath;
    using MainWindow::settingsSource;

    // The controls and parts.
    using MainWindow::assemblerChoices;
    using MainWindow::buildOnSave;
    using MainWindow::buildRunner;
    using MainWindow::buildsAndTools;
    using MainWindow::columnSplitter;
    using MainWindow::fileColumn;
    using MainWindow::fileLists;
    using MainWindow::form;
    using MainWindow::menuBar;
    using MainWindow::menuRule;
    using MainWindow::outputPane;
    using MainWindow::projectCommands;
    using MainWindow::settingsDialog;
    using MainWindow::statusBar;
    using MainWindow::toolsPage;
    using MainWindow::userTools;

    // The window's own commands.
    using MainWindow::CreatedSettingsDialog;
    using MainWindow::EnforceMinimumSize;
    using MainWindow::LoadSettings;
    using MainWindow::MinimumColumnWidth;
    using MainWindow::OnChooseListFontSize;
    using MainWindow::OnChoosePaneBackColor;
    using MainWindow::OnChoosePaneFont;
    using MainWindow::OnCloseQuery;
    using MainWindow::OnFilesDropped;
    using MainWindow::OnProjectHandedOver;
    using MainWindow::OnShowSettings;
    using MainWindow::OpenErrorAtCaret;
    using MainWindow::OpenRecentProject;
    using MainWindow::SaveSettings;
    using MainWindow::StepToError;
};
