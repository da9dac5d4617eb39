#pragma once
// The tools menu and the runs of the user's tools: a programmer's command-line tool that
// writes the chip, a simulator, a script. A tool runs as a build does, through the same
// runner, and its output goes into the output pane after a separator line with its name.
#include <functional>
#include <string>
#include <vector>

#include "assembler/build_runner_win.h"
#include "assembler/builds_and_tools_win.h"
#include "platform/command_table.h"
#include "platform/controls_win.h"
#include "platform/desktop.h"
#include "platform/menu_win.h"
#include "project/project.h"
#include "settings/settings.h"
#include "tools/tool_list.h"

class UserTools {
public:
    UserTools(Desktop& desktop, const Settings& settings, const Project& project, BuildRunner& runner,
              BuildsAndTools& buildsAndTools);

    // Makes the menu's commands in window, each entered in commands (all wait while a build
    // or a tool runs); onShowSettings opens the settings on the tools page. The menu lists
    // the tools once ShowInMenu is called.
    void CreateMenu(Form& window, CommandTable& commands, std::function<void()> onShowSettings);
    // The menu lists the tools of the settings, then the settings item, each choosable: the
    // command table greys them again.
    void ShowInMenu();

    // Runs a tool of the menu (by its place, from 0), the pane cleared first.
    void RunFromMenu(int index);
    // Runs the tool chosen to run after a successful build, below the build's output;
    // nothing when there is none.
    void RunAfterMake();

    Menu menu{Menu::Popup};

private:
    // Starts tool, or says with a notice why it cannot run. kind: the assembler whose product
    // the tool takes and whose ways its lines follow.
    void Run(const Tool& tool, AssemblerKind kind, bool clearFirst);

    Desktop& desktop_;
    const Settings& settings_;
    const Project& project_;
    BuildRunner& runner_;
    BuildsAndTools& buildsAndTools_;
    std::vector<int> toolCommands_;  // one per place in the menu
    int settingsCommand_ = 0;
};
