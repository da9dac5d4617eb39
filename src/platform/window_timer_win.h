#pragma once
// A repeating timer of a window that calls back on the window's thread.
#include <windows.h>

#include <functional>

class WindowTimer {
public:
    WindowTimer() = default;
    ~WindowTimer() { Stop(); }
    WindowTimer(const WindowTimer&) = delete;
    WindowTimer& operator=(const WindowTimer&) = delete;

    // Calls onTick every intervalMs from the message loop of window's thread until Stop;
    // a timer already going starts over.
    void Start(HWND window, UINT intervalMs, std::function<void()> onTick);
    void Stop();

private:
    static void CALLBACK Tick(HWND window, UINT message, UINT_PTR id, DWORD time);

    HWND window_ = nullptr;
    std::function<void()> onTick_;
};
