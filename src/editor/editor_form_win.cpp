// The user's own editor: started at an error line of the output pane, or on a registered file.
#include "app/main_form_win.h"
#include "build/error_line.h"
#include "editor/editor_args.h"
#include "platform/application_win.h"
#include "platform/file_io.h"
#include "settings/settings_dialog_win.h"

bool TForm1::CheckEditor() {
    if (FileExists(EditorPath)) return true;
    desktop.Notice("エディタを設定してください");
    return false;
}

void TForm1::JumpToErrorLine() {
    // The dialog's field equals EditorArg whenever the dialog is closed; without the dialog
    // there is only EditorArg.
    const std::string tmpl = Form2 ? Form2->EdEdPrm.Text() : EditorArg;

    long selStart = 0, selEnd = 0;
    RichEdit1.GetSel(selStart, selEnd);
    std::string line = RichEdit1.LineText(RichEdit1.LineFromChar(selStart));
    std::string fileName;
    const int32_t reported = ParseErrorLine(line, fileName);
    if (reported < 0) return;

    std::string args;
    const EditorArgsResult built =
        ExpandEditorArgs(args, fileName, tmpl, EditorLineNumber(reported, HideFlag), MifesFlag);
    if (built != EditorArgsResult::Ok) {
        desktop.Notice(EditorArgsNotice(built));
        return;
    }
    // The name comes from the assembler's output: a quote in it would end the quoting early.
    if (!FileNameIsSafe(fileName)) {
        desktop.Notice(UnsafeFileNameNotice());
        return;
    }
    if (!CheckEditor()) return;
    desktop.ShellOpen(EditorPath, args, ProjectDir, false);
}

void TForm1::OpenFileInEditor(ListBox& list) {
    if (!CheckEditor()) return;
    const int index = list.ItemIndex();
    if (index < 0) return;
    const std::string entry = list.Item(index);
    if (entry.empty()) return;
    // Entries may come from a project file made elsewhere; no real file name holds a quote.
    if (!FileNameIsSafe(entry)) {
        desktop.Notice(UnsafeFileNameNotice());
        return;
    }
    desktop.ShellOpen(EditorPath, QuotedEntryArgs(entry), ProjectDir, false);
}

void TForm1::OutputWndProc(TMessage& Message) {
    if (Message.Msg == WM_LBUTTONDBLCLK) {
        // The pane still gets its double click when the jump fails.
        try {
            JumpToErrorLine();
        } catch (const std::exception& e) {
            ReportEventError(e);
        }
    }
    SavedOutputWndProc(Message);
}

void TForm1::FormShow() {
    // Installed once: hooking twice would make the hook its own saved procedure.
    if (SavedOutputWndProc) return;
    SavedOutputWndProc = RichEdit1.windowProc;
    RichEdit1.windowProc = [this](TMessage& m) { OutputWndProc(m); };
}

void TForm1::ListBox1DblClick() { OpenFileInEditor(ListBox1); }

void TForm1::ListBox2DblClick() { OpenFileInEditor(ListBox2); }
