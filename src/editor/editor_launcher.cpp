#include "editor/editor_launcher.h"

#include "editor/editor_args.h"
#include "platform/failure_text.h"
#include "platform/file_io.h"

bool EditorLauncher::CheckEditor() {
    if (FileExists(settings_.editorPath)) return true;
    desktop_.Notice("エディタを設定してください");
    return false;
}

void EditorLauncher::OpenAt(const std::string& fileName, int32_t reported, int32_t column) {
    if (reported < 0) return;

    std::string args;
    const EditorArgsResult built =
        ExpandEditorArgs(args, fileName, settings_.editorArgs,
                         EditorLineNumber(reported, settings_.hidemaruLineNumbers), settings_.quoteWholeEditorArgs,
                         EditorColumn(column));
    if (built != EditorArgsResult::Ok) {
        desktop_.Notice(EditorArgsNotice(built));
        return;
    }
    // The name comes from the assembler's output: a quote in it would end the quoting early.
    if (!FileNameIsSafe(fileName)) {
        desktop_.Notice(UnsafeFileNameNotice());
        return;
    }
    if (!CheckEditor()) return;
    Start(args);
}

void EditorLauncher::OpenEntry(const std::string& entry) {
    if (!CheckEditor()) return;
    if (entry.empty()) return;
    // Entries may come from a project file made elsewhere; no real file name holds a quote.
    if (!FileNameIsSafe(entry)) {
        desktop_.Notice(UnsafeFileNameNotice());
        return;
    }
    Start(QuotedEntryArgs(entry));
}

void EditorLauncher::Start(const std::string& args) {
    const std::string failure = desktop_.ShellOpen(settings_.editorPath, args, project_.workFolder, false);
    if (!failure.empty()) desktop_.Notice(StartFailureLine(settings_.editorPath, failure));
}
