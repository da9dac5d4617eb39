#pragma once
// The system's modeless find dialog, reporting each press of its find-next button as a
// request. Text and options are kept between openings, as the user left them.
#include <windows.h>
#include <commdlg.h>

#include <functional>
#include <string>

#include "platform/form_win.h"

struct FindRequest {
    std::string text;  // code page 932
    bool down = true;
    bool wholeWord = false;
    bool matchCase = false;
};

class FindDialog {
public:
    FindDialog();
    ~FindDialog();
    FindDialog(const FindDialog&) = delete;
    FindDialog& operator=(const FindDialog&) = delete;

    // Opens the dialog owned by owner, or brings it to the top when it is open already.
    void Show(Form& owner);

    std::function<void(const FindRequest&)> onFindNext;

private:
    LRESULT OnReport(const FINDREPLACEW& report);

    FINDREPLACEW setup_{};
    wchar_t text_[256] = {};
    DWORD options_ = FR_DOWN;  // direction, whole word, match case as last left
    HWND dialog_ = nullptr;
    UINT reportMessage_ = 0;
    Form* listening_ = nullptr;  // the owner whose window procedure hands us the reports
};
