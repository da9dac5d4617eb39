#include "platform/richedit_win.h"

#include <commdlg.h>
#include <richedit.h>
#include <windowsx.h>

#include <cstdio>
#include <cstring>

#include "platform/application_win.h"
#include "platform/system_library_win.h"

namespace {

struct StreamSource {
    const char* data;
    size_t size;
    size_t pos;
};

DWORD CALLBACK ReadStream(DWORD_PTR cookie, LPBYTE buffer, LONG want, LONG* got) {
    auto* s = reinterpret_cast<StreamSource*>(cookie);
    size_t n = std::min(static_cast<size_t>(want), s->size - s->pos);
    std::memcpy(buffer, s->data + s->pos, n);
    s->pos += n;
    *got = static_cast<LONG>(n);
    return 0;
}

struct WideSource {
    const wchar_t* text;
    size_t size;
    size_t pos;
};

// Each CR LF goes in as one CR: wine's reader takes a CR LF split between two chunks of the
// stream for two line breaks.
DWORD CALLBACK ReadWideBreaks(DWORD_PTR cookie, LPBYTE buffer, LONG want, LONG* got) {
    auto* s = reinterpret_cast<WideSource*>(cookie);
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    const size_t room = static_cast<size_t>(want) / sizeof(wchar_t);
    size_t n = 0;
    while (n < room && s->pos < s->size) {
        const wchar_t c = s->text[s->pos++];
        if (c == L'\n' && s->pos >= 2 && s->text[s->pos - 2] == L'\r') continue;
        out[n++] = c;
    }
    *got = static_cast<LONG>(n * sizeof(wchar_t));
    return 0;
}

// The control's default character format as the RTF writer states it.
RtfFormat ToRtfFormat(const CHARFORMAT2W& cf) {
    RtfFormat format;
    format.face = Narrow(cf.szFaceName);
    format.charset = cf.bCharSet;
    format.pitch = cf.bPitchAndFamily & 3;
    format.halfPoints = cf.yHeight / 10;
    if (!(cf.dwEffects & CFE_AUTOCOLOR)) format.color = cf.crTextColor;
    format.bold = cf.dwEffects & CFE_BOLD;
    format.italic = cf.dwEffects & CFE_ITALIC;
    format.strikeOut = cf.dwEffects & CFE_STRIKEOUT;
    format.underline = cf.dwEffects & CFE_UNDERLINE;
    return format;
}

CHARFORMAT2W ToCharFormat(const FontChoice& f) {
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_COLOR | CFM_FACE | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE;
    cf.dwEffects = (f.bold ? CFE_BOLD : 0) | (f.italic ? CFE_ITALIC : 0) | (f.underline ? CFE_UNDERLINE : 0) |
                   (f.strikeOut ? CFE_STRIKEOUT : 0);
    cf.yHeight = f.sizePoints * 20;
    cf.crTextColor = f.color;
    cf.bCharSet = static_cast<BYTE>(f.charset);
    cf.bPitchAndFamily = static_cast<BYTE>(f.pitch);
    std::wstring face = Widen(f.face);
    wcsncpy(cf.szFaceName, face.c_str(), LF_FACESIZE - 1);
    return cf;
}

// As much text as the control holds at all: its own limit of 32,767 characters is far less
// than a build's output.
constexpr LPARAM kMostText = 0x3FFFFFFF;

// ES_AUTOHSCROLL keeps a rich edit from wrapping: a line wider than the pane stays one line
// and is scrolled to, so the control's lines are the text's lines (a vertical tab aside).
constexpr DWORD kPaneStyle = WS_VISIBLE | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL | ES_MULTILINE | ES_AUTOHSCROLL |
                             ES_AUTOVSCROLL | ES_NOHIDESEL | ES_WANTRETURN | ES_DISABLENOSCROLL;
}  // namespace

void RichEdit::Create(const CreateArgs& args) {
    static HMODULE lib = LoadSystemLibrary(L"msftedit.dll");
    (void)lib;
    CreateHandle(args.parent, MSFTEDIT_CLASS, kPaneStyle, WS_EX_CLIENTEDGE, "", args.align, {});
    ApplySettings();
}

