#include "output/output_pane_win.h"

#include <algorithm>

#include "output/find_rules.h"
#include "output/help_text.h"
#include "platform/app_error.h"
#include "platform/encoding.h"
#include "platform/file_io.h"

namespace {

// A stored colour may be a system colour of the old form framework (0x80000000 + index).
bool IsSystemColor(uint32_t value) { return (value & 0xFF000000u) == 0x80000000u; }

COLORREF ToColorRef(uint32_t value) {
    if (IsSystemColor(value)) return GetSysColor(static_cast<int>(value & 0xFFu));
    return static_cast<COLORREF>(value & 0x00FFFFFFu);
}

// What a colour dialog gives back: a system colour left as the dialog showed it stays that
// system colour.
uint32_t ChosenColor(COLORREF chosen, uint32_t stored) { return chosen == ToColorRef(stored) ? stored : chosen; }

}  // namespace

OutputPane::OutputPane(Desktop& desktop, const Settings& settings, std::string helpFile)
    : desktop_(desktop), settings_(settings), helpFile_(std::move(helpFile)) {}

void OutputPane::Create(Form& form) {
    form_ = &form;
    pane.Create({.parent = &form, .align = Align::Client});
    pane.onContextMenu = [this](POINT pt) { popup.Track(*form_, pt); };
    pane.onDoubleClick = [this] {
        if (onDoubleClick) onDoubleClick();
    };
    popup.AddItem(form, "検索 (&F)", [this] { OnFind(); });
    popup.AddItem(form, "コピー (&C)", [this] { OnCopy(); });
    popup.AddItem(form, "すべて選択 (&A)", [this] { OnSelectAll(); });
    popup.AddSeparator();
    popup.AddItem(form, "次のエラー (F4)", [this] {
        if (onStepToError) onStepToError(true);
    });
    popup.AddItem(form, "前のエラー (Shift+F4)", [this] {
        if (onStepToError) onStepToError(false);
    });
    findDialog.onFindNext = [this](const FindRequest& request) { FindNext(request); };
    // Only top-level windows hear of new system colours; the pane is told by its window.
    form.AddMessageHandler(WM_SYSCOLORCHANGE, [this](WPARAM wp, LPARAM lp) -> LRESULT {
        SendMessageW(pane.Handle(), WM_SYSCOLORCHANGE, wp, lp);
        OnSystemColorsChanged();
        return 0;
    });
}

void OutputPane::ApplySettings() {
    // A system colour stays one in the settings and follows the system's changes; the pane
    // gets what it stands for now.
    FontChoice font = settings_.paneFont;
    font.color = ToColorRef(font.color);
    pane.SetBackColor(ToColorRef(settings_.paneBackColor));
    pane.SetPaneFont(font);
}

void OutputPane::OnSystemColorsChanged() {
    if (IsSystemColor(settings_.paneBackColor)) pane.SetBackColor(ToColorRef(settings_.paneBackColor));
    if (IsSystemColor(settings_.paneFont.color)) {
        FontChoice font = pane.PaneFont();
        font.color = ToColorRef(settings_.paneFont.color);
        pane.FormatAllText(font);
        pane.SetPaneFont(font);
    }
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
        // A text that only begins like rich text is shown as the text it is.
        if (bytes.rfind("{\\rtf", 0) != 0 || !pane.LoadRtf(bytes)) pane.SetPlainText(bytes);
    } else {
        pane.SetPlainText(BuiltinHelpText());
    }
    desktop_.Beep();
}

std::optional<FontChoice> OutputPane::ChooseFont() {
    FontChoice font = pane.PaneFont();
    if (!desktop_.FontDialog(font, FontDialogKind::OutputPane)) return std::nullopt;
    pane.FormatAllText(font);
    pane.SetPaneFont(font);
    font.color = ChosenColor(font.color, settings_.paneFont.color);
    return font;
}

std::optional<uint32_t> OutputPane::ChooseBackColor() {
    uint32_t color = pane.BackColor();
    if (!desktop_.ColorDialog(color)) return std::nullopt;
    pane.SetBackColor(color);
    return ChosenColor(color, settings_.paneBackColor);
}

void OutputPane::ShowMarkedText(std::wstring_view text, const std::vector<UnderlinedRange>& underlined,
                                std::size_t selected) {
    // Painted once, with the selection in view: the control paints after each change.
    const HeldPainting held(pane);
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

long OutputPane::SelectionStart() const {
    long selStart = 0, selEnd = 0;
    pane.GetSel(selStart, selEnd);
    return selStart;
}

int OutputPane::LineOfSelectionStart() const { return pane.LineFromChar(SelectionStart()); }

void OutputPane::SelectLineFromTop(long start, long length) {
    const HeldPainting held(pane);
    pane.ScrollToTop();
    SelectLine(start, length);
}

void OutputPane::SelectLine(long start, long length) {
    pane.SetSel(start, start + length);
    pane.ScrollCaret();
    // Scrolled to the caret at its end, a line wider than the pane would hide its beginning,
    // the file name, which the user reads first.
    pane.ScrollToLineStarts();
}

