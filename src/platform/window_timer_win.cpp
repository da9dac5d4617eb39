#include "platform/window_timer_win.h"

#include "platform/application_win.h"

void WindowTimer::Start(HWND window, UINT intervalMs, std::function<void()> onTick) {
    Stop();
    onTick_ = std::move(onTick);
    // The timer's id is this object: the callback finds it without a table.
    if (SetTimer(window, reinterpret_cast<UINT_PTR>(this), intervalMs, &WindowTimer::Tick)) window_ = window;
}

void WindowTimer::Stop() {
    if (!window_) return;
    KillTimer(window_, reinterpret_cast<UINT_PTR>(this));
    window_ = nullptr;
}

void CALLBACK WindowTimer::Tick(HWND, UINT, UINT_PTR id, DWORD) {
    auto* timer = reinterpret_cast<WindowTimer*>(id);
    if (!timer->window_ || !timer->onTick_) return;
    // A copy: the callback may stop or restart the timer.
    const std::function<void()> onTick = timer->onTick_;
    try {
        onTick();
    } catch (const std::exception& e) {
        ReportEventError(e);
    }
}
