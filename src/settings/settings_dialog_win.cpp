// The settings dialog: created once, hidden between openings, applying its controls to the
// main window's state at every close.
#include "settings/settings_dialog_win.h"

#include "app/main_form_win.h"
#include "platform/application_win.h"
#include "platform/encoding.h"
#include "platform/paths.h"

namespace {

const char kFixedFace[] = "ＭＳ ゴシック";

const char kHint[] =
    "エディタの起動オプション\r\n"
    "　　%F　：置き換えるファイル名\r\n"
    "　　%L　：初期移動する行番号\r\n"
    "・Terapad ： [/jl=%L %F]    ・Mifes   ： [%F+%L] または [%F(%L)]\r\n"
    "・K2Editor： [%F /j%L]      ・EmEditor： [/l %L %F]\r\n"
    "・MKEditor： [/JL %L %F]    ・秀丸    ： [/k%L %F]";

const char kEditorTitle[] = "使用するエディタの選択";
const char kEditorFilter[] = " All exe Files (*.exe)|*.exe";
const char kCompilerTitle[] = "コンパイラの選択";
const char kCompilerFilter[] = "QUELMAR.exe |QUELMAR.exe| All exe Files (*.exe) |*.exe";

}  // namespace

TForm2::TForm2(TForm1& form1) : Form1(form1) { Form1.Form2 = this; }

TForm2::~TForm2() {
    if (Form1.Form2 == this) Form1.Form2 = nullptr;
    for (HFONT f : {font_, fixedFont_})
        if (f) DeleteObject(f);
}

