// Placeholders until this subsystem's window side is written.
#include "app/main_form_win.h"

void TForm1::Find1Click() {}
void TForm1::CopyClick() {}
void TForm1::SelectAllClick() {}
void TForm1::FindDialog1Find() {}
void TForm1::H1Click() {}
