#include "platform/folder_watch_win.h"

#include <algorithm>
#include <atomic>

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

// The longest the window waits, all new folders together, for their first requests.
constexpr DWORD kReadyTimeoutMs = 5000;

bool FolderThere(const std::wstring& folder) {
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A folder over the network may take the system's whole time-out to open (or fail): the
// window never waits for it. Telling a mapped drive asks nothing of the network.
bool OverTheNetwork(const std::wstring& folder) {
    if (folder.size() < 2 || folder[1] != L':') return true;  // \\server\share, or a name without a drive
    const wchar_t root[] = {folder[0], L':', L'\\', 0};
    return GetDriveTypeW(root) == DRIVE_REMOTE;
}

}  // namespace

struct FolderWatch::Watch {
    unsigned id = 0;
    std::string folder;
    std::wstring wideFolder;
    HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);  // the first request is made, or failed
    HANDLE thread = nullptr;  // the window's thread's handle of it
    // The folder is opened (or failed to open): from here on the thread ends at once when
    // stopped.
    std::atomic<bool> opened{false};
    std::shared_ptr<Reports> reports;

    ~Watch() {
        if (stop) CloseHandle(stop);
        if (ready) CloseHandle(ready);
    }
};

void FolderWatch::Reports::Post() {
    // Called with the mutex held: one message carries everything reported until it is handled.
    if (posted || !window) return;
    posted = PostMessageW(window, message, 0, 0) != FALSE;
}

FolderWatch::FolderWatch() : reports_(std::make_shared<Reports>()) {}

FolderWatch::~FolderWatch() {
    StopAll();
    std::lock_guard lock(reports_->mutex);
    reports_->window = nullptr;
}

void FolderWatch::Create(Form& window) {
    reports_->window = window.Handle();
    reports_->message = kFolderWatchMessage;
    window.AddMessageHandler(kFolderWatchMessage, [this](WPARAM, LPARAM) -> LRESULT {
        Deliver();
        return 0;
    });
}

void FolderWatch::End(Watch& watch) {
    SetEvent(watch.stop);
    // A thread still opening a folder of a share that does not answer is not waited for: it
    // holds its own share of the watch and ends when the system gives up.
    if (!watch.thread) return;
    if (watch.opened) WaitForSingleObject(watch.thread, INFINITE);
    CloseHandle(watch.thread);
    watch.thread = nullptr;
}

bool FolderWatch::Watching(unsigned id) const {
    return std::any_of(watches_.begin(), watches_.end(), [id](const auto& w) { return w->id == id; });
}

void FolderWatch::WatchFolders(const std::vector<std::string>& folders) {
    const auto wanted = [&folders](const std::string& folder) {
        return std::any_of(folders.begin(), folders.end(),
                           [&folder](const std::string& f) { return EqualsIgnoringAsciiCase(f, folder); });
    };
    std::erase_if(watches_, [&wanted](const std::shared_ptr<Watch>& w) {
        if (wanted(w->folder)) return false;
        End(*w);
        return true;
    });
    std::vector<HANDLE> waits;
    for (const std::string& folder : folders) {
        const bool watched = std::any_of(watches_.begin(), watches_.end(), [&folder](const std::shared_ptr<Watch>& w) {
            return EqualsIgnoringAsciiCase(w->folder, folder);
        });
        if (watched) continue;
        auto watch = std::make_shared<Watch>();
        watch->id = ++lastId_;
        watch->folder = folder;
        watch->wideFolder = Widen(folder);
        watch->reports = reports_;
        if (watch->stop && watch->ready) {
            auto* share = new std::shared_ptr<Watch>(watch);
            watch->thread = CreateThread(nullptr, 0, &FolderWatch::Run, share, 0, nullptr);
            if (!watch->thread) delete share;
        }
        if (!watch->thread) {
            // Told as a folder that went, on the window's thread after this call.
            std::lock_guard lock(reports_->mutex);
            reports_->lost.emplace_back(watch->id, folder);
            reports_->Post();
        } else if (!OverTheNetwork(watch->wideFolder)) {
            waits.push_back(watch->ready);
        }
        watches_.push_back(std::move(watch));
    }
    // The system records changes only once a request is made: a file saved right after this
    // returns is seen. A thread that does not get going in time only makes the wait end.
    const ULONGLONG deadline = GetTickCount64() + kReadyTimeoutMs;
    for (HANDLE ready : waits) {
        const ULONGLONG now = GetTickCount64();
        WaitForSingleObject(ready, now < deadline ? static_cast<DWORD>(deadline - now) : 0);
    }
}

