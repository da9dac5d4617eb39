// Placeholders until this subsystem's window side is written.
#include "app/main_form_win.h"

bool TForm1::CheckEditor() { return false; }
void TForm1::JumpToErrorLine() {}
void TForm1::OpenFileInEditor(ListBox&) {}
void TForm1::OutputWndProc(TMessage&) {}
void TForm1::FormShow() {}
void TForm1::ListBox1DblClick() {}
void TForm1::ListBox2DblClick() {}
