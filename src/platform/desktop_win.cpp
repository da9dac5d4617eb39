#include "platform/desktop_win.h"

#include <commdlg.h>

#include <vector>

#include "platform/application_win.h"
#include "platform/common_dialogs_win.h"
#include "platform/encoding.h"
#include "platform/modal_win.h"
#include "platform/shell_entries_win.h"
#include "platform/system_error_win.h"

namespace {

// Follows the chosen file's name in the notice that refuses it.
const char kNameOutsideCodePage932[] = "\r\n\r\nこのファイル名にはシフトJISで表せない文字があるため使えません";

}  // namespace

void Win32Desktop::Notice(const std::string& text) {
    MessageBeep(MB_OK);
    MessageBoxW(WindowInUse(owner_), Widen(text).c_str(), Widen(ApplicationTitle()).c_str(), MB_OK);
}

bool Win32Desktop::Question(const std::string& text, const std::string& caption) {
    return MessageBoxW(WindowInUse(owner_), Widen(text).c_str(), Widen(caption).c_str(), MB_YESNO | MB_ICONINFORMATION) ==
           IDYES;
}

Answer Win32Desktop::QuestionWithCancel(const std::string& text, const std::string& caption) {
    switch (MessageBoxW(WindowInUse(owner_), Widen(text).c_str(), Widen(caption).c_str(), MB_YESNOCANCEL | MB_ICONINFORMATION)) {
        case IDYES: return Answer::Yes;
        case IDNO: return Answer::No;
        default: return Answer::Cancel;
    }
}

void Win32Desktop::ExplainRefusedSessionEnd(const std::string& reason) {
    if (reason.empty()) {
        ShutdownBlockReasonDestroy(owner_);
    } else {
        ShutdownBlockReasonCreate(owner_, Widen(reason).c_str());
    }
}

void Win32Desktop::ErrorBox(const std::string& text) {
    MessageBoxW(WindowInUse(owner_), Widen(text).c_str(), Widen(ApplicationTitle()).c_str(), MB_OK | MB_ICONERROR);
}

void Win32Desktop::Beep() { MessageBeep(MB_OK); }

