// The settings dialog's list of today's editors: found where they are installed, filling the
// editor page's fields when chosen, and showing the entry of the stored template and mode.
#include "gui_support.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/encoding.h"
#include "settings/editor_presets.h"

namespace {

const wchar_t kAppPaths[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
// The editors that the tests register; their keys are removed before and after each test.
const wchar_t* const kRegisteredNames[] = {L"Code.exe", L"sakura.exe", L"TeraPad.exe"};
// The folders the editors are looked for in, pointed into the test's own folder.
const wchar_t* const kFolderVariables[] = {L"LOCALAPPDATA", L"ProgramFiles", L"ProgramW6432", L"ProgramFiles(x86)"};

std::wstring Variable(const wchar_t* name, bool& set) {
    std::wstring value(32768, L'\0');
    const DWORD n = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    set = n > 0;
    value.resize(set ? n : 0);
    return value;
}

class EditorListTest : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
        RemoveRegistrations();
        for (const wchar_t* name : kFolderVariables) {
            bool set = false;
            saved_.push_back({name, Variable(name, set), set});
            SetEnvironmentVariableW(name, Widen(root + "\\" + Narrow(name)).c_str());
        }
    }

    void TearDown() override {
        RemoveRegistrations();
        for (const SavedVariable& v : saved_) SetEnvironmentVariableW(v.name, v.set ? v.value.c_str() : nullptr);
        SetEnvironmentVariableW(L"QUELMAR_EDITORS", nullptr);
        MainWindowTest::TearDown();
    }

    static void RemoveRegistrations() {
        for (const wchar_t* name : kRegisteredNames) RegDeleteKeyW(HKEY_CURRENT_USER, (kAppPaths + std::wstring(name)).c_str());
    }

