#include "assembler/make_command_win.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string_view>

#include "assembler/build_outcome.h"
#include "assembler/command_line.h"
#include "assembler/run_summary.h"
#include "platform/capture.h"
#include "platform/disk_names_win.h"
#include "platform/file_io.h"
#include "platform/folder_search_win.h"
#include "platform/font_faces.h"
#include "platform/paths.h"
#include "platform/process_environment_win.h"

namespace {

// gpasm finds device headers only through GPUTILS_HEADER_PATH or -I; its Windows build keeps
// them in a header folder beside its bin folder.
std::string GpasmHeaderFolder(const std::string& gpasm) {
    if (EnvironmentVariableSet(L"GPUTILS_HEADER_PATH")) return {};
    const std::string bin = ExtractFileDir(gpasm);
    for (const std::string& folder : {JoinPath(bin, "header"), JoinPath(ExtractFileDir(bin), "header")}) {
        if (FolderExists(folder)) return folder;
    }
    return {};
}

// Where the files named by the marks of a run in folder are: relative names from there, each
// in the letter case of the file on disk. Each name is looked up once.
BuildLog::FileFinder FilesFrom(const std::string& folder) {
    auto found = std::make_shared<std::map<std::string, std::string>>();
    return [folder, found](const std::string& named) {
        const auto [it, added] = found->try_emplace(named);
        if (added) it->second = NameAsOnDisk(PathInFolder(folder, named));
        return it->second;
    };
}

}  // namespace

MakeCommand::MakeCommand(Desktop& desktop, const Settings& settings, const Project& project, OutputPane& output,
                         BuildRunner& runner)
    : desktop_(desktop), settings_(settings), project_(project), output_(output), runner_(runner) {}

void MakeCommand::Create(Control& column, Form&) {
    panel.Create(&column, Align::Top, 0, 0, 131, 88, Panel::Lowered, Panel::Lowered);
    makeButton.Create(&panel, "メイク", 3, 2, 126, 20);
    makeButton.onClick = [this] { OnMake(); };
    optionsGroup.Create(&panel, OptionsCaption(), 3, 28, 127, 49);
    groupFont_ = std::make_unique<ScaledFont>(kFixedGothic, -12);
    optionsGroup.SetFont(*groupFont_);
    objectRadio.Create(&optionsGroup, "オブジェクトの作成", 8, 14, 117, 17, true);
    listingRadio.Create(&optionsGroup, "リストの作成", 8, 30, 117, 17, false);
    objectRadio.SetChecked(true);
    FitCaptions();
}

void MakeCommand::FitCaptions() {
    // The fixed-pitch captions are wider than the radio buttons as designed: the radio
    // buttons, their group and the button above grow together, keeping their right edges.
    const int need = std::max({objectRadio.FittingWidth(), listingRadio.FittingWidth(),
                               optionsGroup.FittingWidth() - optionsGroup.Scale(10)});
    captionRoom_ = std::max(0, objectRadio.Unscale(need) + 1 - 117);
    makeButton.SetDesignBounds(3, 2, 126 + captionRoom_, 20);
    optionsGroup.SetDesignBounds(3, 28, 127 + captionRoom_, 49);
    objectRadio.SetDesignBounds(8, 14, 117 + captionRoom_, 17);
    listingRadio.SetDesignBounds(8, 30, 117 + captionRoom_, 17);
}

std::string MakeCommand::OptionsCaption() const {
    return AssemblerName(AssemblerInUse(settings_.assemblerChoice, settings_.assemblerPath)) + " オプション";
}

void MakeCommand::ShowAssemblerName() { optionsGroup.SetText(OptionsCaption()); }

bool MakeCommand::CheckAssembler() {
    if (FileExists(settings_.assemblerPath)) return true;
    desktop_.Notice("コンパイラを設定してください");
    return false;
}

void MakeCommand::OnMake() {
    if (Busy()) {
        Stop();
        return;
    }
    if (!CheckAssembler()) return;
    if (project_.sources.Empty()) {
        desktop_.Notice("コンパイルするファイルを設定してください");
        return;
    }
    // Before the assembler starts: wine starts a process by forking this one, which makes all
    // of its memory copy-on-write, and freeing a long previous text afterwards takes ten times
    // as long (the window would stand still for seconds after the result shows).
    output_.Clear();

    listing_ = listingRadio.Checked();
    // A project file may list several sources; only the first is built.
    const std::string& source = project_.sources[0];
    const AssemblerKind kind = AssemblerInUse(settings_.assemblerChoice, settings_.assemblerPath);
    summarised_ = kind != AssemblerKind::Quelmar;
    plan_ = PlanBuild(settings_, kind, project_.folder, source, listing_,
                      kind == AssemblerKind::Gpasm ? GpasmHeaderFolder(settings_.assemblerPath) : std::string());
    if (!plan_.refusal.empty()) {
        desktop_.Notice(plan_.refusal);
        return;
    }
    // The products lie where the assembler, working in the project folder, puts them, wherever
    // the file dialogs have moved the current folder.
    sourceFile_ = PathInFolder(project_.folder, source);
    // An old product that stays would pass for the new one (the tool after the make would
    // write it to the chip): the build does not run.
    for (const std::string& stale : plan_.staleFiles) {
        const std::string reason = DeleteFileIfPresent(stale);
        if (reason.empty()) continue;
        runner_.Log().AddLastLine(NotDeletedLine(stale, reason));
        runner_.ShowLog(false);
        output_.Focus();
        desktop_.Beep();
        return;
    }
    UseRecognisers(kind, listing_, plan_.marksInFolder ? project_.folder : std::string());
    if (settings_.echoAssemblerCommand) runner_.Log().AddLine(plan_.commandLine);
    SetBusy(true);
    runner_.Start(plan_.commandLine, project_.folder, "コンパイル中．．．",
                  [this](const RunResult& result) { FinishBuild(result); });
}

