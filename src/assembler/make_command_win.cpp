#include "assembler/make_command_win.h"

#include <algorithm>
#include <string_view>

#include "assembler/command_line.h"
#include "assembler/error_line.h"
#include "assembler/progress_text.h"
#include "output/pane_lines.h"
#include "platform/capture.h"
#include "platform/encoding.h"
#include "platform/file_io.h"
#include "platform/folder_search_win.h"
#include "platform/font_faces.h"
#include "platform/paths.h"

namespace {

constexpr uint32_t kCaptureBufferSize = 2097152;  // 2 MiB
constexpr DWORD kProgressInterval = 100;          // ms between two progress texts
const UINT kStepEndedMessage = RegisterWindowMessageW(L"QuelmarAssemblerStepEnded");

}  // namespace

MakeCommand::MakeCommand(Desktop& desktop, const Settings& settings, const Project& project, OutputPane& output,
                         std::function<void(const std::string&)> showStatus)
    : desktop_(desktop), settings_(settings), project_(project), output_(output), showStatus_(std::move(showStatus)) {}

void MakeCommand::Create(Control& column, Form& window) {
    window_ = &window;
    panel.Create(&column, Align::Top, 0, 0, 131, 88, Panel::Lowered, Panel::Lowered);
    makeButton.Create(&panel, "メイク", 3, 2, 126, 20);
    makeButton.onClick = [this] { OnMake(); };
    optionsGroup.Create(&panel, "QUELMAR オプション", 3, 28, 127, 49);
    groupFont_ = std::make_unique<ScaledFont>(kFixedGothic, -12);
    optionsGroup.SetFont(*groupFont_);
    objectRadio.Create(&optionsGroup, "オブジェクトの作成", 8, 14, 117, 17, true);
    listingRadio.Create(&optionsGroup, "リストの作成", 8, 30, 117, 17, false);
    objectRadio.SetChecked(true);
    window.AddMessageHandler(kStepEndedMessage, [this](WPARAM run, LPARAM) -> LRESULT {
        // The message of a run that was stopped meanwhile may still arrive.
        if (Busy() && run == process_.RunNumber()) EndStep(false);
        return 0;
    });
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
    // The products lie where the assembler, working in the project folder, puts them, wherever
    // the file dialogs have moved the current folder.
    sourceFile_ = PathInFolder(project_.folder, source);
    DeleteFileIfPresent(ChangeFileExt(sourceFile_, ".obj"));
    DeleteFileIfPresent(ChangeFileExt(sourceFile_, ".hex"));
    const std::string commandLine = BuildAssemblerCommandLine(settings_.assemblerPath, source, listing_);
    RunAssemblerStep(commandLine, project_.folder, true,
                     [this](const std::string& captured, bool stopped) { FinishBuild(captured, stopped); });
}

void MakeCommand::RunAssemblerStep(const std::string& commandLine, const std::string& folder, bool firstStep,
                                   StepEnded ended) {
    if (!firstStep) output_.AppendLine("");
    if (settings_.echoAssemblerCommand) output_.AppendLine(commandLine);
    showStatus_("コンパイル中．．．");
    stepEnded_ = std::move(ended);
    if (!process_.Start(commandLine, folder, kCaptureBufferSize, window_->Handle(), kStepEndedMessage)) {
        EndStep(false);  // nothing started: no output
        return;
    }
    SetBusy(true);
}

void MakeCommand::Stop() {
    if (!Busy()) return;
    process_.Stop();
    EndStep(true);
}

bool MakeCommand::OnKey(const KeyEvent& key) {
    if (key.virtualKey != VK_ESCAPE || key.shift || key.control || !Busy()) return false;
    Stop();
    return true;
}

void MakeCommand::EndStep(bool stopped) {
    const bool wasBusy = Busy();
    const std::string captured = process_.Finish();
    showStatus_("");
    if (wasBusy) SetBusy(false);
    const StepEnded ended = std::move(stepEnded_);
    stepEnded_ = nullptr;
    if (ended) ended(captured, stopped);
}

void MakeCommand::SetBusy(bool busy) {
    makeButton.SetText(busy ? "中止" : "メイク");
    objectRadio.SetEnabled(!busy);
    listingRadio.SetEnabled(!busy);
    if (onBusyChanged) onBusyChanged(busy);
}

void MakeCommand::FinishBuild(const std::string& captured, bool stopped) {
    // One conversion and one replacement of the whole text: adding output piecewise is what
    // makes a rich-edit pane slow. Output to be marked goes in with its marks.
    std::wstring text = output_.Text();
    AppendWidened(text, CapturedText(captured));
    if (stopped) {
        if (!text.empty() && text.back() != L'\r' && text.back() != L'\n') text += L"\r\n";
        text += Widen("中止しました");
    }
    if (listing_) output_.ShowPlainText(text);

    if (!stopped && settings_.renameObjToHex)
        RenameFileIfPresent(ChangeFileExt(sourceFile_, ".obj"), ChangeFileExt(sourceFile_, ".hex"));
    if (!listing_) ShowWithErrorLinesMarked(text);
    output_.Focus();
    // A build the user stopped needs no call for attention.
    if (!stopped) desktop_.Beep();
}

void MakeCommand::ShowWithErrorLinesMarked(const std::wstring& text) {
    // The lines are examined in memory, split as the pane will split them: asking the control
    // for each line, and underlining each one afterwards, costs far more than the build on
    // long outputs.
    const std::vector<PaneLine> lines =
        SplitPaneLines(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
    std::vector<std::pair<long, long>> ranges;
    std::string cp932;
    std::string fileName;
    long panePos = 0;  // the pane keeps one position for each line break, CR LF included
    DWORD lastProgress = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DWORD now = GetTickCount();
        if (i == 0 || now - lastProgress >= kProgressInterval) {
            showStatus_(ProgressText(static_cast<int>(i + 1)));
            lastProgress = now;
        }
        const PaneLine& l = lines[i];
        const std::wstring_view line(text.data() + l.start, l.length);
        // Recognition needs a colon, and a colon is never part of a double-byte character.
        if (line.find(L':') != std::wstring_view::npos) {
            cp932 = Narrow(line.data(), static_cast<int>(line.size()));
            if (ParseErrorLine(cp932, fileName) != -1) ranges.emplace_back(panePos, static_cast<long>(l.length));
        }
        panePos += static_cast<long>(l.length) + 1;
    }
    output_.ShowMarkedText(text, ranges);
    showStatus_("");
    output_.Focus();
}
