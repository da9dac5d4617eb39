#include "driver.h"

#include <commctrl.h>
#include <dlgs.h>
#include <richedit.h>

#include <algorithm>
#include <cwchar>
#include <set>

#include "menu_probe/menu_probe.h"

namespace e2e {

namespace {

constexpr DWORD kPoll = 20;          // ms between looks at the program
constexpr DWORD kSendTimeout = 5000;  // ms for one message to be answered

bool Send(HWND window, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result = nullptr) {
    DWORD_PTR r = 0;
    if (!SendMessageTimeoutW(window, msg, wp, lp, SMTO_NORMAL, kSendTimeout, &r)) return false;
    if (result) *result = static_cast<LRESULT>(r);
    return true;
}

std::wstring Convert(const std::string& bytes, UINT codePage) {
    if (bytes.empty()) return {};
    int n = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
    return out;
}

std::string Convert(const std::wstring& text, UINT codePage) {
    if (text.empty()) return {};
    int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        if (done()) return true;
        if (GetTickCount64() >= end) return done();
        Sleep(kPoll);
    }
}

// ---- windows ----

std::wstring ClassName(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

std::wstring WindowText(HWND window) {
    LRESULT length = 0;
    if (!Send(window, WM_GETTEXTLENGTH, 0, 0, &length)) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    LRESULT got = 0;
    if (!Send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), &got)) return {};
    text.resize(static_cast<size_t>(got));
    return text;
}

bool SetWindowTextRemote(HWND window, const std::wstring& text) {
    LRESULT ok = 0;
    return Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), &ok) && ok;
}

