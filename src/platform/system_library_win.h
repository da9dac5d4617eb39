#pragma once
#include <windows.h>

#include <type_traits>

// A system library by name, from the system folder only: a file of that name planted beside
// the program or in the current folder is never loaded instead.
HMODULE LoadSystemLibrary(const wchar_t* name);

// The entry `name` of a library loaded on demand, or null without the library or the entry.
template <typename Function>
Function LibraryEntry(HMODULE library, const char* name) {
    // Through void*: GetProcAddress's own type says nothing of the entry's.
    return library ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
}

// Calls that entry; without it, the call does nothing and gives the result type's zero. Looked
// up at each call: such entries are called rarely, and the lookup costs nothing beside the call.
template <typename Function, typename... Args>
auto CallLibraryEntry(HMODULE library, const char* name, Args... args) {
    const Function entry = LibraryEntry<Function>(library, name);
    using Result = decltype(entry(args...));
    if constexpr (std::is_void_v<Result>) {
        if (entry) entry(args...);
    } else {
        return entry ? entry(args...) : Result{};
    }
}
