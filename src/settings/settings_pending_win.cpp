// Placeholders until this subsystem's window side is written.
#include "app/main_form_win.h"
#include "settings/settings_dialog_win.h"

void TForm1::LoadSettings(const std::string&) {}
void TForm1::SaveSettings(const std::string&) {}
void TForm1::E1Click() {}
void TForm1::C1Click() {}
void TForm1::N5Click() {}
void TForm1::N4Click() {}
void TForm1::B1Click() {}
void TForm1::N6Click() {}
void TForm1::SetListFontSize(int) {}
TForm2::TForm2(TForm1& f) : Form1(f) {}
TForm2::~TForm2() {}
void TForm2::Create() {}
