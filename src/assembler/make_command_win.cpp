#include "assembler/make_command_win.h"

#include <algorithm>
#include <string_view>

#include "assembler/command_line.h"
#include "assembler/error_line.h"
#include "assembler/progress_text.h"
#include "output/pane_lines.h"
#include "platform/application_win.h"
#include "platform/capture.h"
#include "platform/encoding.h"
#include "platform/file_io.h"
#include "platform/folder_search_win.h"
#include "platform/font_faces.h"
#include "platform/hidden_process_win.h"
#include "platform/paths.h"

namespace {

constexpr uint32_t kCaptureBufferSize = 2097152;  // 2 MiB
constexpr DWORD kProgressInterval = 100;          // ms between two progress texts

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
    if (!CheckAssembler()) return;
    if (project_.sources.Empty()) {
        desktop_.Notice("コンパイルするファイルを設定してください");
        return;
    }
    output_.BeginOutput();

    const bool listing = listingRadio.Checked();
    // A project file may list several sources; only the first is built.
    const std::string& source = project_.sources[0];
    DeleteFileIfPresent(ChangeFileExt(source, ".obj"));
    DeleteFileIfPresent(ChangeFileExt(source, ".hex"));
    const std::string commandLine = BuildAssemblerCommandLine(settings_.assemblerPath, source, listing);
    const std::string captured = RunAssemblerStep(commandLine, project_.folder, true);
    // One conversion and one replacement of the whole text: adding output piecewise is what
    // makes a rich-edit pane slow. Output to be marked goes in with its marks.
    const std::wstring text = output_.Text() + Widen(CapturedText(captured.c_str()));
    if (listing) output_.ShowPlainText(text);

    if (settings_.renameObjToHex) RenameFileIfPresent(ChangeFileExt(source, ".obj"), ChangeFileExt(source, ".hex"));
    if (!listing) ShowWithErrorLinesMarked(text);
    output_.FinishOutput();
    desktop_.Beep();
}

std::string MakeCommand::RunAssemblerStep(const std::string& commandLine, const std::string& folder, bool firstStep) {
    ProcessMessages(window_->Handle());
    if (!firstStep) output_.AppendLine("");
    if (settings_.echoAssemblerCommand) output_.AppendLine(commandLine);
    showStatus_("コンパイル中．．．");
    std::string captured = RunHiddenCaptured(commandLine, folder, kCaptureBufferSize);
    showStatus_("");
    return captured;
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