void MakeCommand::UseRecognisers(AssemblerKind kind, bool listing, const std::string& marksFolder) {
    // A listing is shown as it is: nothing in it is an error line.
    if (listing) {
        runner_.Log().SetRecognisers({});
        return;
    }
    const LineRecogniser* recogniser = &quelmarLines_;
    if (kind == AssemblerKind::Gpasm) recogniser = &gpasmLines_;
    if (const AssemblerProfile* profile = ProfileInUse(settings_, kind)) {
        profileLines_ = MaskLineRecogniser(ProfileMasks(*profile));
        recogniser = &profileLines_;
    }
    // QUELMAR's names go to the editor as printed: it runs in the project folder too.
    runner_.Log().SetRecognisers({recogniser}, marksFolder.empty() ? BuildLog::FileFinder() : FilesFrom(marksFolder));
}

void MakeCommand::RunProgram(const std::string& commandLine, const std::string& folder, const std::string& statusText,
                             BuildRunner::Ended ended) {
    if (Busy()) return;
    const AssemblerKind kind = AssemblerInUse(settings_.assemblerChoice, settings_.assemblerPath);
    // The lines of a build before it keep their marks; the tool's lines name files as the
    // assembler in use names them, from the folder the tool runs in.
    UseRecognisers(kind, false, kind != AssemblerKind::Quelmar ? folder : std::string());
    SetBusy(true);
    runner_.Start(commandLine, folder, statusText, [this, ended = std::move(ended)](const RunResult& result) {
        SetBusy(false);
        ended(result);
    });
}

void MakeCommand::Stop() { runner_.Stop(); }

bool MakeCommand::ShowFile(BuildLog& log, const std::string& file) const {
    std::string bytes;
    if (!FileExists(file) || !ReadWholeFile(file, bytes)) return false;
    log.AddFileText(std::string_view(bytes).substr(0, std::min<std::size_t>(bytes.size(), kCaptureLimit - 1)));
    return true;
}

bool MakeCommand::OnKey(const KeyEvent& key) {
    if (key.virtualKey != VK_ESCAPE || key.shift || key.control || !Busy()) return false;
    Stop();
    return true;
}

void MakeCommand::SetBusy(bool busy) {
    makeButton.SetText(busy ? "中止" : "メイク");
    objectRadio.SetEnabled(!busy);
    listingRadio.SetEnabled(!busy);
    if (onBusyChanged) onBusyChanged(busy);
}

void MakeCommand::FinishBuild(const RunResult& result) {
    SetBusy(false);
    BuildLog& log = runner_.Log();
    std::string renameFailure;
    if (!result.Started()) {
        log.AddLastLine(StartFailureLine(settings_.assemblerPath, result.startError));
    } else {
        if (result.stopped) {
            log.AddLastLine(StoppedLine());
        } else {
            // Diagnostics written to a file are marked as if printed; a clean run may write none.
            if (!plan_.errorFile.empty()) ShowFile(log, plan_.errorFile);
            if (!plan_.listingFile.empty() && !ShowFile(log, plan_.listingFile))
                log.AddLastLine(MissingListingLine(plan_.listingFile));
        }
        if (!result.stopped && plan_.renameObjToHex) {
            const std::string obj = ChangeFileExt(sourceFile_, ".obj");
            const std::string hex = ChangeFileExt(sourceFile_, ".hex");
            renameFailure = RenameFileIfPresent(obj, hex);
            if (!renameFailure.empty()) log.AddLastLine(NotRenamedLine(obj, hex, renameFailure));
        }
        if (plan_.showExitCode) log.AddLastLine(ExitCodeLine(result.exitCode, result.seconds));
    }
    runner_.ShowLog(!listing_);
    output_.Focus();
    // A build the user stopped needs no call for attention.
    if (!result.stopped) desktop_.Beep();

    BuildOutcome outcome = OutcomeOf(result, listing_, plan_.failure, log.Marks());
    // A .obj that could not become the .hex leaves an old .hex or none: no build to go on from.
    outcome.failed = outcome.failed || !renameFailure.empty();
    outcome.summarised = summarised_;
    if (onBuildEnded) onBuildEnded(outcome);
    if (!outcome.failed && !outcome.stopped && !outcome.listing && onBuildSucceeded) onBuildSucceeded();
}