namespace {

struct TopSearch {
    DWORD pid;
    bool visibleOnly;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTop(HWND w, LPARAM lp) {
    auto* s = reinterpret_cast<TopSearch*>(lp);
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    if (owner == s->pid && (!s->visibleOnly || IsWindowVisible(w))) s->found.push_back(w);
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND w, LPARAM lp) {
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
    return TRUE;
}

}  // namespace

std::vector<HWND> TopWindows(DWORD pid, bool visibleOnly) {
    TopSearch search{pid, visibleOnly, {}};
    EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> Descendants(HWND parent) {
    std::vector<HWND> found;
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::vector<HWND> FindDescendants(HWND parent, const std::wstring& cls, const wchar_t* text) {
    std::vector<HWND> found;
    for (HWND w : Descendants(parent)) {
        if (_wcsicmp(ClassName(w).c_str(), cls.c_str()) != 0) continue;
        if (text && WindowText(w) != text) continue;
        found.push_back(w);
    }
    std::stable_sort(found.begin(), found.end(), [](HWND a, HWND b) { return WindowRect(a).top < WindowRect(b).top; });
    return found;
}

HWND FindDescendant(HWND parent, const std::wstring& cls, const wchar_t* text) {
    std::vector<HWND> found = FindDescendants(parent, cls, text);
    return found.empty() ? nullptr : found.front();
}

RECT WindowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

std::string Describe(DWORD pid) {
    std::string out = "visible windows of process ";
    out += std::to_string(pid);
    out += ':';
    auto line = [&out](const char* indent, HWND w, const std::wstring& text) {
        out += indent;
        out += ToUtf8(ClassName(w));
        out += "] \"";
        out += ToUtf8(text);
        out += '"';
    };
    for (HWND w : TopWindows(pid, true)) {
        line("\n  [", w, WindowText(w));
        if (ClassName(w) != L"#32770") continue;
        for (HWND c : Descendants(w)) {
            std::wstring t = WindowText(c);
            if (!t.empty()) line("\n      [", c, t);
        }
    }
    return out;
}

void Click(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

void PressDialogButton(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::wstring MessageBoxText(HWND box) {
    std::wstring text;
    for (HWND c : Descendants(box)) {
        if (_wcsicmp(ClassName(c).c_str(), L"Static") != 0) continue;
        std::wstring t = WindowText(c);
        if (t.empty()) continue;
        if (!text.empty()) text += L"\n";
        text += t;
    }
    return text;
}

bool ChooseFileInDialog(HWND dialog, const std::wstring& path) {
    // The file-name field is the edit inside combo box cmb13 on Windows, edit edt1 on wine.
    HWND field = nullptr;
    if (HWND combo = GetDlgItem(dialog, cmb13)) {
        field = _wcsicmp(ClassName(combo).c_str(), L"Edit") == 0 ? combo : FindDescendant(combo, L"Edit");
    }
    if (!field) field = GetDlgItem(dialog, edt1);
    if (!field) return false;
    // Typed again should the dialog still be filling in its initial name.
    const bool typed = WaitUntil([&] {
        if (WindowText(field) == path) return true;
        SetWindowTextRemote(field, path);
        return false;
    });
    if (!typed) return false;
    PressDialogButton(dialog, IDOK);
    return true;
}

// ---- memory inside the program ----

RemoteMemory::RemoteMemory(HANDLE process, size_t size)
    : process_(process), base_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}

RemoteMemory::~RemoteMemory() {
    if (base_) VirtualFreeEx(process_, base_, 0, MEM_RELEASE);
}

bool RemoteMemory::Write(const void* data, size_t size, size_t offset) {
    SIZE_T done = 0;
    return base_ && WriteProcessMemory(process_, Address(offset), data, size, &done) && done == size;
}

bool RemoteMemory::Read(void* data, size_t size, size_t offset) const {
    SIZE_T done = 0;
    return base_ && ReadProcessMemory(process_, Address(offset), data, size, &done) && done == size;
}

bool PaneText(HANDLE process, HWND pane, std::wstring& text) {
    LRESULT length = 0;
    if (!Send(pane, WM_GETTEXTLENGTH, 0, 0, &length)) return false;
    const size_t capacity = (static_cast<size_t>(length) + 2) * sizeof(wchar_t);
    RemoteMemory memory(process, sizeof(GETTEXTEX) + capacity);
    GETTEXTEX request{};
    request.cb = static_cast<DWORD>(capacity);
    request.flags = GT_DEFAULT;
    request.codepage = 1200;
    if (!memory.Write(&request, sizeof request)) return false;
    LRESULT got = 0;
    if (!Send(pane, EM_GETTEXTEX, reinterpret_cast<WPARAM>(memory.Address()),
              reinterpret_cast<LPARAM>(memory.Address(sizeof(GETTEXTEX))), &got))
        return false;
    text.assign(static_cast<size_t>(got), L'\0');
    return got == 0 || memory.Read(text.data(), static_cast<size_t>(got) * sizeof(wchar_t), sizeof(GETTEXTEX));
}

bool PaneSelection(HANDLE process, HWND pane, LONG& start, LONG& end) {
    RemoteMemory memory(process, sizeof(CHARRANGE));
    CHARRANGE range{-1, -1};
    if (!memory.Write(&range, sizeof range) ||
        !Send(pane, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(memory.Address())) || !memory.Read(&range, sizeof range))
        return false;
    start = range.cpMin;
    end = range.cpMax;
    return true;
}

bool SetPaneSelection(HANDLE process, HWND pane, LONG start, LONG end) {
    RemoteMemory memory(process, sizeof(CHARRANGE));
    CHARRANGE range{start, end};
    return memory.Write(&range, sizeof range) &&
           Send(pane, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(memory.Address()));
}

bool SelectionUnderlined(HANDLE process, HWND pane, bool& underlined) {
    RemoteMemory memory(process, sizeof(CHARFORMAT2W));
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    if (!memory.Write(&format, sizeof format) ||
        !Send(pane, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(memory.Address())) ||
        !memory.Read(&format, sizeof format))
        return false;
    // Underlined throughout: the mask says the effect is the same over the whole selection.
    underlined = (format.dwMask & CFM_UNDERLINE) && (format.dwEffects & CFE_UNDERLINE);
    return true;
}

bool PaneCharPosition(HANDLE process, HWND pane, LONG index, POINT& client) {
    RemoteMemory memory(process, sizeof(POINTL));
    POINTL point{-1, -1};
    if (!memory.Write(&point, sizeof point) ||
        !Send(pane, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(memory.Address()), index) ||
        !memory.Read(&point, sizeof point))
        return false;
    client = {point.x, point.y};
    return true;
}

bool StatusPanelText(HANDLE process, HWND bar, int panel, std::wstring& text) {
    LRESULT info = 0;
    if (!Send(bar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(panel), 0, &info)) return false;
    const size_t length = LOWORD(info);
    RemoteMemory memory(process, (length + 1) * sizeof(wchar_t));
    if (!Send(bar, SB_GETTEXTW, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(memory.Address()))) return false;
    text.assign(length, L'\0');
    return length == 0 || memory.Read(text.data(), length * sizeof(wchar_t));
}

std::vector<std::wstring> ListItems(HWND list) {
    std::vector<std::wstring> items;
    LRESULT count = 0;
    if (!Send(list, LB_GETCOUNT, 0, 0, &count)) return items;
    for (LRESULT i = 0; i < count; ++i) {
        LRESULT length = 0;
        Send(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0, &length);
        std::wstring item(static_cast<size_t>(length < 0 ? 0 : length) + 1, L'\0');
        LRESULT got = 0;
        Send(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()), &got);
        item.resize(got < 0 ? 0 : static_cast<size_t>(got));
        items.push_back(item);
    }
    return items;
}

void DoubleClickAt(HWND window, POINT client) {
    const LPARAM at = MAKELPARAM(client.x, client.y);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
    PostMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
}

// ---- files and paths ----

bool FileExists(const std::wstring& path) {
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ReadFileBytes(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return {};
    std::string bytes;
    char chunk[65536];
    DWORD got = 0;
    while (ReadFile(h, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
    CloseHandle(h);
    return bytes;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(h);
    return ok;
}

bool LastWriteTime(const std::wstring& path, FILETIME& time) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
    time = data.ftLastWriteTime;
    return true;
}

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

std::wstring FromUtf8(const std::string& text) { return Convert(text, CP_UTF8); }
std::string ToUtf8(const std::wstring& text) { return Convert(text, CP_UTF8); }
std::wstring FromCp932(const std::string& text) { return Convert(text, 932); }
std::string ToCp932(const std::wstring& text) { return Convert(text, 932); }

std::wstring ModuleFolder() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path.substr(0, path.find_last_of(L"\\/"));
}

std::wstring PathFromEnv(const wchar_t* name, const std::wstring& fallback) {
    wchar_t value[32768];
    DWORD n = GetEnvironmentVariableW(name, value, 32768);
    if (n == 0 || n >= 32768) return fallback;
    std::wstring folder(value, n);
    // ctest hands over Linux paths; wine maps the Linux root to drive Z:.
    if (folder[0] == L'/') {
        std::replace(folder.begin(), folder.end(), L'/', L'\\');
        folder = L"Z:" + folder;
    }
    while (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
    return folder;
}

int DisplayDpi() {
    using SetContextFn = HANDLE(WINAPI*)(HANDLE);
    const auto setContext = reinterpret_cast<SetContextFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetThreadDpiAwarenessContext")));
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, for the test's thread
    if (setContext) setContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)));
    DWORD dpi = 0, size = sizeof(dpi);
    if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", RRF_RT_REG_DWORD, nullptr, &dpi,
                     &size) != ERROR_SUCCESS || dpi == 0)
        return 96;
    return static_cast<int>(dpi);
}

