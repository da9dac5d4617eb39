#include "assembler/builds_and_tools_win.h"

#include <algorithm>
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
#include "platform/same_file_win.h"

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

// The registered files, where the build finds them.
std::vector<std::string> RegisteredFiles(const Project& project) {
    std::vector<std::string> files;
    for (const EntryList* list : {&project.sources, &project.others}) {
        for (const std::string& entry : list->Entries()) files.push_back(PathInFolder(project.workFolder, entry));
    }
    return files;
}

// The make panel's controls as designed; captions wider than that widen them all alike.
constexpr DesignRect kMakeButton{3, 2, 126, 20};
constexpr DesignRect kOptionsGroup{3, 28, 127, 49};
constexpr DesignRect kObjectRadio{8, 14, 117, 17};
constexpr DesignRect kListingRadio{8, 30, 117, 17};

DesignRect Widened(DesignRect bounds, int by) {
    bounds.w += by;
    return bounds;
}

}  // namespace

BuildsAndTools::BuildsAndTools(Desktop& desktop, const Settings& settings, const Project& project,
                               OutputPane& output, BuildRunner& runner, CommandTable& commands)
    : desktop_(desktop), settings_(settings), project_(project), output_(output), runner_(runner) {
    commands.AddControl(makeButton, WhileRunning::Available);
    commands.AddControl(objectRadio, WhileRunning::Greyed);
    commands.AddControl(listingRadio, WhileRunning::Greyed);
}

void BuildsAndTools::Create(Control& column, Form&) {
    panel.Create({.parent = &column,
                  .align = Align::Top,
                  .bounds = {0, 0, kFileColumnWidth, kMakePanelHeight},
                  .inner = Panel::Lowered,
                  .outer = Panel::Lowered});
    makeButton.Create({.parent = &panel, .caption = "メイク", .bounds = kMakeButton});
    makeButton.onClick = [this] { OnMake(); };
    optionsGroup.Create({.parent = &panel, .caption = OptionsCaption(), .bounds = kOptionsGroup});
    groupFont_ = std::make_unique<ScaledFont>(kFixedGothic, -12);
    optionsGroup.SetFont(*groupFont_);
    objectRadio.Create(
        {.parent = &optionsGroup, .caption = "オブジェクトの作成", .bounds = kObjectRadio, .firstOfGroup = true});
    listingRadio.Create({.parent = &optionsGroup, .caption = "リストの作成", .bounds = kListingRadio});
    objectRadio.SetChecked(true);
    FitCaptions();
}

void BuildsAndTools::FitCaptions() {
    // The fixed-pitch captions are wider than the radio buttons as designed: the radio
    // buttons, their group and the button above grow together, keeping their right edges.
    const int need = std::max({objectRadio.FittingWidth(), listingRadio.FittingWidth(),
                               optionsGroup.FittingWidth() - optionsGroup.Scale(10)});
    captionRoom_ = std::max(0, objectRadio.Unscale(need) + 1 - kObjectRadio.w);
    makeButton.SetDesignBounds(Widened(kMakeButton, captionRoom_));
    optionsGroup.SetDesignBounds(Widened(kOptionsGroup, captionRoom_));
    objectRadio.SetDesignBounds(Widened(kObjectRadio, captionRoom_));
    listingRadio.SetDesignBounds(Widened(kListingRadio, captionRoom_));
}

std::string BuildsAndTools::OptionsCaption() const {
    return AssemblerName(AssemblerInUse(settings_)) + " オプション";
}

void BuildsAndTools::ShowAssemblerName() { optionsGroup.SetText(OptionsCaption()); }

std::string BuildsAndTools::StartRefusal() const {
    if (!FileExists(settings_.assemblerPath)) return "コンパイラを設定してください";
    if (project_.sources.Empty()) return "コンパイルするファイルを設定してください";
    return {};
}

std::string BuildsAndTools::Refusal() const {
    if (std::string refusal = StartRefusal(); !refusal.empty()) return refusal;
    const AssemblerKind kind = AssemblerInUse(settings_);
    // Device headers change nothing of whether a build can run.
    return PlanBuild(settings_, kind, project_.workFolder, project_.sources[0], listingRadio.Checked(), {}).refusal;
}

