#pragma once
// Watching folders for files written in them. Each folder has a thread of its own that opens
// it, waits for the system's reports (ReadDirectoryChangesW) and hands the names of the files
// created, changed or renamed into it to the window's thread, in batches.
#include <windows.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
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
    // the others stop. A folder is opened on its thread, so that a share that does not answer
    // holds up no window; the call waits a little for the new folders on local drives, so that
    // a file saved right after it is seen. A folder that cannot be watched is told to
    // onFolderLost, and is tried again at the next call.
    void WatchFolders(const std::vector<std::string>& folders);
    void StopAll() { WatchFolders({}); }

    // The reports, on the window's thread. The full paths (code page 932) of files written in
    // a watched folder since the last call, in the order reported; a file may come more than once.
    std::function<void(const std::vector<std::string>& files)> onWritten;
    // A folder that could not be watched, or no longer can (it was removed or became
    // unreachable); it is not watched any more.
    std::function<void(const std::string& folder)> onFolderLost;
    // A folder is watched from now on (its first request is made).
    std::function<void(const std::string& folder)> onFolderWatched;
    // More changes came in folder than could be told: which files were written is not known.
    std::function<void(const std::string& folder)> onChangesMissed;

private:
    struct Watch;
    // What the threads hand over, guarded by mutex. Shared with the threads: one that is still
    // opening a folder when its watch stops is left to end by itself.
    struct Reports {
        std::mutex mutex;
        std::vector<std::string> written;
        std::vector<std::pair<unsigned, std::string>> lost;     // watch id, folder
        std::vector<std::pair<unsigned, std::string>> watched;  // watch id, folder
        std::vector<std::string> missed;
        bool posted = false;  // a message to the window is on its way
        HWND window = nullptr;
        UINT message = 0;
        void Post();
    };
    static DWORD WINAPI Run(void* watch);
    void Deliver();
    // Stops a watch that goes out of the list.
    static void End(Watch& watch);
    bool Watching(unsigned id) const;

    std::shared_ptr<Reports> reports_;
    std::vector<std::shared_ptr<Watch>> watches_;
    unsigned lastId_ = 0;
};