bool WaitPainted(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return WaitUntil([&] {
        if (GetUpdateRect(window, nullptr, FALSE)) return false;
        for (HWND w : Descendants(window))
            if (IsWindowVisible(w) && GetUpdateRect(w, nullptr, FALSE)) return false;
        return true;
    });
}

bool SaveWindowBitmap(HWND window, const std::wstring& path) {
    const RECT r = WindowRect(window);
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return false;
    // Taken from the screen: a device context of another process cannot be drawn into.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY | CAPTUREBLT);
    SelectObject(memory, old);

    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    std::string pixels(stride * static_cast<size_t>(height), '\0');
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), reinterpret_cast<BITMAPINFO*>(&header),
              DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    std::set<unsigned> colours;
    for (int y = 0; y < height && colours.size() < 2; ++y)
        for (int x = 0; x < width && colours.size() < 2; ++x) {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(pixels.data()) + y * stride + x * 3;
            colours.insert(p[0] | (p[1] << 8) | (p[2] << 16));
        }

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size());
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
    bytes += pixels;
    return WriteFileBytes(path, bytes) && colours.size() > 1;
}

// ---- the program under test ----

Program::~Program() {
    if (info_.hProcess) {
        if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(info_.hProcess, 1);
            WaitForSingleObject(info_.hProcess, kSendTimeout);
        }
        CloseHandle(info_.hProcess);
        CloseHandle(info_.hThread);
    }
}

