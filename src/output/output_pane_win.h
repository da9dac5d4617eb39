#pragma once
// The output pane on the right: the assembler's output (or the help), its popup menu with
// find, copy and select all, and its look (font and background).
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop.h"
#include "platform/find_dialog_win.h"
#include "platform/menu_win.h"
#include "platform/richedit_win.h"
#include "settings/settings.h"

class OutputPane {
public:
    // helpFile: the help text that, when it exists, is shown instead of the built-in one.
    // The pane reads its look from settings; the window stores what the user chooses.
    OutputPane(Desktop& desktop, const Settings& settings, std::string helpFile);

    void Create(Form& form);
    // The look that the settings give.
    void ApplySettings();
    // The system's colours changed: stored system colours are shown anew.
    void OnSystemColorsChanged();

    void OnFind();
    void FindNext(const FindRequest& request);
    void OnCopy();
    void OnSelectAll();
    void OnShowHelp();
    // The font and background dialogs: the pane shows the choice at once and hands it back
    // for the settings (a system colour left as the dialog showed it stays that system
    // colour); nothing when the dialog was cancelled.
    std::optional<FontChoice> ChooseFont();
    std::optional<uint32_t> ChooseBackColor();

    // Adds text[from, to) at the end while output comes in (see RichEdit::AppendText).
    void AppendText(std::wstring_view text, std::size_t from, std::size_t to,
                    const std::vector<UnderlinedRange>& underlined = {}) {
        pane.AppendText(text, from, to, underlined);
    }
    // The whole text, the ranges (ascending, in the pane's positions) underlined; the range
    // at index selected (see SelectLine), or the caret at the end when there is none such.
    void ShowMarkedText(std::wstring_view text, const std::vector<UnderlinedRange>& underlined, std::size_t selected);
    void ShowPlainText(std::wstring_view text) { pane.SetPlainText(text); }
    void Focus() { pane.SetFocus(); }
    int Width() const { return pane.Width(); }
    // The pane is empty and painted at once; then the previous text is freed.
    void Clear();
    // The pane's text was emptied or replaced by something else than what was last shown
    // into it (a new build, the help): what was known of its lines is no longer true.
    std::function<void()> onTextReplaced;

    // Where the selection starts, in the pane's positions.
    long SelectionStart() const;
    // The number of the line that holds it, from 0, as the control counts lines.
    int LineOfSelectionStart() const;
    // The text of a line of the pane (code page 932), without its line break.
    std::string LineText(int line) const { return pane.LineText(line); }
    // Selects a line whole (its start and length in the pane's positions) and scrolls it
    // into view.
    void SelectLine(long start, long length);
    // The same, scrolled into view from the top as after a fill of the whole text.
    void SelectLineFromTop(long start, long length);
    // The caret at the end of the text, in view.
    void PutCaretAtEnd() { SelectLine(pane.TextLength(), 0); }
    // Double-click in the pane, before the pane selects the word under the mouse.
    std::function<void()> onDoubleClick;

    // The popup menu's next and previous error commands.
    std::function<void(bool forward)> onStepToError;

    RichEdit pane;
    // Find, copy, select all and the steps to the errors, on a right click in the pane.
    Menu popup{Menu::Popup};
    FindDialog findDialog;

private:
    Desktop& desktop_;
    const Settings& settings_;
    std::string helpFile_;
    Form* form_ = nullptr;
};