void RichEdit::ApplySettings() {
    SendMessageW(hwnd_, EM_SETTEXTMODE, TM_RICHTEXT | TM_MULTILEVELUNDO | TM_MULTICODEPAGE, 0);
    // Undo records for a build's text and its formatting are never used and cost time.
    SendMessageW(hwnd_, EM_SETUNDOLIMIT, 0, 0);
    SendMessageW(hwnd_, EM_EXLIMITTEXT, 0, kMostText);
    SendMessageW(hwnd_, EM_SETREADONLY, TRUE, 0);
    SendMessageW(hwnd_, EM_SETBKGNDCOLOR, 0, back_);
    if (fontSet_) {
        CHARFORMAT2W cf = ToCharFormat(font_);
        SendMessageW(hwnd_, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    }
}

void RichEdit::Clear() {
    if (HWND old = ReplaceWithEmptyControl()) DestroyWindow(old);
}

void RichEdit::ClearPaintingFirst() {
    HWND old = ReplaceWithEmptyControl();
    Invalidate();
    Update();
    if (old) DestroyWindow(old);
}

HWND RichEdit::ReplaceWithEmptyControl() {
    if (TextLength() == 0) return nullptr;
    bool hadFocus = Focused();
    HWND old = DetachHandle();
    CreateWindowHandle(MSFTEDIT_CLASS, kPaneStyle, WS_EX_CLIENTEDGE, "");
    ApplySettings();
    // The new window takes the old one's place in the tab order.
    SetWindowPos(hwnd_, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(old, SW_HIDE);
    if (hadFocus) ::SetFocus(hwnd_);
    return old;
}

bool StreamIntoRichEdit(HWND edit, const std::string& bytes, UINT format) {
    StreamSource src{bytes.data(), bytes.size(), 0};
    EDITSTREAM es{};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&src);
    es.pfnCallback = ReadStream;
    const LRESULT taken = SendMessageW(edit, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&es));
    // A reader that gives up reports it in dwError, or takes nothing from a non-empty stream.
    return es.dwError == 0 && (taken > 0 || bytes.empty());
}

bool RichEdit::StreamIn(const std::string& bytes, UINT format) { return StreamIntoRichEdit(hwnd_, bytes, format); }

void RichEdit::SetPlainText(std::wstring_view text) {
    // Streamed as Unicode plain text, so that output beginning with "{\rtf" stays text, and
    // straight from the text: a copy of a long output costs as much as a tenth of the fill.
    WideSource src{text.data(), text.size(), 0};
    EDITSTREAM es{};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&src);
    es.pfnCallback = ReadWideBreaks;
    SendMessageW(hwnd_, EM_STREAMIN, SF_TEXT | SF_UNICODE, reinterpret_cast<LPARAM>(&es));
}

void RichEdit::SetPlainText(std::wstring_view text, const std::vector<UnderlinedRange>& underlined) {
    if (underlined.empty()) {
        SetPlainText(text);
        return;
    }
    // Formatting many ranges after the text is in costs the square of the text's size in
    // wine's rich edit (each message looks its positions up from the start), so the text goes
    // in once as rich text that carries the underlines.
    StreamIn(DefaultFormatRtf(text, underlined), SF_RTF);
}

std::string RichEdit::DefaultFormatRtf(std::wstring_view text, const std::vector<UnderlinedRange>& underlined) const {
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof(cf);
    SendMessageW(hwnd_, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    return UnderlinedRtf(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()),
                         ToRtfFormat(cf), underlined);
}

bool RichEdit::LoadRtf(const std::string& rtfBytes) {
    if (StreamIn(rtfBytes, SF_RTF)) return true;
    Clear();  // no half-read document is left in the pane
    return false;
}

