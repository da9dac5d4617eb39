#include "platform/find_dialog_win.h"

#include <iterator>

// Control numbers of the standard dialogs; needs <windows.h> first.
#include <dlgs.h>

#include "platform/application_win.h"
#include "platform/common_dialogs_win.h"
#include "platform/encoding.h"

// The find dialog reports to its owner through the message registered under FINDMSGSTRING.
FindDialog::FindDialog() : reportMessage_(RegisterWindowMessageW(FINDMSGSTRINGW)) {
    setup_.lStructSize = sizeof(setup_);
    setup_.Flags = options_;
    setup_.lpstrFindWhat = text_;
    setup_.wFindWhatLen = static_cast<WORD>(std::size(text_));
}

FindDialog::~FindDialog() {
    if (dialog_) {
        RemoveModelessDialog(dialog_);
        DestroyWindow(dialog_);
    }
}

void FindDialog::Show(Form& owner) {
    if (dialog_ && IsWindow(dialog_)) {
        SetForegroundWindow(dialog_);
        BringWindowToTop(dialog_);
        return;
    }
    // The dialog reports to its owner with a registered message, which the owner's own
    // procedure knows nothing of.
    if (listening_ != &owner) {
        owner.AddMessageHandler(reportMessage_, [this](WPARAM, LPARAM lp) {
            return OnReport(*reinterpret_cast<const FINDREPLACEW*>(lp));
        });
        listening_ = &owner;
    }
    setup_.hwndOwner = owner.Handle();
    // Only the text and the user's options carry over to the next opening.
    setup_.Flags = options_;
    dialog_ = ShowFindDialog(&setup_);
    if (dialog_) AddModelessDialog(dialog_);
}

LRESULT FindDialog::OnReport(const FINDREPLACEW& report) {
    if (report.Flags & FR_DIALOGTERM) {
        // Some implementations clear the flags once the dialog is gone; its controls still
        // tell what the user left.
        if (IsWindow(dialog_)) {
            options_ = 0;
            if (IsDlgButtonChecked(dialog_, rad2) == BST_CHECKED) options_ |= FR_DOWN;
            if (IsDlgButtonChecked(dialog_, chx1) == BST_CHECKED) options_ |= FR_WHOLEWORD;
            if (IsDlgButtonChecked(dialog_, chx2) == BST_CHECKED) options_ |= FR_MATCHCASE;
            GetDlgItemTextW(dialog_, edt1, text_, static_cast<int>(std::size(text_)));
        }
        RemoveModelessDialog(dialog_);
        dialog_ = nullptr;
    } else if (report.Flags & FR_FINDNEXT) {
        options_ = report.Flags & (FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE);
        if (onFindNext)
            onFindNext({Narrow(std::wstring(text_)), (report.Flags & FR_DOWN) != 0, (report.Flags & FR_WHOLEWORD) != 0,
                        (report.Flags & FR_MATCHCASE) != 0});
    }
    return 0;
}