void TForm2::Create() {
    // A fixed dialog frame with a caption bar but no system menu, so no close box either.
    form.Create("Form2", WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN, WS_EX_DLGMODALFRAME, 0, 0, 500, 310,
                Form1.Handle());
    form.SetClientSize(492, 281);
    font_ = MakeFont(kFormFontFace, -12);
    fixedFont_ = MakeFont(kFixedFace, -12);
    form.SetFont(font_);

    PageControl1.Create(&form, 3, 2, 486, 271);
    // The OK button lies over the page control's corner.
    SetWindowLongPtrW(PageControl1.Handle(), GWL_STYLE,
                      GetWindowLongPtrW(PageControl1.Handle(), GWL_STYLE) | WS_CLIPSIBLINGS);
    TabSheet1 = PageControl1.AddPage("使用するエディタの設定");
    TabSheet2 = PageControl1.AddPage("コンパイラ・パスの設定");
    TabSheet3 = PageControl1.AddPage("その他の設定");

    Button2.Create(TabSheet1, "使用するエディタ", 0, 8, 121, 25);
    Edit3.Create(TabSheet1, 0, 32, 473, 20);
    Edit3.SetFont(fixedFont_);
    Memo1.Create(TabSheet1, Align::None, 0, 64, 473, 97, true, GetSysColor(COLOR_INACTIVEBORDER));
    Memo1.SetFont(fixedFont_);
    Memo1.SetText(kHint);
    StaticText1.Create(TabSheet1, " 起動オプション", Align::None, 2, 168, 119, 16, true, true);
    EdEdPrm.Create(TabSheet1, 0, 184, 121, 20);
    GroupBox1.Create(TabSheet1, "起動方法", 176, 165, 297, 73);
    RB_STD.Create(&GroupBox1, "標準 （ファイル名のみを \"\" で括る）", 8, 16, 281, 17, true);
    RB_HIDE.Create(&GroupBox1, "秀丸 （ファイル名のみを \"\" で括り、行番号を -1）", 8, 32, 281, 17, false);
    RB_MIFES.Create(&GroupBox1, "Mifes（コマンドライン全体を \"\" で括る）", 8, 48, 281, 17, false);

    Button4.Create(TabSheet2, "コンパイラ（QUELMAR.exe）のパス", 0, 8, 193, 25);
    Edit4.Create(TabSheet2, 0, 32, 473, 20);

    CB_OBJCONV.Create(TabSheet3, "OBJ -> HEX に変換 （リネーム）", 8, 16, 457, 17);
    CB_DSP_CMD.Create(TabSheet3, "結果表示枠にコンパイラ起動コマンドラインを表示", 8, 40, 457, 17);
    CB_DSP_FNAM_ONLY.Create(TabSheet3, "ファイル登録枠にファイル名だけを表示", 8, 64, 457, 17);

    Button3.Create(&form, "OK", 400, 27, 75, 25);
    // Child windows are created below their elder siblings; the button must paint above.
    SetWindowPos(Button3.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(Button3.Handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);

    Button2.onClick = [this] { Button2Click(); };
    Button4.onClick = [this] { Button4Click(); };
    Button3.onClick = [this] { Button3Click(); };
    CB_DSP_FNAM_ONLY.onClick = [this] { CB_DSP_FNAM_ONLYClick(); };

    // The keyboard handling of the message loop asks a window that is no dialog for its
    // default button too; Enter then presses OK.
    form.windowProc = [this](TMessage& m) {
        if (m.Msg == DM_GETDEFID) {
            m.Result = MAKELRESULT(GetDlgCtrlID(Button3.Handle()), DC_HASDEFID);
            return;
        }
        form.DefaultHandler(m);
    };
    form.hideOnClose = true;
    form.onCloseQuery = [this](bool& canClose) {
        FormCloseQuery(canClose);
        if (canClose) open_ = false;
    };

    try {
        FormCreate();
    } catch (const std::exception& e) {
        ReportEventError(e);
    }
}

void TForm2::ShowModalOnPage(int page) {
    RECT owner{};
    GetWindowRect(Form1.Handle(), &owner);
    form.SetBounds(owner.left + 140, owner.top + 48, form.Width(), form.Height());
    PageControl1.SetActivePage(page);
    Form1.desktop.RunModal(
        [this] {
            open_ = true;
            ShowWindow(form.Handle(), SW_SHOW);
            if (HWND first = GetNextDlgTabItem(form.Handle(), nullptr, FALSE)) ::SetFocus(first);
        },
        [this] { return open_; });
    // Activating the main window again gives the focus to the window itself; the output pane
    // is to have it, as ApplySettings asked.
    Form1.RichEdit1.SetFocus();
}

void TForm2::FormCreate() {
    form.SetText("　共通設定");
    Edit3.SetText(Form1.EditorPath);
    Edit4.SetText(Form1.CompilerPath);
    EdEdPrm.SetText(Form1.EditorArg);
    CB_OBJCONV.SetChecked(Form1.ObjConv);
    RB_HIDE.SetChecked(Form1.HideFlag);
    RB_MIFES.SetChecked(Form1.MifesFlag);
    CB_DSP_CMD.SetChecked(Form1.DspCmdLine);
    CB_DSP_FNAM_ONLY.SetChecked(Form1.DspFnamOnly);
    if (!RB_HIDE.Checked() && !RB_MIFES.Checked()) RB_STD.SetChecked(true);
}

void TForm2::ApplySettings() {
    Form1.EditorPath = Edit3.Text();
    Form1.CompilerPath = Edit4.Text();
    Form1.EditorArg = EdEdPrm.Text();
    Form1.ObjConv = CB_OBJCONV.Checked();
    Form1.HideFlag = RB_HIDE.Checked();
    Form1.MifesFlag = RB_MIFES.Checked();
    Form1.DspCmdLine = CB_DSP_CMD.Checked();
    Form1.DspFnamOnly = CB_DSP_FNAM_ONLY.Checked();
    Form1.RichEdit1.SetFocus();
}

void TForm2::FormCloseQuery(bool& CanClose) {
    ApplySettings();
    CanClose = true;
}

void TForm2::Button3Click() {
    ApplySettings();
    // Synchronous, like the framework's Close: the close request is decided before returning.
    SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
}

void TForm2::Browse(Edit& edit, const std::string& stored, const char* title, const char* filter) {
    edit.SetText(stored);
    OpenDialog1.title = title;
    OpenDialog1.initialDir = ExtractFileDir(edit.Text());
    OpenDialog1.fileName.clear();
    OpenDialog1.filter = filter;
    OpenDialog1.filterIndex = 1;
    OpenDialog1.defaultExt.clear();
    // The file dialog moves the current directory to the folder of the file picked; it goes
    // back to the project's folder however the dialog ends.
    struct RestoreDir {
        const std::string& dir;
        ~RestoreDir() { SetCurrentDirectoryW(Widen(dir).c_str()); }
    } restore{Form1.ProjectDir};
    std::string chosen;
    if (Form1.desktop.OpenFileDialog(OpenDialog1, chosen)) edit.SetText(chosen);
}

void TForm2::Button2Click() { Browse(Edit3, Form1.EditorPath, kEditorTitle, kEditorFilter); }

void TForm2::Button4Click() { Browse(Edit4, Form1.CompilerPath, kCompilerTitle, kCompilerFilter); }

void TForm2::CB_DSP_FNAM_ONLYClick() {
    Form1.DspFnamOnly = CB_DSP_FNAM_ONLY.Checked();
    Form1.FormResize();
}
