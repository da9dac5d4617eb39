// The project file and the project menu: new, open, save, the project folder and its cleanup,
// and the special start-up folder.
#include <ctime>
#include <string>
#include <vector>

#include "app/main_form_win.h"
#include "platform/encoding.h"
#include "platform/paths.h"
#include "project/project_format.h"
#include "settings/profile.h"

namespace {

const char kProjectFilter[] = "Project files (*.prj)|*.prj|All files (*.*)|*.*";

std::string LocalTimeNow() {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    std::tm local{};
    local.tm_year = st.wYear - 1900;
    local.tm_mon = st.wMonth - 1;
    local.tm_mday = st.wDay;
    local.tm_hour = st.wHour;
    local.tm_min = st.wMinute;
    local.tm_sec = st.wSecond;
    return FormatLastAccess(local);
}

bool EndsWithNoCase(const std::wstring& name, const std::wstring& tail) {
    return name.size() >= tail.size() &&
           CompareStringOrdinal(name.c_str() + (name.size() - tail.size()), static_cast<int>(tail.size()),
                                tail.c_str(), static_cast<int>(tail.size()), TRUE) == CSTR_EQUAL;
}

// A search for "*.ext" also matches through the 8.3 short name, so "x.bak1" (short name
// X~1.BAK) would be found by "*.bak"; the long name must carry the extension itself.
bool LongNameMatches(const std::wstring& name, const std::wstring& mask) {
    if (mask.size() > 2 && mask.compare(0, 2, L"*.") == 0 && mask.find_first_of(L"*?", 2) == std::wstring::npos)
        return EndsWithNoCase(name, mask.substr(1));
    return true;
}

std::wstring JoinWide(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty() || folder.back() == L'\\') return folder + name;
    return folder + L"\\" + name;
}

}  // namespace

void TForm1::SaveProject(const std::string& path) {
    bool namesOnly = desktop.LeftShiftDown() && desktop.Question("　ファイル名だけで保存しますか？", " IDE_QUELMAR ");
    IniFile ini(path);
    WriteProjectLists(ini.Document(), LocalTimeNow(), ListBox1.Items(), ListBox2.Items(), namesOnly);
    ini.Commit();
    ProjectChanged = false;
}

bool TForm1::LoadProject(const std::string& path) {
    IniFile ini(path);
    const Profile& doc = ini.Document();
    if (!IsProjectAccepted(doc)) {
        desktop.Notice(" 有効なプロジェクトファイルではありません");
        return false;
    }
    ListBox1.Clear();
    for (const std::string& entry : ReadProjectList(doc, kSrcSection)) AddFileToList(ListBox1, entry, false);
    ListBox2.Clear();
    for (const std::string& entry : ReadProjectList(doc, kEditSection)) AddFileToList(ListBox2, entry, false);
    ProjectChanged = false;
    return true;
}

void TForm1::SaveProjectAs() {
    SaveDialog1.initialDir = ProjectDir;
    SaveDialog1.title = "プロジェクトファイルの保存";
    SaveDialog1.fileName = ProjectFile;
    SaveDialog1.filter = kProjectFilter;
    std::string chosen;
    if (!desktop.SaveFileDialog(SaveDialog1, chosen)) return;
    SaveProject(chosen);
    desktop.Notice(chosen + " を保存しました");
    ProjectFile = chosen;
    ProjectDir = ExtractFileDir(chosen);
    StatusBar1.SetPanelText(1, ProjectFile);
}

void TForm1::N1Click() {
    ListBox1.Clear();
    ListBox2.Clear();
    ProjectFile.clear();
    StatusBar1.SetPanelText(1, ProjectFile);
    ProjectChanged = false;
    desktop.Notice(
        "新規プロジェクトの作成\r\n\r\n　・［コンパイルするファイル］にソースファイルの登録\r\n\r\n　をしてから\r\n\r\n"
        "　・［プロジェクト -> プロジェクトの保存］\r\n\r\n　を実行してください");
}

void TForm1::O1Click() {
    OpenDialog1.initialDir = ProjectDir;
    OpenDialog1.title = "プロジェクトファイルの読み込み";
    OpenDialog1.fileName.clear();
    OpenDialog1.filter = kProjectFilter;
    std::string chosen;
    if (!desktop.OpenFileDialog(OpenDialog1, chosen)) return;
    if (!LoadProject(chosen)) return;
    RichEdit1.Clear();
    RichEdit1.Invalidate();
    RichEdit1.Update();
    desktop.Notice(chosen + " を読み込みました");
    ProjectFile = chosen;
    ProjectDir = ExtractFileDir(chosen);
    StatusBar1.SetPanelText(1, ProjectFile);
}

void TForm1::N3Click() { SaveProjectAs(); }

void TForm1::P1Click() {
    std::string folder = ExtractFileDir(ProjectFile);
    wchar_t windows[kPathBuffer] = {};
    UINT n = GetWindowsDirectoryW(windows, kPathBuffer);
    if (n >= kPathBuffer) n = 0;
    std::string program = Narrow(windows, static_cast<int>(n)) + "\\Explorer.exe";
    // Quoted, so that a folder with a comma or blanks opens as itself.
    std::string parameters = folder.empty() ? std::string() : "\"" + folder + "\"";
    desktop.ShellOpen(program, parameters, "", true);
}

void TForm1::D1Click() {
    // Without a project there is no folder to clean; the bare folder would mean the drive's root.
    if (ProjectFile.empty()) {
        desktop.Notice(" プロジェクトフォルダがありません");
        return;
    }
    std::string folder = ExtractFileDir(ProjectFile);
    if (!desktop.Question(" [*.bak], [*.obj], [*.lst] を削除しますか？", folder)) return;
    int total = DeleteFilesByMask(folder, "*.bak");
    total += DeleteFilesByMask(folder, "*.obj");
    total += DeleteFilesByMask(folder, "*.lst");
    desktop.Notice(" [" + std::to_string(total) + "]個のファイルを削除しました ");
}

int TForm1::DeleteFilesByMask(const std::string& folder, const std::string& mask) {
    std::wstring wfolder = Widen(folder);
    std::wstring wmask = Widen(mask);
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(JoinWide(wfolder, wmask).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int count = 0;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (!LongNameMatches(found.cFileName, wmask)) continue;
        if (DeleteFileW(JoinWide(wfolder, found.cFileName).c_str())) ++count;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return count;
}

bool TForm1::FindSpecialProject(const std::string& folder) {
    SetCurrentDirectoryW(Widen(folder).c_str());
    const std::wstring mask = L"*.prj";
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((L"..\\@PRJ00\\" + mask).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    bool matched = false;
    do {
        const DWORD skip = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
        if ((found.dwFileAttributes & skip) == 0 && LongNameMatches(found.cFileName, mask)) matched = true;
    } while (!matched && FindNextFileW(search, &found));
    FindClose(search);
    if (!matched) return false;

    std::wstring relative = L"..\\@PRJ00\\" + std::wstring(found.cFileName);
    DWORD size = GetFullPathNameW(relative.c_str(), 0, nullptr, nullptr);
    if (size == 0) return false;
    std::wstring full(size, L'\0');
    DWORD length = GetFullPathNameW(relative.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return false;
    full.resize(length);
    ProjectFile = Narrow(full);
    return true;
}
