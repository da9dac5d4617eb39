// The settings file at start-up and close, the settings menu, and the display preferences of
// the output pane and the file lists.
#include <cstdlib>

#include "app/main_form_win.h"
#include "platform/encoding.h"
#include "platform/paths.h"
#include "settings/profile.h"
#include "settings/settings_dialog_win.h"
#include "settings/settings_format.h"

namespace {

// A stored colour may be a system colour of the form framework (0x80000000 + index).
COLORREF ToColorRef(int value) {
    const auto v = static_cast<uint32_t>(value);
    if ((v & 0xFF000000u) == 0x80000000u) return GetSysColor(static_cast<int>(v & 0xFFu));
    return static_cast<COLORREF>(v & 0x00FFFFFFu);
}

}  // namespace

void TForm1::LoadSettings(const std::string& path) {
    SettingsData s;
    {
        const IniFile ini(path);
        s = ReadSettings(ini.Document());
    }

    const Placement at =
        PlaceMainWindow(s.left, s.top, s.width, s.height, desktop.ScreenWidth(), desktop.ScreenHeight());
    form.SetBounds(at.left, at.top, s.width, s.height);

    Panel2.SetWidth(s.sWidth);
    Panel3.SetHeight(StaticText2.Height() + Panel6.Height() + s.sHeight);

    RichEdit1.SetBackColor(ToColorRef(s.bColor));
    FontChoice font;
    font.face = s.fontName;
    font.color = ToColorRef(s.fontColor);
    font.sizePoints = s.fontSize;
    font.pitch = FIXED_PITCH;
    font.bold = s.bold;
    font.italic = s.italic;
    font.underline = s.underline;
    font.strikeOut = s.strikeOut;
    RichEdit1.SetPaneFont(font);

    SetListFontSize(s.sizeLB);

    CompilerPath = s.compilerPath;
    EditorPath = s.editorPath;
    EditorArg = s.editorArg;
    HideFlag = s.hideFlag;
    MifesFlag = s.mifesFlag;
    ObjConv = s.objConv;
    DspCmdLine = s.dspCmdLine;
    DspFnamOnly = s.dspFnamOnly;
    ProjectFile = s.projectFile;

    if (ProjectFile.empty()) FindSpecialProject(ExtractFileDir(ExeFullPath));
    ProjectDir = ExtractFileDir(ProjectFile);
    // Unchecked: an empty or vanished folder leaves the current directory where it was.
    SetCurrentDirectoryW(Widen(ProjectDir).c_str());
    StatusBar1.SetPanelText(1, ProjectFile);
    if (!ProjectFile.empty()) LoadProject(ProjectFile);
}

void TForm1::SaveSettings(const std::string& path) {
    SettingsData s;
    const RECT bounds = form.PersistentBounds();
    s.top = bounds.top;
    s.left = bounds.left;
    s.width = bounds.right - bounds.left;
    s.height = bounds.bottom - bounds.top;
    s.sHeight = Panel3.Height() - StaticText2.Height() - Panel6.Height();
    s.sWidth = Panel2.Width();

    s.bColor = static_cast<int>(RichEdit1.BackColor());
    const FontChoice& font = RichEdit1.PaneFont();
    s.fontName = font.face;
    s.fontColor = static_cast<int>(font.color);
    s.fontSize = font.sizePoints;
    s.bold = font.bold;
    s.italic = font.italic;
    s.underline = font.underline;
    s.strikeOut = font.strikeOut;
    s.sizeLB = ListFontSize;

    s.compilerPath = CompilerPath;
    s.editorPath = EditorPath;
    s.editorArg = EditorArg;
    s.hideFlag = HideFlag;
    s.mifesFlag = MifesFlag;
    s.objConv = ObjConv;
    s.dspCmdLine = DspCmdLine;
    s.dspFnamOnly = DspFnamOnly;
    s.projectFile = ProjectFile;

    // One write of the whole file: a failure leaves the old file as it was and raises the
    // error to the close sequence.
    IniFile ini(path);
    WriteSettings(ini.Document(), s);
    ini.Commit();
}

void TForm1::ShowSettingsDialog(int page) {
    if (Form2) Form2->ShowModalOnPage(page);
}

void TForm1::E1Click() { ShowSettingsDialog(0); }
void TForm1::C1Click() { ShowSettingsDialog(1); }
void TForm1::N5Click() { ShowSettingsDialog(2); }

void TForm1::N4Click() {
    FontChoice font = RichEdit1.PaneFont();
    if (!desktop.FontDialog(font, FontDialogKind::OutputPane)) return;
    RichEdit1.FormatAllText(font);
    RichEdit1.SetPaneFont(font);
}

void TForm1::B1Click() {
    uint32_t color = RichEdit1.BackColor();
    if (!desktop.ColorDialog(color)) return;
    RichEdit1.SetBackColor(color);
}

void TForm1::N6Click() {
    FontChoice font;
    font.face = kFormFontFace;
    font.sizePoints = ListFontSize;
    font.color = ListBox1.FontColor();
    if (!desktop.FontDialog(font, FontDialogKind::ListSize)) return;
    SetListFontSize(font.sizePoints);
}

void TForm1::SetListFontSize(int size) {
    const int height = -MulDiv(size, desktop.PixelsPerInch(), 72);
    HFONT font = MakeFont(kFormFontFace, height);
    ListBox1.SetFont(font);
    ListBox2.SetFont(font);
    // The lists hold the new font now; the old one may go.
    if (listFont_) DeleteObject(listFont_);
    listFont_ = font;
    ListFontSize = size;

    const int itemHeight = std::abs(height) + 2;
    for (ListBox* list : {&ListBox1, &ListBox2}) {
        list->SetItemHeight(itemHeight);
        list->Invalidate();
        list->Update();
    }
}