    // The user's App Paths registration of exeName, its default value as given.
    static void Register(const wchar_t* exeName, const std::string& value, DWORD type = REG_SZ) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (kAppPaths + std::wstring(exeName)).c_str(), 0, nullptr, 0,
                                  KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        const std::wstring w = Widen(value);
        EXPECT_EQ(RegSetValueExW(key, nullptr, 0, type, reinterpret_cast<const BYTE*>(w.c_str()),
                                 static_cast<DWORD>((w.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // A stand-in program file at path.
    static std::string Program(const std::string& path) {
        WriteFileBytes(path, "MZ");
        return path;
    }

    // Visual Studio Code registered in a folder with a blank and kanji (表 ends in a '\' byte).
    std::string RegisterCode() {
        const std::string code = Program(root + "\\エディタ 表\\Code.exe");
        Register(L"Code.exe", code);
        return code;
    }

    SettingsDialog& Dialog() { return window->settingsDialog; }

    std::vector<std::string> ListTexts() {
        std::vector<std::string> texts;
        for (int i = 0; i < ItemCount(Dialog().editorChoice); ++i) texts.push_back(ItemText(Dialog().editorChoice, i));
        return texts;
    }

    // The user chooses the list's entry at index, as the list reports it to the page.
    void Choose(std::size_t index) {
        ComboBox& list = Dialog().editorChoice;
        list.SetItemIndex(static_cast<int>(index));
        SendMessageW(GetParent(list.Handle()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list.Handle()), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list.Handle()));
    }

    // The user switches to a page by its tab.
    void SwitchTo(SettingsDialog::Page page) {
        HWND tabs = Dialog().pages.Handle();
        SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
        NMHDR note{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
        SendMessageW(GetParent(tabs), WM_NOTIFY, note.idFrom, reinterpret_cast<LPARAM>(&note));
    }

private:
    struct SavedVariable {
        const wchar_t* name;
        std::wstring value;
        bool set;
    };
    std::vector<SavedVariable> saved_;
};

constexpr std::size_t kVsCode = 0, kNotepadPlusPlus = 1, kSakura = 2, kTeraPad = 5, kOther = 6;

TEST_F(EditorListTest, RegisteredAndInstalledEditorsAreFoundWhenTheEditorPageOpens) {
    const std::string code = RegisterCode();
    // Quoted and with a variable in it, as installers write it.
    const std::string sakuraFolder = root + "\\さくら";
    Program(sakuraFolder + "\\sakura.exe");
    SetEnvironmentVariableW(L"QUELMAR_EDITORS", Widen(sakuraFolder).c_str());
    Register(L"sakura.exe", "\"%QUELMAR_EDITORS%\\sakura.exe\"", REG_EXPAND_SZ);
    // A registration of a program that is not there does not count.
    Register(L"TeraPad.exe", root + "\\gone\\TeraPad.exe");
    // Notepad++ in the 32-bit programs' folder.
    Program(root + "\\ProgramFiles(x86)\\Notepad++\\notepad++.exe");
    StartWindow();

    std::vector<std::string> onTheAssemblerPage, onTheEditorPage;
    desktop.modalScript = [&] {
        // Not looked for before the editor page shows.
        onTheAssemblerPage = ListTexts();
        SwitchTo(SettingsDialog::EditorPage);
        onTheEditorPage = ListTexts();
        Dialog().OnOk();
    };
    window->OnShowSettings(SettingsDialog::AssemblerPage);
    EXPECT_EQ(onTheAssemblerPage, (std::vector<std::string>{"Visual Studio Code", "Notepad++", "サクラエディタ",
                                                            "EmEditor", "秀丸", "TeraPad", "その他"}));
    EXPECT_EQ(onTheEditorPage,
              (std::vector<std::string>{"Visual Studio Code（検出）", "Notepad++（検出）", "サクラエディタ（検出）",
                                        "EmEditor", "秀丸", "TeraPad", "その他"}));

    // Each found editor fills the empty path with where it was found; a template and a launch
    // mode set before are replaced.
    struct Case {
        std::size_t entry;
        std::string path;
        std::string tmpl;
    };
    const Case cases[] = {
        {kVsCode, code, "-g %F:%L:%C"},
        {kSakura, sakuraFolder + "\\sakura.exe", "-Y=%L %F"},
        {kNotepadPlusPlus, root + "\\ProgramFiles(x86)\\Notepad++\\notepad++.exe", "-n%L -c%C %F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmpl);
        window->settings.editorPath.clear();
        window->settings.editorArgs = "%F+%L";
        window->settings.quoteWholeEditorArgs = true;
        desktop.modalScript = [&] {
            Choose(c.entry);
            Dialog().OnOk();
        };
        window->OnShowSettings(SettingsDialog::EditorPage);
        EXPECT_EQ(window->settings.editorPath, c.path);
        EXPECT_EQ(window->settings.editorArgs, c.tmpl);
        EXPECT_FALSE(window->settings.quoteWholeEditorArgs || window->settings.hidemaruLineNumbers);
    }
    EXPECT_TRUE(desktop.Of("question").empty());
}

TEST_F(EditorListTest, ChosenAndConfirmedVisualStudioCodeIsStartedAtTheErrorLine) {
    const std::string code = RegisterCode();
    StartWindow();
    MoveWorkFolder(root);
    desktop.modalScript = [&] {
        Choose(kVsCode);
        Dialog().OnOk();
    };
    window->OnShowSettings(SettingsDialog::EditorPage);

    ShowOutput("QUELMAR ver 1.0\r\nprj10.asm 12 : undefined symbol\r\n");
    window->outputPane.pane.SetSel(16, 16);
    window->OpenErrorAtCaret();
    const auto shells = desktop.Of("shell");
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_EQ(shells[0].text, code);
    EXPECT_EQ(shells[0].caption, "-g \"prj10.asm\":12:1") << "QUELMAR names no column";
}

TEST_F(EditorListTest, ATypedPathIsReplacedOnlyWhenTheQuestionIsAnsweredYes) {
    const std::string code = RegisterCode();
    StartWindow();
    const std::string typed = "C:\\わたしの\\editor.exe";
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        desktop.Clear();
        desktop.answers = {yes};
        window->settings.editorPath = typed;
        window->settings.editorArgs = "%F";
        window->settings.hidemaruLineNumbers = true;
        desktop.modalScript = [&] {
            Choose(kVsCode);
            Dialog().OnOk();
        };
        window->OnShowSettings(SettingsDialog::EditorPage);
        const auto questions = desktop.Of("question");
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].text, ReplaceEditorPathQuestion(typed, code));
        EXPECT_EQ(questions[0].caption, ReplaceEditorPathCaption());
        EXPECT_EQ(window->settings.editorPath, yes ? code : typed);
        // The template and the mode are filled either way.
        EXPECT_EQ(window->settings.editorArgs, "-g %F:%L:%C");
        EXPECT_FALSE(window->settings.hidemaruLineNumbers);
    }

    // An editor that was not found leaves the path alone and asks nothing; so does その他,
    // which leaves the template and the mode too.
    for (std::size_t entry : {kTeraPad, kOther}) {
        SCOPED_TRACE(entry);
        desktop.Clear();
        window->settings.editorPath = typed;
        window->settings.editorArgs = "%F";
        window->settings.hidemaruLineNumbers = true;
        desktop.modalScript = [&] {
            Choose(entry);
            Dialog().OnOk();
        };
        window->OnShowSettings(SettingsDialog::EditorPage);
        EXPECT_TRUE(desktop.Of("question").empty());
        EXPECT_EQ(window->settings.editorPath, typed);
        EXPECT_EQ(window->settings.editorArgs, entry == kTeraPad ? "/jl=%L %F" : "%F");
        EXPECT_EQ(window->settings.hidemaruLineNumbers, entry == kOther);
    }
}

TEST_F(EditorListTest, TheListShowsTheEntryOfTheStoredTemplateAndMode) {
    struct Case {
        std::string settingsFile;
        std::string shown;
    };
    const Case cases[] = {
        {"EditorArg=-g %F:%L\r\n", "Visual Studio Code"},
        {"EditorArg=/jl=%L %F\r\n", "TeraPad"},
        {"EditorArg=/j%L %F\r\nHideFlag=1\r\n", "その他"},  // the template alone is not enough
        {"", "その他"},                                      // the default %F
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settingsFile);
        WriteFileBytes(binDir + "\\IDE_QUELMAR.ini", "[Setting]\r\n" + c.settingsFile);
        window.reset();
        StartWindow();
        std::string shown;
        desktop.modalScript = [&] {
            shown = ItemText(Dialog().editorChoice, Dialog().editorChoice.ItemIndex());
            Dialog().OnOk();
        };
        window->OnShowSettings(SettingsDialog::OtherPage);
        EXPECT_EQ(shown, c.shown);
    }

    // The list follows the fields as the user edits them, and what the dialog last handed back
    // chooses the entry at the next opening.
    std::vector<std::string> shown;
    auto shownNow = [&] { shown.push_back(ItemText(Dialog().editorChoice, Dialog().editorChoice.ItemIndex())); };
    desktop.modalScript = [&] {
        shownNow();
        SendMessageW(Dialog().editorArgsEdit.Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"/j%L %F"));
        shownNow();
        SendMessageW(Dialog().hidemaruRadio.Handle(), BM_CLICK, 0, 0);
        shownNow();
        SendMessageW(Dialog().standardRadio.Handle(), BM_CLICK, 0, 0);
        shownNow();
        SendMessageW(Dialog().editorArgsEdit.Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"-n%L %F"));
        Dialog().OnOk();
    };
    window->OnShowSettings(SettingsDialog::EditorPage);
    desktop.modalScript = [&] {
        shownNow();
        Dialog().OnOk();
    };
    window->OnShowSettings(SettingsDialog::EditorPage);
    EXPECT_EQ(shown, (std::vector<std::string>{"その他", "秀丸", "その他", "秀丸", "Notepad++"}));
}

}  // namespace
