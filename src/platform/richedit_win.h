#pragma once
// The output pane: a read-only rich-edit control (msftedit). Character positions are those of
// the control (UTF-16 units, one per paragraph break).
#include <string>
#include <string_view>
#include <vector>

#include "platform/control_win.h"
#include "platform/desktop.h"
#include "platform/encoding.h"
#include "platform/rtf_writer.h"

// Streams bytes (SF_TEXT, SF_UNICODE or SF_RTF) into any rich-edit control: the pane's, and
// the benchmark's bare one, whose floor must stream as the pane does to compare with it.
// True when the control took the whole stream.
bool StreamIntoRichEdit(HWND edit, const std::string& bytes, UINT format);

class RichEdit : public Control {
public:
    struct CreateArgs {
        Control* parent = nullptr;
        Align align = Align::None;
    };
    void Create(const CreateArgs& args);

    // Empties the pane. Deleting text in some rich-edit implementations costs the square of the
    // line count, so the control is re-created instead, keeping every setting it had.
    void Clear();
    // The same, and the empty pane painted before the old control, whose freeing takes a
    // while with a long text, is destroyed: the pane is seen empty at once.
    void ClearPaintingFirst();

    // Replaces the whole text with plain text (never read as rich text).
    void SetPlainText(std::wstring_view text);
    void SetPlainText(const std::string& cp932) { SetPlainText(Widen(cp932)); }
    // The same in one pass with the ranges (ascending) underlined and the pane's own font
    // otherwise. Positions are the pane's: one for each line break, CR LF included.
    void SetPlainText(std::wstring_view text, const std::vector<UnderlinedRange>& underlined);
    bool LoadRtf(const std::string& rtfBytes);
    // Adds text[from, to) at the end, the selection kept: as plain text, or in the pane's own
    // font with the ranges (positions from `from`, as SetPlainText counts them) underlined. A
    // CR LF split at from counts once. The end stays in view when it was in view; a pane
    // scrolled up stays where it is.
    void AppendText(std::wstring_view text, std::size_t from, std::size_t to,
                    const std::vector<UnderlinedRange>& underlined = {});

    long TextLength() const;
    long LineIndex(int line) const;
    int LineFromChar(long pos) const;
    std::string LineText(int line) const;

    void GetSel(long& start, long& end) const;
    void SetSel(long start, long end);
    // Scrolls to the left edge, where every line starts; the vertical position stays.
    void ScrollToLineStarts();
    void ScrollCaret();
    void ScrollToTop();
    void SelectAll();
    void CopyToClipboard();
    // First occurrence wholly inside [start, start + length), or -1.
    long Find(const std::string& cp932, long start, long length, bool wholeWord, bool matchCase) const;

    COLORREF BackColor() const { return back_; }
    void SetBackColor(COLORREF color);
    // The pane's own font: what text added later receives.
    const FontChoice& PaneFont() const { return font_; }
    void SetPaneFont(const FontChoice& font);
    // Gives every character of the text this font (all attributes), redraw suspended; the
    // caret then goes to the start and no selection remains.
    void FormatAllText(const FontChoice& font);

    std::function<void(POINT screenPt)> onContextMenu;
    std::function<void()> onDoubleClick;

protected:
    bool HandleOwn(TMessage& m) override;
    // The pane's font is its own (SetPaneFont), never the form's.
    bool InheritsParentFont() const override { return false; }

private:
    void ApplySettings();
    // Puts an empty control in this one's place and returns the old one, hidden.
    HWND ReplaceWithEmptyControl();
    bool StreamIn(const std::string& bytes, UINT format);
    // text as rich text in the pane's own font, the ranges underlined.
    std::string DefaultFormatRtf(std::wstring_view text, const std::vector<UnderlinedRange>& underlined) const;
    COLORREF back_ = RGB(255, 255, 255);
    FontChoice font_;
    bool fontSet_ = false;
};
