// Operations whose subsystems are not in place yet.
#include "app/main_form_win.h"
#include "settings/settings_dialog_win.h"

void TForm1::Button1Click() {}
bool TForm1::CheckCompiler() { return false; }
void TForm1::RunCompilerStep(char*, uint32_t, const std::string&, const std::string&) {}
void TForm1::RunCaptured(char*, uint32_t, const std::string&, const std::string&) {}
void TForm1::MarkErrorLines() {}
void TForm1::LoadSettings(const std::string&) {}
void TForm1::SaveSettings(const std::string&) {}
void TForm1::E1Click() {}
void TForm1::C1Click() {}
void TForm1::N5Click() {}
void TForm1::N4Click() {}
void TForm1::B1Click() {}
void TForm1::N6Click() {}
void TForm1::SetListFontSize(int) {}
void TForm1::SaveProject(const std::string&) {}
bool TForm1::LoadProject(const std::string&) { return false; }
void TForm1::SaveProjectAs() {}
void TForm1::N1Click() {}
void TForm1::O1Click() {}
void TForm1::N3Click() {}
void TForm1::P1Click() {}
void TForm1::D1Click() {}
int TForm1::DeleteFilesByMask(const std::string&, const std::string&) { return 0; }
bool TForm1::FindSpecialProject(const std::string&) { return false; }
bool TForm1::CheckEditor() { return false; }
void TForm1::JumpToErrorLine() {}
void TForm1::OpenFileInEditor(ListBox&) {}
void TForm1::OutputWndProc(TMessage&) {}
void TForm1::FormShow() {}
void TForm1::ListBox1DblClick() {}
void TForm1::ListBox2DblClick() {}
void TForm1::Find1Click() {}
void TForm1::CopyClick() {}
void TForm1::SelectAllClick() {}
void TForm1::FindDialog1Find() {}
void TForm1::H1Click() {}

TForm2::TForm2(TForm1& f) : Form1(f) {}
TForm2::~TForm2() {}
void TForm2::Create() {}
