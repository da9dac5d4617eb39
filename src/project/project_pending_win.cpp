// Placeholders until this subsystem's window side is written.
#include "app/main_form_win.h"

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
