#include "project/project_commands_win.h"

#include <windows.h>

#include <ctime>
#include <vector>

#include "platform/encoding.h"
#include "platform/failure_text.h"
#include "platform/folder_search_win.h"
#include "platform/paths.h"
#include "platform/process_environment_win.h"
#include "platform/product.h"
#include "platform/profile.h"
#include "project/cleanup_notice.h"
#include "project/project_format.h"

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

}  // namespace

ProjectCommands::ProjectCommands(Desktop& desktop, ProjectDocument& document, OutputPane& output,
                                 FileDialogSetup& openDialog)
    : desktop_(desktop), document_(document), project_(document.State()), output_(output), openDialog_(openDialog) {
    saveDialog.defaultExt = "prj";
    saveDialog.fileName = "New1";
    saveDialog.filter = "*.*";
}

void ProjectCommands::Save(const std::string& path) {
    const bool namesOnly =
        desktop_.LeftShiftDown() && desktop_.Question("　ファイル名だけで保存しますか？", kQuestionCaption);
    IniFile ini(ToSystemPath(path));
    WriteProjectLists(ini.Document(), LocalTimeNow(), project_.sources.Entries(), project_.others.Entries(),
                      namesOnly);
    ini.Commit();
    document_.MarkSaved();
}

LoadOutcome ProjectCommands::Load(const std::string& path) {
    IniFile ini(ToSystemPath(path));
    if (ini.Unreadable()) {
        desktop_.Notice(ini.UnreadableNotice());
        return LoadOutcome::Unreadable;
    }
    const Profile& doc = ini.Document();
    if (!IsProjectAccepted(doc)) {
        desktop_.Notice(" 有効なプロジェクトファイルではありません");
        return LoadOutcome::NoProject;
    }
    // A name the program cannot hold exactly is never changed: the project stays closed, so
    // that nothing is saved over the file's own names.
    std::vector<std::string> unheld;
    for (const char* section : {kSrcSection, kEditSection}) {
        for (int n = 1; n <= kMaxEntries; ++n) {
            const std::string key = EntryKey(n);
            const std::string value = doc.ReadString(section, key, "");
            if (!value.empty() && !ini.HoldsExactly(section, key)) unheld.push_back(value);
        }
    }
    if (!unheld.empty()) {
        desktop_.Notice(UnheldNamesNotice(path, unheld));
        return LoadOutcome::Unreadable;
    }
    // The lists' own rule drops duplicates, silently.
    document_.ReplaceLists(ReadProjectList(doc, kSrcSection), ReadProjectList(doc, kEditSection));
    return LoadOutcome::Loaded;
}

bool ProjectCommands::OnSave() {
    saveDialog.initialDir = project_.workFolder;
    saveDialog.title = "プロジェクトファイルの保存";
    saveDialog.fileName = project_.file;
    saveDialog.filter = kProjectFilter;
    std::string chosen;
    if (!desktop_.SaveFileDialog(saveDialog, chosen)) return false;
    Save(chosen);
    desktop_.Notice(chosen + " を保存しました");
    document_.Saved(chosen);
    return true;
}

bool ProjectCommands::SaveChangesFirst() {
    if (!project_.changed) return true;
    switch (desktop_.QuestionWithCancel("保存しますか？", "　プロジェクトが変更されています")) {
        case Answer::Yes: return OnSave();
        case Answer::No: return true;
        case Answer::Cancel: break;
    }
    return false;
}

void ProjectCommands::OnNew() {
    if (!SaveChangesFirst()) return;
    document_.Empty();
    desktop_.Notice(
        "新規プロジェクトの作成\r\n\r\n　・［コンパイルするファイル］にソースファイルの登録\r\n\r\n　をしてから\r\n\r\n"
        "　・［プロジェクト -> プロジェクトの保存］\r\n\r\n　を実行してください");
}

void ProjectCommands::OnOpen() {
    if (!SaveChangesFirst()) return;
    openDialog_.initialDir = project_.workFolder;
    openDialog_.title = "プロジェクトファイルの読み込み";
    openDialog_.fileName.clear();
    openDialog_.filter = kProjectFilter;
    std::string chosen;
    if (!desktop_.OpenFileDialog(openDialog_, chosen)) return;
    Open(chosen);
}

bool ProjectCommands::Open(const std::string& path) {
    if (Load(path) != LoadOutcome::Loaded) return false;
    output_.Clear();
    desktop_.Notice(path + " を読み込みました");
    document_.Opened(path);
    return true;
}

LoadOutcome ProjectCommands::OpenAtStart(const std::string& path) {
    const LoadOutcome outcome = Load(path);
    if (outcome == LoadOutcome::Loaded) document_.Opened(path);
    return outcome;
}

void ProjectCommands::OnOpenFolder() {
    const std::string folder = ProjectFolder(project_);
    // Quoted, so that a folder with a comma or blanks opens as itself.
    const std::string parameters = folder.empty() ? std::string() : "\"" + folder + "\"";
    const std::string explorer = WindowsFolder() + "\\Explorer.exe";
    const std::string failure = desktop_.ShellOpen(explorer, parameters, "", true);
    if (!failure.empty()) desktop_.Notice(StartFailureLine(explorer, failure));
}

void ProjectCommands::OnDeleteUnneededFiles() {
    // Without a project there is no folder to clean; the bare folder would mean the drive's root.
    if (project_.file.empty()) {
        desktop_.Notice(" プロジェクトフォルダがありません");
        return;
    }
    const std::string folder = ProjectFolder(project_);
    if (!desktop_.Question(" [*.bak], [*.obj], [*.lst] を削除しますか？", folder)) return;
    std::vector<FileLeft> left;
    int total = DeleteFilesByMask(folder, "*.bak", left);
    total += DeleteFilesByMask(folder, "*.obj", left);
    total += DeleteFilesByMask(folder, "*.lst", left);
    desktop_.Notice(CleanupNotice(total, left));
}

int ProjectCommands::DeleteFilesByMask(const std::string& folder, const std::string& mask, std::vector<FileLeft>& left) {
    int count = 0;
    for (const FoundFile& file : FindFilesByMask(folder, mask)) {
        const std::string reason = DeleteFoundFile(file);
        if (reason.empty()) {
            ++count;
        } else {
            left.push_back({Narrow(file.path), reason});
        }
    }
    return count;
}

std::string ProjectCommands::ProjectBesideProgram(const std::string& programFolder) const {
    for (const FoundFile& file : FindFilesByMask(JoinPath(programFolder, "..\\@PRJ00"), "*.prj")) {
        if (file.hidden || file.system) continue;
        return FullPathOf(file);
    }
    return {};
}
