#include "app/main_form_win.h"

#include "app/min_size.h"
#include "platform/application_win.h"
#include "platform/encoding.h"
#include "platform/file_io.h"
#include "platform/paths.h"

const char kFormFontFace[] = "ＭＳ Ｐゴシック";

namespace {
const char kCaption[] = " IDE_QUELMAR  Ver.0.23";
const char kCompilerExe[] = "QUELMAR.exe";
const COLORREF kOlive = RGB(128, 128, 0);
}  // namespace

TForm1::TForm1(Desktop& d) : desktop(d), ExeFullPath(ModulePath()) {}

TForm1::~TForm1() {
    if (findDialogHwnd_) {
        RemoveModelessDialog(findDialogHwnd_);
        DestroyWindow(findDialogHwnd_);
    }
    if (PopupMenu1) DestroyMenu(PopupMenu1);
    for (HFONT f : {formFont_, groupFont_, listFont_})
        if (f) DeleteObject(f);
}

std::string TForm1::ModulePath() {
    std::wstring buf(32768, L'\0');
    DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    buf.resize(n);
    return Narrow(buf);
}

void TForm1::Create() {
    form.Create("Form1", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, CW_USEDEFAULT, CW_USEDEFAULT, 526, 364);
    formFont_ = MakeFont(kFormFontFace, -12);
    form.SetFont(formFont_);
    CreateMenus();
    CreateControls();
    SetUpOutputPane();

    form.onCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
    form.onShow = [this] { FormShow(); };
    form.onResize = [this] { FormResize(); };
    form.onExitSizeMove = [this](TMessage& m) { EnforceMinimumSize(m); };
    form.onDestroy = [] { PostQuitMessage(0); };

    // An error while the window is being created is shown and the start goes on.
    try {
        FormCreate();
    } catch (const std::exception& e) {
        ReportEventError(e);
    }
}

void TForm1::Show() { form.Show(); }

void TForm1::CreateMenus() {
    MainMenu1 = CreateMenu();
    HMENU project = CreatePopupMenu();
    form.AddMenuItem(project, "新規プロジェクト (&N)", [this] { N1Click(); });
    form.AddMenuItem(project, "既存のプロジェクトを開く (&O)", [this] { O1Click(); });
    form.AddMenuItem(project, "プロジェクトの保存 (&S)", [this] { N3Click(); });
    AppendMenuW(project, MF_SEPARATOR, 0, nullptr);
    form.AddMenuItem(project, "プロジェクトフォルダを開く (&P)", [this] { P1Click(); });
    form.AddMenuItem(project, "プロジェクトフォルダの不要ファイル削除 (&D)", [this] { D1Click(); });
    AppendMenuW(project, MF_SEPARATOR, 0, nullptr);
    form.AddMenuItem(project, "終了 (&E)", [this] { syuuryou1Click(); });

    HMENU settings = CreatePopupMenu();
    form.AddMenuItem(settings, "使用するエディタの設定 (&E)", [this] { E1Click(); });
    form.AddMenuItem(settings, "コンパイラ・パスの設定 (&C)", [this] { C1Click(); });
    form.AddMenuItem(settings, "その他の設定 (&O)", [this] { N5Click(); });
    AppendMenuW(settings, MF_SEPARATOR, 0, nullptr);
    form.AddMenuItem(settings, "結果表示枠のフォント (&F)", [this] { N4Click(); });
    form.AddMenuItem(settings, "結果表示枠の背景色 (&B)", [this] { B1Click(); });
    form.AddMenuItem(settings, "ファイル登録枠のフォント (&T)", [this] { N6Click(); });

    HMENU help = CreatePopupMenu();
    form.AddMenuItem(help, "ヘルプの表示 (&H)", [this] { H1Click(); });

    AppendMenuW(MainMenu1, MF_POPUP, reinterpret_cast<UINT_PTR>(project), Widen("プロジェクト (&P)").c_str());
    AppendMenuW(MainMenu1, MF_POPUP, reinterpret_cast<UINT_PTR>(settings), Widen("共通設定 (&S)").c_str());
    AppendMenuW(MainMenu1, MF_POPUP, reinterpret_cast<UINT_PTR>(help), Widen("ヘルプ (&H)").c_str());
    form.SetMenu(MainMenu1);

    PopupMenu1 = CreatePopupMenu();
    form.AddMenuItem(PopupMenu1, "検索 (&F)", [this] { Find1Click(); });
    form.AddMenuItem(PopupMenu1, "コピー (&C)", [this] { CopyClick(); });
    form.AddMenuItem(PopupMenu1, "すべて選択 (&A)", [this] { SelectAllClick(); });
}

