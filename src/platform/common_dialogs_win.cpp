/*
 * Forwards each dialog request to the function of the same name in comdlg32.dll, looked up at run
 * time through one shared module handle.
 */
#include "platform/common_dialogs_win.h"

#include "platform/system_library_win.h"

namespace {

HMODULE CommonDialogLibrary() {
    // The first call alone runs the load; a null result is kept as well, so later dialogs do not
    // try again.
    static const HMODULE library = LoadSystemLibrary(L"comdlg32.dll");
    return library;
}

}  // namespace

BOOL ShowOpenFileDialog(OPENFILENAMEW* setup) {
    return CallLibraryEntry<decltype(&GetOpenFileNameW)>(CommonDialogLibrary(), "GetOpenFileNameW", setup);
}

BOOL ShowSaveFileDialog(OPENFILENAMEW* setup) {
    return CallLibraryEntry<decltype(&GetSaveFileNameW)>(CommonDialogLibrary(), "GetSaveFileNameW", setup);
}

BOOL ShowFontDialog(CHOOSEFONTW* setup) {
    return CallLibraryEntry<decltype(&ChooseFontW)>(CommonDialogLibrary(), "ChooseFontW", setup);
}

BOOL ShowColorDialog(CHOOSECOLORW* setup) {
    return CallLibraryEntry<decltype(&ChooseColorW)>(CommonDialogLibrary(), "ChooseColorW", setup);
}

HWND ShowFindDialog(FINDREPLACEW* setup) {
    return CallLibraryEntry<decltype(&FindTextW)>(CommonDialogLibrary(), "FindTextW", setup);
}
