// Top-level windows of the form layer.
#include "platform/form_win.h"

#include "platform/controls_internal_win.h"
#include "platform/dpi_scale.h"
#include "platform/dpi_win.h"
#include "platform/encoding.h"
#include "platform/modal_win.h"
#include "platform/normal_position.h"

void Form::Create(const CreateArgs& args) {
    const DesignRect& b = args.bounds;
    x_ = b.x; y_ = b.y; w_ = b.w; h_ = b.h;
    design_ = b;
    CreateWindowHandle(kFormClass, args.style, args.exStyle | WS_EX_CONTROLPARENT, args.caption, args.owner);
    windowProc = [this](TMessage& m) { DefaultHandler(m); };
    // The window is made at the designed size; only now is its display, and so its scale, known.
    dpi_ = WindowDpi(hwnd_);
    if (dpi_ != kDesignDpi && b.w != CW_USEDEFAULT && b.h != CW_USEDEFAULT)
        SetWindowPos(hwnd_, nullptr, 0, 0, Scale(b.w), Scale(b.h), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::ReleaseLayout() {
    if (!layoutHeld_) return;
    layoutHeld_ = false;
    RealignTree();
}

void Form::ChangeDpi(int dpi, const RECT& suggested) {
    // Wine also reports a move within the same scale, with a rectangle of its own.
    if (dpi <= 0 || dpi == dpi_) return;
    dpi_ = dpi;
    ApplyDpi(dpi);
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    RealignTree();
    if (onDpiChanged) onDpiChanged();
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Form::AddMessageHandler(UINT msg, std::function<LRESULT(WPARAM, LPARAM)> handler) {
    messageHandlers_.emplace_back(msg, std::move(handler));
}

void Form::SetMenu(HMENU menu) { ::SetMenu(hwnd_, menu); }

void Form::Close() { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }

void Form::CloseNow() { SendMessageW(hwnd_, WM_CLOSE, 0, 0); }

void Form::ShowWithFirstControlFocused() {
    ShowWindow(hwnd_, SW_SHOW);
    if (HWND first = GetNextDlgTabItem(hwnd_, nullptr, FALSE)) ::SetFocus(first);
}

void Form::SetDefaultButton(Control& button) {
    defaultButton_ = &button;
    SendMessageW(button.Handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void Form::Show() {
    ShowWindow(hwnd_, SW_SHOW);
    if (!shown_) {
        shown_ = true;
        if (onShow) onShow();
    }
}

RECT Form::PersistentBounds() const {
    RECT rc{};
    if (IsIconic(hwnd_)) {
        WINDOWPLACEMENT wp{};
        wp.length = sizeof(wp);
        GetWindowPlacement(hwnd_, &wp);
        rc = wp.rcNormalPosition;
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        if (GetMonitorInfoW(MonitorFromRect(&rc, MONITOR_DEFAULTTONEAREST), &monitor)) {
            const ScreenBounds b = WorkAreaToScreen({rc.left, rc.top, rc.right, rc.bottom}, monitor.rcWork.left,
                                                    monitor.rcWork.top, monitor.rcMonitor.left, monitor.rcMonitor.top);
            rc = RECT{b.left, b.top, b.right, b.bottom};
        }
    } else {
        GetWindowRect(hwnd_, &rc);
    }
    return rc;
}

void Form::SetClientSize(int w, int h) {
    RECT rc{0, 0, Scale(w), Scale(h)};
    AdjustWindowRectForDpi(rc, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), GetMenu(hwnd_) != nullptr,
                           static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)), dpi_);
    SetBounds(x_, y_, rc.right - rc.left, rc.bottom - rc.top);
}

int Form::AddCommand(std::function<void()> onClick) {
    const int id = 1000 + static_cast<int>(menuCommands.size());
    menuCommands.push_back(std::move(onClick));
    return id;
}

int Form::AddMenuItem(HMENU menu, const std::string& caption, std::function<void()> onClick) {
    const int id = AddCommand(std::move(onClick));
    std::wstring w = Widen(caption);
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(id), w.c_str());
    return id;
}

bool Form::HandleOwn(TMessage& m) {
    for (const auto& [msg, handler] : messageHandlers_) {
        if (msg != 0 && msg == m.Msg) {
            m.Result = handler(m.WParam, m.LParam);
            return true;
        }
    }
    switch (m.Msg) {
    case DM_GETDEFID:
        // The message loop's dialog keys ask a window that is no dialog for its default
        // button too; Enter then presses it.
        if (!defaultButton_) return false;
        m.Result = MAKELRESULT(GetDlgCtrlID(defaultButton_->Handle()), DC_HASDEFID);
        return true;
    case WM_COMMAND:
        if (m.LParam == 0 && HIWORD(m.WParam) == 0) {
            int index = LOWORD(m.WParam) - 1000;
            if (index >= 0 && index < static_cast<int>(menuCommands.size()) && menuCommands[static_cast<size_t>(index)]) {
                menuCommands[static_cast<size_t>(index)]();
                return true;
            }
        }
        return false;
    case WM_CLOSE: {
        bool canClose = true;
        if (onCloseQuery) onCloseQuery(canClose);
        if (canClose && hideOnClose) {
            HideModalWindow(hwnd_);
        } else if (canClose) {
            if (onDestroy) onDestroy();
            DestroyWindow(hwnd_);
        }
        return true;
    }
    case WM_QUERYENDSESSION: {
        if (onQueryEndSession) {
            m.Result = onQueryEndSession();
            return true;
        }
        bool canClose = true;
        if (onCloseQuery) onCloseQuery(canClose);
        m.Result = canClose;
        return true;
    }
    case WM_ENDSESSION:
        if (!onEndSession) return false;
        onEndSession(m.WParam != 0);
        m.Result = 0;
        return true;
    case WM_DPICHANGED:
        ChangeDpi(LOWORD(m.WParam), *reinterpret_cast<const RECT*>(m.LParam));
        return true;
    case WM_EXITSIZEMOVE:
        if (onExitSizeMove) {
            onExitSizeMove(m);
            return true;
        }
        return false;
    default:
        return false;
    }
}
