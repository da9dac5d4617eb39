#include "tools/user_tools_win.h"

#include "assembler/build_plan.h"
#include "assembler/run_summary.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "tools/tool_command.h"

UserTools::UserTools(Desktop& desktop, const Settings& settings, const Project& project, BuildRunner& runner,
                     BuildsAndTools& buildsAndTools)
    : desktop_(desktop),
      settings_(settings),
      project_(project),
      runner_(runner),
      buildsAndTools_(buildsAndTools) {}

void UserTools::CreateMenu(Form& window, CommandTable& commands, std::function<void()> onShowSettings) {
    for (int i = 0; i < Settings::kMaxTools; ++i)
        toolCommands_.push_back(window.AddCommand([this, i] { RunFromMenu(i); }));
    settingsCommand_ = window.AddCommand(std::move(onShowSettings));
    for (int id : toolCommands_) commands.AddMenuItem(menu, id, WhileRunning::Greyed);
    commands.AddMenuItem(menu, settingsCommand_, WhileRunning::Greyed);
}

void UserTools::ShowInMenu() {
    menu.RemoveAll();
    const ToolList list = ToolsOfSettings(settings_);
    int position = 0;
    for (std::size_t i = 0; i < list.tools.size() && i < toolCommands_.size(); ++i)
        menu.InsertItem(position++, toolCommands_[i], ToolMenuCaption(static_cast<int>(i) + 1, list.tools[i]));
    if (position > 0) {
        menu.AddSeparator();
        ++position;
    }
    menu.InsertItem(position, settingsCommand_, "ツールの設定…");
}

void UserTools::RunFromMenu(int index) {
    const ToolList list = ToolsOfSettings(settings_);
    if (buildsAndTools_.Running() || index < 0 || index >= static_cast<int>(list.tools.size())) return;
    Run(list.tools[static_cast<std::size_t>(index)], AssemblerInUse(settings_), true);
}

void UserTools::RunAfterMake() {
    const ToolList list = ToolsOfSettings(settings_);
    if (buildsAndTools_.Running() || list.afterMake < 0) return;
    // The build that has just ended chose the assembler.
    Run(list.tools[static_cast<std::size_t>(list.afterMake)], buildsAndTools_.LastPlan().kind, false);
}

void UserTools::Run(const Tool& tool, AssemblerKind kind, bool clearFirst) {
    const std::string program = ToolProgram(tool, project_.workFolder);
    if (!FileExists(program)) {
        desktop_.Notice(MissingProgramNotice(tool, program));
        return;
    }
    ToolPlaces places;
    places.folder = project_.workFolder;
    // A source registered by its bare name lies in the work folder.
    if (!project_.sources.Empty()) {
        places.source = PathInFolder(project_.workFolder, project_.sources[0]);
        places.product = BuildProduct(settings_, kind, project_.workFolder, project_.sources[0]);
    }
    if (!project_.file.empty()) places.projectFile = project_.file;
    const ToolCommand command = PlanToolCommand(tool, program, places);
    if (!command.refusal.empty()) {
        desktop_.Notice(command.refusal);
        return;
    }
    // As a build does: the previous text goes before the tool starts.
    if (clearFirst) runner_.BeginRun();
    runner_.AddLine(ToolSeparatorLine(ToolDisplayName(tool)));
    buildsAndTools_.RunProgram(command.commandLine, project_.workFolder, "実行中．．．", program, kind);
}