void BuildsAndTools::OnMake() {
    if (Running()) {
        Stop();
        return;
    }
    if (const std::string refusal = StartRefusal(); !refusal.empty()) {
        desktop_.Notice(refusal);
        return;
    }
    // Before the assembler starts: wine starts a process by forking this one, which makes all
    // of its memory copy-on-write, and freeing a long previous text afterwards takes ten times
    // as long (the window would stand still for seconds after the result shows).
    runner_.BeginRun();

    listing_ = listingRadio.Checked();
    // A project file may list several sources; only the first is built.
    const std::string& source = project_.sources[0];
    const AssemblerKind kind = AssemblerInUse(settings_);
    summarised_ = kind != AssemblerKind::Quelmar;
    plan_ = PlanBuild(settings_, kind, project_.workFolder, source, listing_,
                      kind == AssemblerKind::Gpasm ? GpasmHeaderFolder(settings_.assemblerPath) : std::string());
    if (plan_.refusal.empty()) {
        // A build deletes its old products: never the user's own files, whatever a template names.
        plan_.refusal = RegisteredFileRefusal(plan_, RegisteredFiles(project_), [](const std::string& a, const std::string& b) {
            return SameFileName(a, b) || SameFileOnDisk(a, b);
        });
    }
    if (!plan_.refusal.empty()) {
        desktop_.Notice(plan_.refusal);
        return;
    }
    // The products lie where the assembler, running in the work folder, puts them, wherever
    // the file dialogs have moved the current folder.
    sourceFile_ = PathInFolder(project_.workFolder, source);
    // An old product that stays would pass for the new one (the tool after the make would
    // write it to the chip): the build does not run.
    for (const std::string& stale : plan_.staleFiles) {
        const std::string reason = DeleteFileIfPresent(stale);
        if (reason.empty()) continue;
        runner_.AddLastLine(NotDeletedLine(stale, reason));
        runner_.ShowLog(false);
        output_.Focus();
        desktop_.Beep();
        if (onBuildEnded) {
            BuildOutcome notBuilt;
            notBuilt.failed = true;
            onBuildEnded(notBuilt);
        }
        return;
    }
    // A listing is shown as it is: nothing in it is an error line.
    MarkLines(listing_ ? LineReading() : ReadingIn(kind, project_.workFolder));
    if (settings_.echoAssemblerCommand) runner_.AddLine(plan_.commandLine);
    RunEnd end;
    end.program = settings_.assemblerPath;
    end.exitCodeLine = plan_.showExitCode;
    end.listingFile = plan_.listingFile;
    end.marked = !listing_;
    end.renameObjToHex = plan_.renameObjToHex;
    end.errorFile = plan_.errorFile;
    // A listing build is for its listing; only a build for the object must leave the product.
    if (!listing_) end.product = plan_.product;
    end.failure = plan_.failure;
    // QUELMAR's pane holds its output and nothing else: the status bar tells of a missing product.
    end.productLine = kind != AssemblerKind::Quelmar;
    Run(plan_.commandLine, project_.workFolder, "コンパイル中．．．", std::move(end),
        [this](const RunResult& result) { AfterBuild(result); });
}

LineReading BuildsAndTools::ReadingIn(AssemblerKind kind, const std::string& folder) const {
    return ReadingOf(kind, ProfileInUse(settings_, kind), folder, NameAsOnDisk);
}

void BuildsAndTools::MarkLines(LineReading reading) {
    reading_ = std::move(reading);
    if (!reading_.recogniser) {
        runner_.SetRecognisers({});
        return;
    }
    runner_.SetRecognisers({reading_.recogniser.get()}, reading_.findFile);
}

std::optional<ErrorMark> BuildsAndTools::PlaceOnLine(const std::string& line) const {
    const LineReading reading = ReadingIn(AssemblerInUse(settings_), project_.workFolder);
    std::optional<RecognisedLine> place = reading.recogniser->Recognise(line);
    if (!place) return std::nullopt;
    ErrorMark mark;
    mark.file = reading.FileOf(place->file);
    mark.place = std::move(*place);
    return mark;
}

void BuildsAndTools::RunProgram(const std::string& commandLine, const std::string& folder,
                                const std::string& statusText, const std::string& program, AssemblerKind kind) {
    if (Running()) return;
    // The lines of a build before it keep their marks; the tool's lines name files as the
    // assembler names them, from the folder the tool runs in.
    MarkLines(ReadingIn(kind, folder));
    RunEnd end;
    end.program = program;
    end.exitCodeLine = true;
    Run(commandLine, folder, statusText, std::move(end), nullptr);
}

void BuildsAndTools::Run(const std::string& commandLine, const std::string& folder, const std::string& statusText,
                         RunEnd end, BuildRunner::Ended after) {
    runner_.Start(commandLine, folder, statusText,
                  [this, end = std::move(end), after = std::move(after)](const RunResult& result) {
                      SetRunning(false);
                      Finish(result, end);
                      if (after) after(result);
                  });
    // Told once it runs: a program that could not start has ended already.
    if (Running()) SetRunning(true);
}

void BuildsAndTools::Stop() { runner_.Stop(); }