void RichEdit::AppendText(std::wstring_view text, std::size_t from, std::size_t to,
                          const std::vector<UnderlinedRange>& underlined) {
    // The LF of a CR LF whose CR went in before is part of that line break.
    if (from > 0 && from < to && text[from] == L'\n' && text[from - 1] == L'\r') ++from;
    if (from >= to) return;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(hwnd_, SB_VERT, &si);
    // A pane whose text fits has no page yet.
    const bool endInView = si.nPage == 0 || si.nPos + static_cast<int>(si.nPage) > si.nMax;
    long selStart = 0, selEnd = 0;
    GetSel(selStart, selEnd);
    const int firstVisible = static_cast<int>(SendMessageW(hwnd_, EM_GETFIRSTVISIBLELINE, 0, 0));
    const long end = TextLength();
    const bool caretAtEnd = selStart == end && selEnd == end;

    SetSel(end, end);
    if (underlined.empty()) {
        WideSource src{text.data(), to, from};
        EDITSTREAM es{};
        es.dwCookie = reinterpret_cast<DWORD_PTR>(&src);
        es.pfnCallback = ReadWideBreaks;
        SendMessageW(hwnd_, EM_STREAMIN, SF_TEXT | SF_UNICODE | SFF_SELECTION, reinterpret_cast<LPARAM>(&es));
    } else {
        std::string rtf = DefaultFormatRtf(text.substr(from, to - from), underlined);
        // Read into a selection, the last paragraph mark stays a line break of the text: the
        // one that keeps a whole document's empty last line would add a line here.
        const std::string extraBreak = "\\par}";
        const bool endsInBreak = text[to - 1] == L'\r' || text[to - 1] == L'\n';
        if (endsInBreak && rtf.size() >= extraBreak.size() &&
            rtf.compare(rtf.size() - extraBreak.size(), extraBreak.size(), extraBreak) == 0)
            rtf.replace(rtf.size() - extraBreak.size(), extraBreak.size(), "}");
        StreamIn(rtf, SF_RTF | SFF_SELECTION);
    }
    if (caretAtEnd) {
        const long newEnd = TextLength();
        SetSel(newEnd, newEnd);
    } else {
        SetSel(selStart, selEnd);
    }
    if (endInView) {
        if (caretAtEnd) {
            ScrollCaret();
        } else {
            SendMessageW(hwnd_, WM_VSCROLL, SB_BOTTOM, 0);
        }
        return;
    }
    // Setting the selection may scroll: the view goes back where the user left it.
    const int nowVisible = static_cast<int>(SendMessageW(hwnd_, EM_GETFIRSTVISIBLELINE, 0, 0));
    if (nowVisible != firstVisible) SendMessageW(hwnd_, EM_LINESCROLL, 0, firstVisible - nowVisible);
}

// A rich edit paragraph ends in a lone CR whatever break came in: each line break counts one
// position, which is why the pane's positions count a CR LF once.
long RichEdit::TextLength() const {
    GETTEXTLENGTHEX gl{GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<long>(SendMessageW(hwnd_, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&gl), 0));
}

long RichEdit::LineIndex(int line) const {
    return static_cast<long>(SendMessageW(hwnd_, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
}

int RichEdit::LineFromChar(long pos) const {
    return static_cast<int>(SendMessageW(hwnd_, EM_EXLINEFROMCHAR, 0, pos));
}

std::string RichEdit::LineText(int line) const {
    long start = LineIndex(line);
    if (start < 0) return {};
    long len = static_cast<long>(SendMessageW(hwnd_, EM_LINELENGTH, static_cast<WPARAM>(start), 0));
    if (len <= 0) return {};
    std::wstring buf(static_cast<size_t>(len) + 2, L'\0');
    // A text range rather than EM_GETLINE, whose buffer size is limited to one 16-bit word.
    TEXTRANGEW tr{{start, start + len}, buf.data()};
    LRESULT got = SendMessageW(hwnd_, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&tr));
    buf.resize(static_cast<size_t>(std::max<LRESULT>(got, 0)));
    while (!buf.empty() && (buf.back() == L'\r' || buf.back() == L'\n')) buf.pop_back();
    return Narrow(buf);
}

void RichEdit::GetSel(long& start, long& end) const {
    CHARRANGE cr{};
    SendMessageW(hwnd_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
    start = cr.cpMin;
    end = cr.cpMax;
}

void RichEdit::SetSel(long start, long end) {
    CHARRANGE cr{start, end};
    SendMessageW(hwnd_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr));
}

void RichEdit::ScrollToLineStarts() {
    POINT at{};
    SendMessageW(hwnd_, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&at));
    if (at.x == 0) return;
    at.x = 0;
    SendMessageW(hwnd_, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&at));
}

