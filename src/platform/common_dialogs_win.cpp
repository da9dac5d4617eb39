#include "platform/common_dialogs_win.h"

#include "platform/system_library_win.h"

namespace {

template <typename Function>
Function CommonDialogEntry(const char* name) {
    static const HMODULE library = LoadSystemLibrary(L"comdlg32.dll");
    if (!library) return nullptr;
    // Through void*: GetProcAddress's own type says nothing of the entry's.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

}  // namespace

BOOL ShowOpenFileDialog(OPENFILENAMEW* setup) {
    static const auto entry = CommonDialogEntry<decltype(&GetOpenFileNameW)>("GetOpenFileNameW");
    return entry ? entry(setup) : FALSE;
}

BOOL ShowSaveFileDialog(OPENFILENAMEW* setup) {
    static const auto entry = CommonDialogEntry<decltype(&GetSaveFileNameW)>("GetSaveFileNameW");
    return entry ? entry(setup) : FALSE;
}

BOOL ShowFontDialog(CHOOSEFONTW* setup) {
    static const auto entry = CommonDialogEntry<decltype(&ChooseFontW)>("ChooseFontW");
    return entry ? entry(setup) : FALSE;
}

BOOL ShowColorDialog(CHOOSECOLORW* setup) {
    static const auto entry = CommonDialogEntry<decltype(&ChooseColorW)>("ChooseColorW");
    return entry ? entry(setup) : FALSE;
}

HWND ShowFindDialog(FINDREPLACEW* setup) {
    static const auto entry = CommonDialogEntry<decltype(&FindTextW)>("FindTextW");
    return entry ? entry(setup) : nullptr;
}
