#pragma once
// The common dialogs (open, save, font, colour, find), with their library loaded on first use:
// loading it costs a noticeable part of the start-up, and most sessions open no dialog.
// Each returns what its Windows namesake returns; FALSE (or no window) when the library is
// missing, as if the user had cancelled.
#include <windows.h>

#include <commdlg.h>

BOOL ShowOpenFileDialog(OPENFILENAMEW* setup);
BOOL ShowSaveFileDialog(OPENFILENAMEW* setup);
BOOL ShowFontDialog(CHOOSEFONTW* setup);
BOOL ShowColorDialog(CHOOSECOLORW* setup);
HWND ShowFindDialog(FINDREPLACEW* setup);