void RichEdit::ScrollCaret() {
    SendMessageW(hwnd_, EM_SCROLLCARET, 0, 0);
    // Wine's EM_SCROLLCARET can stop with the caret's line a line or two below the view:
    // scrolled on, a line at a time, until that line is seen whole.
    long selStart = 0, caret = 0;
    GetSel(selStart, caret);
    const int line = LineFromChar(caret);
    if (line == 0) return;
    RECT client{};
    GetClientRect(hwnd_, &client);
    const auto top = [this](int l) {
        POINTL at{};
        SendMessageW(hwnd_, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), LineIndex(l));
        return at.y;
    };
    for (int scrolled = 0; scrolled < 3; ++scrolled) {
        const LONG y = top(line);
        const LONG height = y - top(line - 1);
        if (height <= 0 || y + height <= client.bottom) return;
        SendMessageW(hwnd_, EM_LINESCROLL, 0, 1);
    }
}

void RichEdit::ScrollToTop() {
    POINT top{};
    SendMessageW(hwnd_, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&top));
}

void RichEdit::SelectAll() { SetSel(0, -1); }

void RichEdit::CopyToClipboard() { SendMessageW(hwnd_, WM_COPY, 0, 0); }

long RichEdit::Find(const std::string& cp932, long start, long length, bool wholeWord, bool matchCase) const {
    std::wstring what = Widen(cp932);
    FINDTEXTEXW ft{};
    ft.chrg.cpMin = start;
    ft.chrg.cpMax = start + length;
    ft.lpstrText = what.c_str();
    WPARAM flags = FR_DOWN | (wholeWord ? FR_WHOLEWORD : 0) | (matchCase ? FR_MATCHCASE : 0);
    LRESULT r = SendMessageW(hwnd_, EM_FINDTEXTEXW, flags, reinterpret_cast<LPARAM>(&ft));
    if (r < 0) return -1;
    // Only an occurrence that lies wholly inside the range counts.
    if (ft.chrgText.cpMax > start + length) return -1;
    return static_cast<long>(r);
}

void RichEdit::SetBackColor(COLORREF color) {
    back_ = color;
    SendMessageW(hwnd_, EM_SETBKGNDCOLOR, 0, color);
}

void RichEdit::SetPaneFont(const FontChoice& font) {
    font_ = font;
    fontSet_ = true;
    CHARFORMAT2W cf = ToCharFormat(font);
    SendMessageW(hwnd_, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
}

void RichEdit::FormatAllText(const FontChoice& font) {
    {
        const HeldPainting held(*this);
        SelectAll();
        CHARFORMAT2W cf = ToCharFormat(font);
        SendMessageW(hwnd_, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
        SetSel(0, 0);
    }
    ScrollCaret();
}

bool RichEdit::HandleOwn(TMessage& m) {
    if (m.Msg == WM_LBUTTONDBLCLK && onDoubleClick) {
        // The handler sees the selection of the first click; the pane still gets its double
        // click (selecting a word) when the handler fails.
        try {
            onDoubleClick();
        } catch (const std::exception& e) {
            ReportEventError(e);
        }
        return false;
    }
    if (m.Msg == WM_CONTEXTMENU && onContextMenu) {
        POINT pt{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
        if (pt.x == -1 && pt.y == -1) {  // from the keyboard: at the caret
            GetCaretPos(&pt);
            ClientToScreen(hwnd_, &pt);
        }
        onContextMenu(pt);
        return true;
    }
    return false;
}
