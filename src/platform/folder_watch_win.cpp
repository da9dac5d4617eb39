#include "platform/folder_watch_win.h"

#include <algorithm>

#include "platform/app_messages_win.h"
#include "platform/ascii_case.h"
#include "platform/encoding.h"
#include "platform/paths.h"

namespace {

// Writes: a file created or renamed into the folder (editors that save through a temporary
// file), its contents or size changed.
constexpr DWORD kNotifyFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE;

bool IsWrite(DWORD action) {
    return action == FILE_ACTION_ADDED || action == FILE_ACTION_MODIFIED || action == FILE_ACTION_RENAMED_NEW_NAME;
}

constexpr DWORD kReadyTimeoutMs = 5000;

bool FolderThere(const std::wstring& folder) {
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

struct FolderWatch::Watch {
    std::string folder;
    std::wstring wideFolder;
    HANDLE directory = INVALID_HANDLE_VALUE;
    HANDLE stop = nullptr;
    HANDLE ready = nullptr;  // set once the first request is made (or failed)
    HANDLE thread = nullptr;
    Reports* reports = nullptr;

    ~Watch() {
        if (thread) {
            SetEvent(stop);
            WaitForSingleObject(thread, INFINITE);
            CloseHandle(thread);
        }
        if (stop) CloseHandle(stop);
        if (ready) CloseHandle(ready);
        if (directory != INVALID_HANDLE_VALUE) CloseHandle(directory);
    }
};

void FolderWatch::Reports::Post() {
    // Called with the mutex held: one message carries everything reported until it is handled.
    if (posted || !window) return;
    posted = PostMessageW(window, message, 0, 0) != FALSE;
}

FolderWatch::FolderWatch() = default;

FolderWatch::~FolderWatch() { watches_.clear(); }

void FolderWatch::Create(Form& window) {
    reports_.window = window.Handle();
    reports_.message = kFolderWatchMessage;
    window.AddMessageHandler(kFolderWatchMessage, [this](WPARAM, LPARAM) -> LRESULT {
        Deliver();
        return 0;
    });
}

void FolderWatch::WatchFolders(const std::vector<std::string>& folders) {
    const auto wanted = [&folders](const std::string& folder) {
        return std::any_of(folders.begin(), folders.end(),
                           [&folder](const std::string& f) { return EqualsIgnoringAsciiCase(f, folder); });
    };
    std::erase_if(watches_, [&wanted](const std::unique_ptr<Watch>& w) { return !wanted(w->folder); });
    std::vector<std::string> failed;
    for (const std::string& folder : folders) {
        const bool watched = std::any_of(watches_.begin(), watches_.end(), [&folder](const std::unique_ptr<Watch>& w) {
            return EqualsIgnoringAsciiCase(w->folder, folder);
        });
        if (watched) continue;
        auto watch = std::make_unique<Watch>();
        watch->folder = folder;
        watch->wideFolder = Widen(folder);
        watch->reports = &reports_;
        watch->directory = CreateFileW(watch->wideFolder.c_str(), FILE_LIST_DIRECTORY,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
        watch->stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        watch->ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (watch->directory != INVALID_HANDLE_VALUE && watch->stop && watch->ready)
            watch->thread = CreateThread(nullptr, 0, &FolderWatch::Run, watch.get(), 0, nullptr);
        if (!watch->thread) {
            failed.push_back(folder);
            continue;
        }
        watches_.push_back(std::move(watch));
    }
    // The system records changes only once a request is made: a file saved right after this
    // returns is seen. A thread that does not get going in time only makes the wait end.
    for (const auto& watch : watches_) WaitForSingleObject(watch->ready, kReadyTimeoutMs);
    if (onFolderLost)
        for (const std::string& folder : failed) onFolderLost(folder);
}

DWORD WINAPI FolderWatch::Run(void* param) {
    Watch& watch = *static_cast<Watch*>(param);
    alignas(DWORD) BYTE buffer[32768];
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool lost = !overlapped.hEvent;
    if (lost) SetEvent(watch.ready);
    while (!lost) {
        ResetEvent(overlapped.hEvent);
        const bool asked = ReadDirectoryChangesW(watch.directory, buffer, sizeof buffer, FALSE, kNotifyFilter, nullptr,
                                                 &overlapped, nullptr);
        SetEvent(watch.ready);
        if (!asked) {
            lost = true;
            break;
        }
        HANDLE waits[2] = {watch.stop, overlapped.hEvent};
        const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
        DWORD got = 0;
        if (woken != WAIT_OBJECT_0 + 1) {
            // Stopped: the request is taken back before its buffer goes.
            CancelIo(watch.directory);
            GetOverlappedResult(watch.directory, &overlapped, &got, TRUE);
            break;
        }
        if (!GetOverlappedResult(watch.directory, &overlapped, &got, FALSE)) {
            lost = true;
            break;
        }
        if (got == 0) {
            // More changes than the buffer held (their names are gone), or the folder went.
            if (!FolderThere(watch.wideFolder)) lost = true;
            continue;
        }
        std::vector<std::string> written;
        for (DWORD offset = 0;;) {
            const auto* info = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(buffer + offset);
            if (IsWrite(info->Action)) {
                const std::wstring name(info->FileName, info->FileNameLength / sizeof(wchar_t));
                written.push_back(JoinPath(watch.folder, Narrow(name)));
            }
            if (info->NextEntryOffset == 0) break;
            offset += info->NextEntryOffset;
        }
        if (written.empty()) continue;
        std::lock_guard lock(watch.reports->mutex);
        auto& all = watch.reports->written;
        all.insert(all.end(), written.begin(), written.end());
        watch.reports->Post();
    }
    if (overlapped.hEvent) CloseHandle(overlapped.hEvent);
    if (lost) {
        std::lock_guard lock(watch.reports->mutex);
        watch.reports->lost.push_back(watch.folder);
        watch.reports->Post();
    }
    return 0;
}

void FolderWatch::Deliver() {
    std::vector<std::string> written;
    std::vector<std::string> lost;
    {
        std::lock_guard lock(reports_.mutex);
        written.swap(reports_.written);
        lost.swap(reports_.lost);
        reports_.posted = false;
    }
    // A lost folder's watch has ended its thread: it goes, so that the next WatchFolders
    // tries the folder again.
    for (const std::string& folder : lost) {
        std::erase_if(watches_, [&folder](const std::unique_ptr<Watch>& w) { return w->folder == folder; });
        if (onFolderLost) onFolderLost(folder);
    }
    if (!written.empty() && onWritten) onWritten(written);
}
