#include "output/output_pane_win.h"

#include <algorithm>

#include "output/find_rules.h"
#include "output/help_text.h"
#include "output/line_search.h"
#include "output/pane_lines.h"
#include "platform/app_error.h"
#include "platform/encoding.h"
#include "platform/file_io.h"

namespace {

// A stored colour may be a system colour of the old form framework (0x80000000 + index).
COLORREF ToColorRef(uint32_t value) {
    if ((value & 0xFF000000u) == 0x80000000u) return GetSysColor(static_cast<int>(value & 0xFFu));
    return static_cast<COLORREF>(value & 0x00FFFFFFu);
}

}  // namespace

OutputPane::OutputPane(Desktop& desktop, Settings& settings, std::string helpFile)
    : desktop_(desktop), settings_(settings), helpFile_(std::move(helpFile)) {}

void OutputPane::Create(Form& form) {
    form_ = &form;
    pane.Create(&form, Align::Client);
    pane.SetMaxLength(1073741823);
    pane.onContextMenu = [this](POINT pt) { popup_.Track(*form_, pt); };
    pane.onDoubleClick = [this] {
        if (onDoubleClick) onDoubleClick();
    };
    popup_.AddItem(form, "検索 (&F)", [this] { OnFind(); });
    popup_.AddItem(form, "コピー (&C)", [this] { OnCopy(); });
    popup_.AddItem(form, "すべて選択 (&A)", [this] { OnSelectAll(); });
    popup_.AddSeparator();
    popup_.AddItem(form, "次のエラー (F4)", [this] {
        if (onStepToError) onStepToError(true);
    });
    popup_.AddItem(form, "前のエラー (Shift+F4)", [this] {
        if (onStepToError) onStepToError(false);
    });
    findDialog.onFindNext = [this](const FindRequest& request) { FindNext(request); };
}

void OutputPane::ApplySettings() {
    // What the window shows is what is written back at close.
    settings_.paneBackColor = ToColorRef(settings_.paneBackColor);
    settings_.paneFont.color = ToColorRef(settings_.paneFont.color);
    pane.SetBackColor(settings_.paneBackColor);
    pane.SetPaneFont(settings_.paneFont);
}

void OutputPane::OnFind() { findDialog.Show(*form_); }

void OutputPane::FindNext(const FindRequest& request) {
    const SearchForward search = [&](long start, long length) {
        return pane.Find(request.text, start, length, request.wholeWord, request.matchCase);
    };
    long selStart = 0, selEnd = 0;
    pane.GetSel(selStart, selEnd);
    const long hit = request.down ? FindDownward(selStart, selEnd - selStart, pane.TextLength(), search)
                                  : FindUpward(selStart, search);
    if (hit < 0) return;
    pane.SetSel(hit, hit + static_cast<long>(Widen(request.text).size()));
    pane.ScrollCaret();
}

void OutputPane::OnCopy() { pane.CopyToClipboard(); }

void OutputPane::OnSelectAll() { pane.SelectAll(); }

void OutputPane::OnShowHelp() {
    pane.Clear();
    if (onTextReplaced) onTextReplaced();
    if (FileExists(helpFile_)) {
        std::string bytes;
        if (!ReadWholeFile(helpFile_, bytes)) throw AppError(helpFile_ + " を読み込めません");
        if (bytes.rfind("{\\rtf", 0) == 0) {
            if (!pane.LoadRtf(bytes)) throw AppError(helpFile_ + " の RTF を読み込めません");
        } else {
            pane.SetPlainText(bytes);
        }
    } else {
        pane.SetPlainText(BuiltinHelpText());
    }
    desktop_.Beep();
}

void OutputPane::OnChooseFont() {
    FontChoice font = pane.PaneFont();
    if (!desktop_.FontDialog(font, FontDialogKind::OutputPane)) return;
    pane.FormatAllText(font);
    pane.SetPaneFont(font);
    settings_.paneFont = font;
}

void OutputPane::OnChooseBackColor() {
    uint32_t color = pane.BackColor();
    if (!desktop_.ColorDialog(color)) return;
    pane.SetBackColor(color);
    settings_.paneBackColor = color;
}

void OutputPane::AppendLine(const std::string& cp932) { pane.AppendLine(cp932); }

void OutputPane::ShowMarkedText(std::wstring_view text, const std::vector<UnderlinedRange>& underlined,
                                std::size_t selected) {
    pane.SetPlainText(text, underlined);
    if (selected < underlined.size()) {
        SelectLine(underlined[selected].start, underlined[selected].length);
    } else {
        const long end = pane.TextLength();
        pane.SetSel(end, end);
        pane.ScrollCaret();
    }
}

void OutputPane::Clear() {
    pane.ClearPaintingFirst();
    if (onTextReplaced) onTextReplaced();
}

std::string OutputPane::LineAtSelectionStart() const {
    long selStart = 0, selEnd = 0;
    pane.GetSel(selStart, selEnd);
    return pane.LineText(pane.LineFromChar(selStart));
}

int OutputPane::LineOfSelectionStart() const {
    long selStart = 0, selEnd = 0;
    pane.GetSel(selStart, selEnd);
    return pane.LineFromChar(selStart);
}

void OutputPane::SelectLine(long start, long length) {
    // The caret at the line's start, the selection's other end at its end: scrolled to the
    // caret, a line wider than the pane shows its beginning, where the file name is.
    pane.SetSelCaretAtStart(start, start + length);
    pane.ScrollCaret();
}

std::optional<std::string> OutputPane::SelectWrappedLine(bool forward,
                                                         const std::function<bool(const std::string&)>& wanted) {
    // One read of the whole text: asking the control line by line is slow on long outputs.
    const std::wstring text = pane.TextW();
    const std::vector<PaneLine> lines =
        SplitPaneLines(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
    std::vector<long> starts;  // in the pane's positions: one for each line break
    long panePos = 0;
    for (const PaneLine& l : lines) {
        starts.push_back(panePos);
        panePos += static_cast<long>(l.length) + 1;
    }
    long selStart = 0, selEnd = 0;
    pane.GetSel(selStart, selEnd);
    const int caretLine =
        static_cast<int>(std::upper_bound(starts.begin(), starts.end(), selStart) - starts.begin()) - 1;
    const auto lineText = [&](int i) {
        const PaneLine& l = lines[static_cast<std::size_t>(i)];
        return Narrow(text.data() + l.start, static_cast<int>(l.length));
    };
    const int found = FindWrappedLine(static_cast<int>(lines.size()), caretLine, forward,
                                      [&](int i) { return wanted(lineText(i)); });
    if (found < 0) return std::nullopt;
    const long start = starts[static_cast<std::size_t>(found)];
    pane.SetSel(start, start + static_cast<long>(lines[static_cast<std::size_t>(found)].length));
    pane.ScrollCaret();
    return lineText(found);
}