bool Program::Start(const std::wstring& exe, const std::wstring& workDir, const std::wstring& arguments) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    return CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, workDir.c_str(),
                          &startup, &info_) != FALSE;
}

bool Program::WaitExit(DWORD timeoutMs, DWORD& exitCode) {
    if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
    GetExitCodeProcess(info_.hProcess, &exitCode);
    return true;
}

HWND Program::FindTopWindow(const std::wstring& cls, const std::wstring& caption) const {
    for (HWND w : TopWindows(Pid(), true))
        if (ClassName(w) == cls && WindowText(w) == caption) return w;
    return nullptr;
}

HWND Program::WaitTopWindow(const std::wstring& cls, const std::wstring& caption, DWORD timeoutMs) const {
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindTopWindow(cls, caption)) != nullptr; }, timeoutMs);
    return found;
}

HWND Program::WaitMainWindow(DWORD timeoutMs) {
    main_ = WaitTopWindow(L"QuelmarForm", L" IDE_QUELMAR  Ver.0.23", timeoutMs);
    return main_;
}

int Program::CountWindows(const std::wstring& cls) const {
    int n = 0;
    for (HWND w : TopWindows(Pid(), false))
        if (ClassName(w) == cls) ++n;
    return n;
}

const std::vector<MenuItem>& Program::Menu() {
    if (!menu_.empty() || !main_) return menu_;
    wchar_t name[64];
    menu_probe::BlockName(Pid(), name);
    HANDLE map = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(menu_probe::Block), name);
    if (!map) return menu_;
    auto* block = static_cast<menu_probe::Block*>(MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(menu_probe::Block)));
    HMODULE probe = LoadLibraryW((ModuleFolder() + L"\\e2e_menu_probe.dll").c_str());
    auto hook = probe ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(probe, "MenuProbeHook"))) : nullptr;
    if (block && hook) {
        block->window = main_;
        InterlockedExchange(&block->state, menu_probe::kRequest);
        // The probe runs when the program's thread takes a message from its queue.
        if (HHOOK h = SetWindowsHookExW(WH_GETMESSAGE, hook, probe, GetWindowThreadProcessId(main_, nullptr))) {
            WaitUntil([&] {
                PostMessageW(main_, WM_NULL, 0, 0);
                return block->state == menu_probe::kDone;
            });
            UnhookWindowsHookEx(h);
        }
        if (block->state == menu_probe::kDone)
            for (int i = 0; i < block->count && i < menu_probe::kMaxItems; ++i)
                menu_.push_back({block->items[i].id, block->items[i].bar, block->items[i].text});
    }
    if (block) UnmapViewOfFile(block);
    CloseHandle(map);
    return menu_;
}

bool Program::MenuCommand(const std::wstring& caption) {
    for (const MenuItem& item : Menu()) {
        if (item.text == caption && item.id != 0 && item.id != static_cast<UINT>(-1)) {
            // What choosing the item with the mouse or its access key sends.
            PostMessageW(main_, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
            return true;
        }
    }
    return false;
}

}  // namespace e2e
