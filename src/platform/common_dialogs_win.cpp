#include "platform/common_dialogs_win.h"

#include "platform/system_library_win.h"

namespace {

HMODULE CommonDialogLibrary() {
    static const HMODULE library = LoadSystemLibrary(L"comdlg32.dll");
    return library;
}

// Looked up at each call: dialogs open rarely, and the lookup costs nothing beside one.
template <typename Function, typename Setup>
auto CallEntry(const char* name, Setup* setup) {
    const HMODULE library = CommonDialogLibrary();
    // Through void*: GetProcAddress's own type says nothing of the entry's.
    const Function entry =
        library ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
    using Result = decltype(entry(setup));
    return entry ? entry(setup) : Result{};
}

}  // namespace

BOOL ShowOpenFileDialog(OPENFILENAMEW* setup) {
    return CallEntry<decltype(&GetOpenFileNameW)>("GetOpenFileNameW", setup);
}

BOOL ShowSaveFileDialog(OPENFILENAMEW* setup) {
    return CallEntry<decltype(&GetSaveFileNameW)>("GetSaveFileNameW", setup);
}

BOOL ShowFontDialog(CHOOSEFONTW* setup) { return CallEntry<decltype(&ChooseFontW)>("ChooseFontW", setup); }

BOOL ShowColorDialog(CHOOSECOLORW* setup) { return CallEntry<decltype(&ChooseColorW)>("ChooseColorW", setup); }

HWND ShowFindDialog(FINDREPLACEW* setup) { return CallEntry<decltype(&FindTextW)>("FindTextW", setup); }