bool BuildsAndTools::ShowFile(const std::string& file) {
    // No more than the output may hold: a huge file would hold up the window while it is read.
    std::string bytes;
    uint64_t beyond = 0;
    if (!FileExists(file) || ReadFileStart(ToSystemPath(file), kCaptureLimit - 1, bytes, beyond).outcome != FileRead::Read)
        return false;
    runner_.AddFileText(bytes);
    if (beyond > 0) runner_.AddLastLine(FileCutLine(file, beyond));
    return true;
}

bool BuildsAndTools::OnKey(const KeyEvent& key) {
    if (key.virtualKey != VK_ESCAPE || key.shift || key.control || !Running()) return false;
    Stop();
    return true;
}

void BuildsAndTools::SetRunning(bool running) {
    makeButton.SetText(running ? "中止" : "メイク");
    if (onRunningChanged) onRunningChanged(running);
}

void BuildsAndTools::Finish(const RunResult& result, const RunEnd& end) {
    renameFailure_.clear();
    absentProduct_.clear();
    if (!result.Started()) {
        runner_.AddLastLine(StartFailureLine(end.program, result.startError));
    } else {
        if (result.stopped) {
            runner_.AddLastLine(StoppedLine());
        } else {
            // Diagnostics written to a file are marked as if printed; a clean run may write none.
            if (!end.errorFile.empty() && !ShowFile(end.errorFile) && !FileExists(end.errorFile) &&
                result.exitCode && *result.exitCode != 0)
                runner_.AddLastLine(NoDiagnosticsLine(end.errorFile, *result.exitCode));
            if (!end.listingFile.empty() && !ShowFile(end.listingFile))
                runner_.AddLastLine(MissingListingLine(end.listingFile));
        }
        if (!result.stopped && end.renameObjToHex) {
            const std::string obj = ChangeFileExt(sourceFile_, ".obj");
            const std::string hex = ChangeFileExt(sourceFile_, ".hex");
            renameFailure_ = RenameFileIfPresent(obj, hex);
            if (!renameFailure_.empty()) runner_.AddLastLine(NotRenamedLine(obj, hex, renameFailure_));
        }
        firmware_ = {};
        if (!result.stopped && !end.product.empty()) {
            if (!FileExists(end.product)) absentProduct_ = end.product;
            const BuildOutcome outcome =
                OutcomeOf(result, false, end.failure, runner_.Log().Marks(), !renameFailure_.empty(), absentProduct_);
            if (end.productLine && !outcome.unmadeProduct.empty()) runner_.AddLastLine(MissingProductLine(end.product));
            if (end.exitCodeLine) runner_.AddLastLine(ExitCodeLine(result.exitCode, result.seconds));
            if (!outcome.failed) {
                firmware_ = ReadFirmware(end);
                for (const std::string& line : firmware_.paneLines) runner_.AddLastLine(line);
            }
        } else if (end.exitCodeLine) {
            runner_.AddLastLine(ExitCodeLine(result.exitCode, result.seconds));
        }
    }
    runner_.ShowLog(end.marked);
    output_.Focus();
    // A run the user stopped needs no call for attention.
    if (!result.stopped) desktop_.Beep();
}

FirmwareReport BuildsAndTools::ReadFirmware(const RunEnd& end) const {
    FirmwareFacts facts;
    facts.product = end.product;
    facts.paneHoldsOutputAlone = !end.productLine;
    std::string hex;
    uint64_t beyond = 0;
    if (const FileRead read = ReadFileStart(ToSystemPath(end.product), kProductReadLimit, hex, beyond);
        read.outcome != FileRead::Read) {
        facts.unreadable = read.outcome == FileRead::Missing ? std::string("ファイルがありません") : read.reason;
    }
    facts.tooBig = beyond > 0;
    facts.hex = hex;
    facts.device = settings_.device;
    std::string source;
    ReadWholeFile(sourceFile_, source);  // an unreadable source names no device and clears no watchdog
    facts.source = source;
    facts.output = AsciiLines(runner_.Log().Text());
    return ReportFirmware(facts);
}

void BuildsAndTools::AfterBuild(const RunResult& result) {
    // A .obj that could not become the .hex leaves an old .hex or none: no build to go on from.
    BuildOutcome outcome =
        OutcomeOf(result, listing_, plan_.failure, runner_.Log().Marks(), !renameFailure_.empty(), absentProduct_);
    outcome.summarised = summarised_;
    if (!outcome.failed && !outcome.stopped && !outcome.listing) {
        // A damaged product fails the build; one beyond its device is kept but goes to no tool.
        outcome.failed = firmware_.failed;
        outcome.toolHeld = !firmware_.toolMayRun;
        outcome.firmwareText = firmware_.summary;
    }
    if (onBuildEnded) onBuildEnded(outcome);
    if (!outcome.failed && !outcome.stopped && !outcome.listing && !outcome.toolHeld && onBuildSucceeded)
        onBuildSucceeded();
}
