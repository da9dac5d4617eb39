// Files dropped from Explorer: WM_DROPFILES taken apart into a typed event.
#include "platform/form_win.h"

#include "platform/controls_internal_win.h"
#include "platform/encoding.h"
#include "platform/shell_entries_win.h"

namespace {

// The innermost of our controls under a point of the form's client area, or the form itself.
Control* ControlAt(HWND form, POINT client) {
    HWND window = form;
    for (;;) {
        HWND child = ChildWindowFromPointEx(window, client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!child || child == window) break;
        MapWindowPoints(window, child, &client, 1);
        window = child;
    }
    // A window of a class of its own inside one of ours (a combo box's edit) counts as its owner.
    for (HWND w = window; w; w = GetParent(w))
        if (Control* control = ControlOf(w)) return control;
    return nullptr;
}

std::vector<DroppedFile> DroppedFiles(HDROP drop) {
    std::vector<DroppedFile> files;
    const UINT count = shell::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = shell::DragQueryFileW(drop, i, nullptr, 0);
        std::wstring name(static_cast<size_t>(length) + 1, L'\0');
        name.resize(shell::DragQueryFileW(drop, i, name.data(), length + 1));
        const DWORD attributes = GetFileAttributesW(name.c_str());
        DroppedFile file;
        file.path = Narrow(name);
        file.folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        file.representable = FitsCodePage932(name);
        files.push_back(std::move(file));
    }
    return files;
}

}  // namespace

void Form::AcceptFileDrops(std::function<void(const FileDropEvent&)> onDrop) {
    // All that DragAcceptFiles does, without loading the shell's library at start.
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, GetWindowLongPtrW(hwnd_, GWL_EXSTYLE) | WS_EX_ACCEPTFILES);
    AddMessageHandler(WM_DROPFILES, [this, onDrop = std::move(onDrop)](WPARAM wp, LPARAM) -> LRESULT {
        const auto drop = reinterpret_cast<HDROP>(wp);
        POINT at{};
        shell::DragQueryPoint(drop, &at);
        FileDropEvent event{DroppedFiles(drop), ControlAt(hwnd_, at)};
        // The drop's memory is the receiver's to free, whatever the handler does.
        shell::DragFinish(drop);
        onDrop(event);
        return 0;
    });
}

void Form::BringToFront() {
    if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
    else ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
}
