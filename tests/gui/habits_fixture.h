#pragma once
// The fixture of the window tests of habits from other editors and build front ends: a
// window with a work folder of its own, keys, the pane's selection and the project menu.
#include <string>
#include <vector>

#include "gui_support.h"
#include "platform/encoding.h"

inline constexpr char kRefused[] = " 有効なプロジェクトファイルではありません";

inline std::string ProjectBytes(const std::string& source, const std::string& other) {
    return "[QUELMAR_Prj]\r\nLastAccess=\r\n[SrcFiles]\r\nNo.01=" + source + "\r\n[EditFiles]\r\nNo.01=" + other +
           "\r\n";
}

inline const std::vector<std::string> kPlainProjectMenu{
    "新規プロジェクト (&N)", "既存のプロジェクトを開く (&O)", "プロジェクトの保存 (&S)", "-",
    "プロジェクトフォルダを開く (&P)", "プロジェクトフォルダの不要ファイル削除 (&D)", "-", "終了 (&E)"};

class HabitsTest : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
        StartWindow();
        prj = root + "\\prj";
        CreateDirectoryW(Widen(prj).c_str(), nullptr);
        MoveWorkFolder(prj);
        desktop.Clear();
    }

    // The stand-in editor with a template that shows the line number.
    void InstallEditor() {
        ASSERT_FALSE(ToolsDir().empty()) << "QUELMAR_TOOLS names the folder of fake_editor.exe";
        editorPath = root + "\\fake_editor.exe";
        ASSERT_TRUE(CopyFileW(Widen(ToolsDir() + "\\fake_editor.exe").c_str(), Widen(editorPath).c_str(), FALSE));
        window->settings.editorPath = editorPath;
        window->settings.editorArgs = "%F(%L)";
    }

    void PressKey(HWND on, UINT key, bool shift) {
        BYTE state[256] = {};
        GetKeyboardState(state);
        state[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(state);
        PostMessageW(on, WM_KEYDOWN, key, 0);
        PumpMessages();
        state[VK_SHIFT] = 0;
        SetKeyboardState(state);
    }

    std::string Selection() {
        long start = 0, end = 0;
        window->outputPane.pane.GetSel(start, end);
        const std::wstring text = PaneTextW(window->outputPane.pane);
        return Narrow(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
    }
    int SelectionLine() {
        long start = 0, end = 0;
        window->outputPane.pane.GetSel(start, end);
        return window->outputPane.pane.LineFromChar(start);
    }
    void PutCaretOnLine(int line) {
        const long at = window->outputPane.pane.LineIndex(line);
        window->outputPane.pane.SetSel(at, at);
    }
    HMENU ProjectMenu() { return GetSubMenu(window->menuBar.Handle(), 0); }
    void ChooseMenuItem(HMENU menu, int position) {
        SendMessageW(window->Handle(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(menu, position), 0), 0);
    }
    std::string WriteProject(const std::string& name, const std::string& source, const std::string& other) {
        const std::string path = prj + "\\" + name;
        WriteFileBytes(path, ProjectBytes(source, other));
        return path;
    }

    std::string prj;
    std::string editorPath;
};
