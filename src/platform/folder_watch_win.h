#pragma once
// Watching folders for files written in them. Each folder has a thread of its own that waits
// for the system's reports (ReadDirectoryChangesW) and hands the names of the files created,
// changed or renamed into it to the window's thread, in batches.
#include <windows.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/form_win.h"

class FolderWatch {
public:
    FolderWatch();
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // window receives the reports; once, before the first WatchFolders.
    void Create(Form& window);
    // Watches exactly these folders (code page 932) from now on: those not watched yet start,
    // the others stop. A folder that cannot be watched is told to onFolderLost before this
    // returns, and is tried again at the next call.
    void WatchFolders(const std::vector<std::string>& folders);
    void StopAll() { WatchFolders({}); }

    // On the window's thread: the full paths (code page 932) of files written in a watched
    // folder since the last call, in the order reported; a file may come more than once.
    std::function<void(const std::vector<std::string>& files)> onWritten;
    // On the window's thread: a folder that could not be watched, or no longer can (it was
    // removed or became unreachable); it is not watched any more.
    std::function<void(const std::string& folder)> onFolderLost;

private:
    struct Watch;
    // What the threads hand over, guarded by mutex.
    struct Reports {
        std::mutex mutex;
        std::vector<std::string> written;
        std::vector<std::string> lost;
        bool posted = false;  // a message to the window is on its way
        HWND window = nullptr;
        UINT message = 0;
        void Post();
    };
    static DWORD WINAPI Run(void* watch);
    void Deliver();

    Reports reports_;
    std::vector<std::unique_ptr<Watch>> watches_;
};