void TForm1::CreateControls() {
    Panel1.Create(&form, Align::Top, 0, 0, 100, 3, Panel::Lowered, Panel::None);
    Memo2.Create(&Panel1, Align::None, 0, 0, 10, 1, true);
    Memo2.SetVisible(false);
    StatusBar1.Create(&form, 19, 130);
    Panel2.Create(&form, Align::Left, 0, 0, 131, 100, Panel::None, Panel::None);
    Splitter2.Create(&form, Align::Left, 5, kOlive, 131);
    Splitter2.onMoved = [this] { Splitter2Moved(); };
    RichEdit1.Create(&form, Align::Client);
    RichEdit1.onContextMenu = [this](POINT pt) {
        TrackPopupMenu(PopupMenu1, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, form.Handle(), nullptr);
    };

    Panel5.Create(&Panel2, Align::Top, 0, 0, 131, 88, Panel::Lowered, Panel::Lowered);
    Button1.Create(&Panel5, "メイク", 3, 2, 126, 20);
    Button1.onClick = [this] { Button1Click(); };
    GroupBox1.Create(&Panel5, "QUELMAR オプション", 3, 28, 127, 49);
    groupFont_ = MakeFont("ＭＳ ゴシック", -12);
    GroupBox1.SetFont(groupFont_);
    RB_HEX.Create(&GroupBox1, "オブジェクトの作成", 8, 14, 117, 17, true);
    RB_LST.Create(&GroupBox1, "リストの作成", 8, 30, 117, 17, false);
    RB_HEX.SetChecked(true);

    Panel3.Create(&Panel2, Align::Top, 0, 0, 131, 58, Panel::None, Panel::None);
    Splitter1.Create(&Panel2, Align::Top, 5, kOlive, 58);
    Splitter1.onMoved = [this] { Splitter1Moved(); };
    Panel4.Create(&Panel2, Align::Client, 0, 0, 131, 100, Panel::None, Panel::None);

    StaticText2.Create(&Panel3, "コンパイルするファイル", Align::Top, 0, 0, 131, 18, true, true);
    Panel6.Create(&Panel3, Align::Top, 0, 0, 131, 22, Panel::None, Panel::None);
    Button2.Create(&Panel6, "登録", 0, 1, 65, 18);
    Button3.Create(&Panel6, "削除", 72, 1, 57, 18);
    ListBox1.Create(&Panel3, Align::Client, 0, 0, 131, 20);

    StaticText1.Create(&Panel4, "その他の編集ファイル", Align::Top, 0, 0, 131, 18, true, true);
    Panel7.Create(&Panel4, Align::Top, 0, 0, 131, 23, Panel::None, Panel::None);
    Button4.Create(&Panel7, "登録", 0, 1, 65, 18);
    Button5.Create(&Panel7, "削除", 72, 1, 57, 18);
    ListBox2.Create(&Panel4, Align::Client, 0, 0, 131, 20);

    Button2.onClick = [this] { Button2Click(); };
    Button3.onClick = [this] { Button3Click(); };
    Button4.onClick = [this] { Button4Click(); };
    Button5.onClick = [this] { Button5Click(); };
    for (ListBox* list : {&ListBox1, &ListBox2}) {
        ListBox& l = *list;
        l.onMouseDown = [this, &l](int button, POINT pt) { ListMouseDown(l, button, pt); };
        l.onDragOver = [this, &l](Control* source, POINT pt, bool& accept) { ListDragOver(l, source, pt, accept); };
        l.onDragDrop = [this, &l](Control* source, POINT pt) { ListDragDrop(l, source, pt); };
        l.onDrawItem = [this, &l](int) { RedrawLists(l); };
    }
    ListBox1.onDblClick = [this] { ListBox1DblClick(); };
    ListBox2.onDblClick = [this] { ListBox2DblClick(); };

    OpenDialog1.filter = "ASM ファイル (*.ASM)|*.ASM|すべてのファイル (*.*)|*.*";
    SaveDialog1.defaultExt = "prj";
    SaveDialog1.fileName = "New1";
    SaveDialog1.filter = "*.*";
}

void TForm1::FormCreate() {
    form.SetText(kCaption);
    RichEdit1.SetMaxLength(1073741823);
    IniPath = ChangeFileExt(ExeFullPath, ".ini");
    LoadSettings(IniPath);

    // An assembler lying beside the program wins over the stored path.
    char candidate[kPathBuffer] = {};
    std::string folder = ExtractFileDir(IniPath);
    if (folder.size() < kPathBuffer) {
        folder.copy(candidate, folder.size());
        if (JoinPath(candidate, kCompilerExe) && FileExists(candidate)) CompilerPath = candidate;
    }
}

void TForm1::syuuryou1Click() { form.Close(); }

void TForm1::FormCloseQuery(bool& CanClose) {
    if (!desktop.Question("　終了しますか？", " IDE_QUELMAR ")) {
        CanClose = false;
        return;
    }
    if (ProjectChanged && desktop.Question("保存しますか？", "　プロジェクトが変更されています")) SaveProjectAs();
    try {
        SaveSettings(IniPath);
    } catch (const std::exception& e) {
        // The settings could not be written: say so and keep the window open.
        desktop.ErrorBox(e.what());
        CanClose = false;
    }
}

void TForm1::EnforceMinimumSize(TMessage& Message) {
    RECT rc{};
    GetWindowRect(form.Handle(), &rc);
    MinSizeInput in{rc.right - rc.left, rc.bottom - rc.top, RichEdit1.Width(), Panel2.Width(), Panel5.Height(),
                    Panel3.Height()};
    MinSizeResult out = ApplyMinimumSize(in);
    if (out.panel2Width != in.panel2Width) Panel2.SetWidth(out.panel2Width);
    if (out.windowWidth != in.windowWidth || out.windowHeight != in.windowHeight)
        form.SetBounds(rc.left, rc.top, out.windowWidth, out.windowHeight);
    Message.Result = 0;
}