void Win32Desktop::FlashTaskbarButton() {
    FLASHWINFO flash{sizeof flash, owner_, FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
    FlashWindowEx(&flash);
}

void Win32Desktop::StopFlashingTaskbarButton() {
    FLASHWINFO flash{sizeof flash, owner_, FLASHW_STOP, 0, 0};
    FlashWindowEx(&flash);
}

bool Win32Desktop::FileDialog(FileDialogSetup& setup, std::string& chosen, bool save) {
    // "desc|mask|desc|mask" becomes the double-zero-terminated list the dialog wants.
    std::wstring filter = Widen(setup.filter);
    for (auto& c : filter)
        if (c == L'|') c = L'\0';
    filter.push_back(L'\0');
    filter.push_back(L'\0');
    std::wstring title = Widen(setup.title), dir = Widen(setup.initialDir), ext = Widen(setup.defaultExt);
    std::vector<wchar_t> file(32768, L'\0');
    std::wstring name = Widen(setup.fileName);
    name.copy(file.data(), std::min(name.size(), file.size() - 1));

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = WindowInUse(owner_);
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(setup.filterIndex);
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = dir.empty() ? nullptr : dir.c_str();
    ofn.lpstrTitle = title.c_str();
    ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
    // No OFN_NOCHANGEDIR: the dialog moves the current directory to the chosen file's folder.
    ofn.Flags = OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_EXPLORER;
    BOOL ok = save ? ShowSaveFileDialog(&ofn) : ShowOpenFileDialog(&ofn);
    if (!ok) return false;
    setup.filterIndex = static_cast<int>(ofn.nFilterIndex);
    const std::wstring chosenWide(file.data());
    if (!FitsCodePage932(chosenWide)) {
        // Kept as code page 932 text, the name would come back with '?' in it: a file that
        // does not exist.
        MessageBeep(MB_OK);
        MessageBoxW(WindowInUse(owner_), (chosenWide + Widen(kNameOutsideCodePage932)).c_str(), Widen(ApplicationTitle()).c_str(), MB_OK);
        return false;
    }
    chosen = Narrow(chosenWide);
    return true;
}

bool Win32Desktop::OpenFileDialog(FileDialogSetup& setup, std::string& chosen) {
    return FileDialog(setup, chosen, false);
}

bool Win32Desktop::SaveFileDialog(FileDialogSetup& setup, std::string& chosen) {
    return FileDialog(setup, chosen, true);
}

bool Win32Desktop::FontDialog(FontChoice& font, FontDialogKind kind) {
    int ppi = PixelsPerInch();
    LOGFONTW lf{};
    lf.lfHeight = -MulDiv(font.sizePoints, ppi, 72);
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.italic;
    lf.lfUnderline = font.underline;
    lf.lfStrikeOut = font.strikeOut;
    lf.lfCharSet = static_cast<BYTE>(font.charset);
    lf.lfPitchAndFamily = static_cast<BYTE>(font.pitch);
    std::wstring face = Widen(font.face);
    wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);

    CHOOSEFONTW cf{};
    cf.lStructSize = sizeof(cf);
    cf.hwndOwner = WindowInUse(owner_);
    cf.lpLogFont = &lf;
    cf.rgbColors = font.color;
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    if (kind == FontDialogKind::OutputPane) cf.Flags |= CF_EFFECTS | CF_FIXEDPITCHONLY | CF_SCALABLEONLY;
    else cf.Flags |= CF_NOFACESEL;
    if (!ShowFontDialog(&cf)) return false;

    font.face = Narrow(std::wstring(lf.lfFaceName));
    font.sizePoints = cf.iPointSize > 0 ? (cf.iPointSize + 5) / 10 : MulDiv(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight, 72, ppi);
    font.bold = lf.lfWeight >= FW_BOLD;
    font.italic = lf.lfItalic != 0;
    font.underline = lf.lfUnderline != 0;
    font.strikeOut = lf.lfStrikeOut != 0;
    font.charset = lf.lfCharSet;
    font.pitch = lf.lfPitchAndFamily & 0x3;
    font.color = cf.rgbColors;
    return true;
}

bool Win32Desktop::ColorDialog(uint32_t& color) {
    static COLORREF custom[16] = {};
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof(cc);
    cc.hwndOwner = WindowInUse(owner_);
    cc.rgbResult = color;
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT;
    if (!ShowColorDialog(&cc)) return false;
    color = cc.rgbResult;
    return true;
}

std::string Win32Desktop::ShellOpen(const std::string& file, const std::string& parameters,
                                   const std::string& directory, bool ownedByMainWindow) {
    const std::wstring wideFile = Widen(file), wideParameters = Widen(parameters), wideDirectory = Widen(directory);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // The failure is told in the program's own words, with the path it tried.
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.hwnd = ownedByMainWindow ? owner_ : nullptr;
    info.lpVerb = L"open";
    info.lpFile = wideFile.c_str();
    info.lpParameters = wideParameters.c_str();
    info.lpDirectory = wideDirectory.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (shell::ShellExecuteExW(&info)) return {};
    return SystemErrorText(GetLastError());
}

void Win32Desktop::RunModal(const std::function<void()>& show, const std::function<bool()>& isOpen) {
    EnableWindow(owner_, FALSE);
    show();
    while (isOpen()) {
        if (!PumpOneMessage(GetActiveWindow())) break;
    }
    EnableWindow(owner_, TRUE);
    SetActiveWindow(owner_);
}

bool Win32Desktop::LeftShiftDown() { return (GetAsyncKeyState(VK_LSHIFT) & 0x8000) != 0; }

int Win32Desktop::ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int Win32Desktop::ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

int Win32Desktop::WorkAreaWidth() {
    RECT work{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return ScreenWidth();
    return work.right - work.left;
}

int Win32Desktop::WorkAreaHeight() {
    RECT work{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return ScreenHeight();
    return work.bottom - work.top;
}

int Win32Desktop::PixelsPerInch() {
    HDC dc = GetDC(nullptr);
    int ppi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return ppi;
}