DWORD WINAPI FolderWatch::Run(void* param) {
    const std::shared_ptr<Watch> shared = std::move(*static_cast<std::shared_ptr<Watch>*>(param));
    delete static_cast<std::shared_ptr<Watch>*>(param);
    Watch& watch = *shared;
    Reports& reports = *watch.reports;
    const HANDLE directory =
        CreateFileW(watch.wideFolder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    watch.opened = true;
    alignas(DWORD) BYTE buffer[32768];
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool lost = directory == INVALID_HANDLE_VALUE || !overlapped.hEvent;
    bool toldWatched = false;
    const auto report = [&reports](auto& list, auto item) {
        std::lock_guard lock(reports.mutex);
        list.push_back(std::move(item));
        reports.Post();
    };
    while (!lost && WaitForSingleObject(watch.stop, 0) != WAIT_OBJECT_0) {
        ResetEvent(overlapped.hEvent);
        const bool asked = ReadDirectoryChangesW(directory, buffer, sizeof buffer, FALSE, kNotifyFilter, nullptr,
                                                 &overlapped, nullptr);
        SetEvent(watch.ready);
        if (!asked) {
            lost = true;
            break;
        }
        if (!toldWatched) {
            report(reports.watched, std::make_pair(watch.id, watch.folder));
            toldWatched = true;
        }
        HANDLE waits[2] = {watch.stop, overlapped.hEvent};
        const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
        DWORD got = 0;
        if (woken != WAIT_OBJECT_0 + 1) {
            // Stopped: the request is taken back before its buffer goes.
            CancelIo(directory);
            GetOverlappedResult(directory, &overlapped, &got, TRUE);
            break;
        }
        const bool done = GetOverlappedResult(directory, &overlapped, &got, FALSE);
        // More changes than the buffer held: their names are gone (zero bytes, or this error).
        const bool overflowed = done ? got == 0 : GetLastError() == ERROR_NOTIFY_ENUM_DIR;
        if (overflowed) {
            // A folder that went reports zero bytes too.
            if (!FolderThere(watch.wideFolder)) {
                lost = true;
                break;
            }
            report(reports.missed, watch.folder);
            continue;
        }
        if (!done) {
            lost = true;
            break;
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
        std::lock_guard lock(reports.mutex);
        reports.written.insert(reports.written.end(), written.begin(), written.end());
        reports.Post();
    }
    SetEvent(watch.ready);
    if (overlapped.hEvent) CloseHandle(overlapped.hEvent);
    if (directory != INVALID_HANDLE_VALUE) CloseHandle(directory);
    if (lost) report(reports.lost, std::make_pair(watch.id, watch.folder));
    return 0;
}

void FolderWatch::Deliver() {
    std::vector<std::string> written;
    std::vector<std::pair<unsigned, std::string>> lost;
    std::vector<std::pair<unsigned, std::string>> watched;
    std::vector<std::string> missed;
    {
        std::lock_guard lock(reports_->mutex);
        written.swap(reports_->written);
        lost.swap(reports_->lost);
        watched.swap(reports_->watched);
        missed.swap(reports_->missed);
        reports_->posted = false;
    }
    // Reports of a watch stopped meanwhile are of no folder watched any more.
    for (const auto& [id, folder] : watched)
        if (Watching(id) && onFolderWatched) onFolderWatched(folder);
    // A lost folder's watch has ended its thread: it goes, so that the next WatchFolders
    // tries the folder again.
    for (const auto& [id, folder] : lost) {
        if (!Watching(id)) continue;
        std::erase_if(watches_, [id](const std::shared_ptr<Watch>& w) {
            if (w->id != id) return false;
            End(*w);
            return true;
        });
        if (onFolderLost) onFolderLost(folder);
    }
    if (!written.empty() && onWritten) onWritten(written);
    for (const std::string& folder : missed)
        if (onChangesMissed) onChangesMissed(folder);
}
