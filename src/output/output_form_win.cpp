// The output pane's context menu (find, copy, select all) and the help command.
#include <iterator>

#include "app/main_form_win.h"
// Control numbers of the standard dialogs; needs <windows.h> first.
#include <dlgs.h>
#include "output/find_rules.h"
#include "output/help_text.h"
#include "platform/app_error.h"
#include "platform/application_win.h"
#include "platform/encoding.h"
#include "platform/file_io.h"
#include "platform/paths.h"

void TForm1::SetUpOutputPane() {
    Memo2.SetText(BuiltinHelpText());

    FindDialog1.lStructSize = sizeof(FindDialog1);
    FindDialog1.Flags = findOptions_;
    FindDialog1.lpstrFindWhat = findText_;
    FindDialog1.wFindWhatLen = static_cast<WORD>(sizeof(findText_) / sizeof(findText_[0]));
    findMessage_ = RegisterWindowMessageW(FINDMSGSTRINGW);

    // The find dialog reports to its owner with a registered message, which the form's own
    // procedure knows nothing of.
    WindowProcFn previous = form.windowProc;
    form.windowProc = [this, previous](TMessage& m) {
        if (findMessage_ == 0 || m.Msg != findMessage_) {
            previous(m);
            return;
        }
        const auto* fr = reinterpret_cast<const FINDREPLACEW*>(m.LParam);
        if (fr->Flags & FR_DIALOGTERM) {
            // Some implementations clear the flags once the dialog is gone; its controls still
            // tell what the user left.
            if (IsWindow(findDialogHwnd_)) {
                findOptions_ = 0;
                if (IsDlgButtonChecked(findDialogHwnd_, rad2) == BST_CHECKED) findOptions_ |= FR_DOWN;
                if (IsDlgButtonChecked(findDialogHwnd_, chx1) == BST_CHECKED) findOptions_ |= FR_WHOLEWORD;
                if (IsDlgButtonChecked(findDialogHwnd_, chx2) == BST_CHECKED) findOptions_ |= FR_MATCHCASE;
                GetDlgItemTextW(findDialogHwnd_, edt1, findText_, static_cast<int>(std::size(findText_)));
            }
            RemoveModelessDialog(findDialogHwnd_);
            findDialogHwnd_ = nullptr;
        } else if (fr->Flags & FR_FINDNEXT) {
            findOptions_ = fr->Flags & (FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE);
            FindDialog1Find();
        }
        m.Result = 0;
    };
}

void TForm1::Find1Click() {
    if (findDialogHwnd_ && IsWindow(findDialogHwnd_)) {
        SetForegroundWindow(findDialogHwnd_);
        BringWindowToTop(findDialogHwnd_);
        return;
    }
    FindDialog1.hwndOwner = form.Handle();
    // Only the text and the user's options carry over to the next opening.
    FindDialog1.Flags = findOptions_;
    findDialogHwnd_ = FindTextW(&FindDialog1);
    if (findDialogHwnd_) AddModelessDialog(findDialogHwnd_);
}

void TForm1::FindDialog1Find() {
    // Texts inside the program are code page 932, the pane's search included.
    const std::string what = Narrow(std::wstring(findText_));
    const bool wholeWord = (FindDialog1.Flags & FR_WHOLEWORD) != 0;
    const bool matchCase = (FindDialog1.Flags & FR_MATCHCASE) != 0;
    const SearchForward search = [&](long start, long length) {
        return RichEdit1.Find(what, start, length, wholeWord, matchCase);
    };

    long selStart = 0, selEnd = 0;
    RichEdit1.GetSel(selStart, selEnd);
    const long hit = (FindDialog1.Flags & FR_DOWN)
                         ? FindDownward(selStart, selEnd - selStart, RichEdit1.TextLength(), search)
                         : FindUpward(selStart, search);
    if (hit < 0) return;
    RichEdit1.SetSel(hit, hit + static_cast<long>(Widen(what).size()));
    RichEdit1.ScrollCaret();
}

void TForm1::CopyClick() { RichEdit1.CopyToClipboard(); }

void TForm1::SelectAllClick() { RichEdit1.SelectAll(); }

void TForm1::H1Click() {
    const std::string path = ChangeFileExt(ExeFullPath, ".txt");
    RichEdit1.Clear();
    if (FileExists(path)) {
        std::string bytes;
        if (!ReadWholeFile(path, bytes)) throw AppError(path + " を読み込めません");
        if (bytes.rfind("{\\rtf", 0) == 0) {
            RichEdit1.LoadRtf(bytes);
        } else {
            RichEdit1.SetPlainText(bytes);
        }
    } else {
        RichEdit1.SetPlainText(Memo2.Text());
    }
    desktop.Beep();
}
