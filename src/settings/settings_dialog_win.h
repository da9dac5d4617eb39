#pragma once
// The settings dialog: three pages over the main window's state, modal, never discarding.
#include <string>

#include "platform/controls_win.h"
#include "platform/desktop.h"

class TForm1;

class TForm2 {
public:
    explicit TForm2(TForm1& form1);
    ~TForm2();
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    // Creates the (hidden) window and its controls, then runs FormCreate.
    void Create();
    // Places the dialog, activates the page and runs it modally until it closes.
    void ShowModalOnPage(int page);
    bool IsOpen() const { return open_; }

    void FormCreate();
    void ApplySettings();
    void FormCloseQuery(bool& CanClose);
    void Button3Click();
    void Button2Click();
    void Button4Click();
    void CB_DSP_FNAM_ONLYClick();

    TForm1& Form1;

    Form form;
    PageControl PageControl1;
    Panel* TabSheet1 = nullptr;
    Panel* TabSheet2 = nullptr;
    Panel* TabSheet3 = nullptr;
    Button Button2;
    Edit Edit3;
    Memo Memo1;
    StaticText StaticText1;
    Edit EdEdPrm;
    GroupBox GroupBox1;
    RadioButton RB_STD;
    RadioButton RB_HIDE;
    RadioButton RB_MIFES;
    Button Button4;
    Edit Edit4;
    CheckBox CB_OBJCONV;
    CheckBox CB_DSP_CMD;
    CheckBox CB_DSP_FNAM_ONLY;
    Button Button3;
    FileDialogSetup OpenDialog1;

private:
    // The browse steps shared by Button2 and Button4.
    void Browse(Edit& edit, const std::string& stored, const char* title, const char* filter);

    bool open_ = false;
    HFONT font_ = nullptr;
    HFONT fixedFont_ = nullptr;
};
