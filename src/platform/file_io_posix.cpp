// Native stand-in of the file access: the path bytes go to the system as they are.
#include "platform/file_io.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/app_error.h"
#include "platform/failure_text.h"

namespace {

[[noreturn]] void Fail(const std::string& path, int code) { throw AppError(NotWrittenText(path, std::strerror(code))); }

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

SystemPath ToSystemPath(const std::string& cp932) { return cp932; }

std::string ShownPath(const SystemPath& path) { return path; }

FileRead ReadFileTelling(const std::string& path, std::string& bytes) {
    uint64_t beyond = 0;
    return ReadFileStart(path, std::string::npos, bytes, beyond);
}

FileRead ReadFileStart(const std::string& path, std::size_t most, std::string& bytes, uint64_t& beyond) {
    bytes.clear();
    beyond = 0;
    const auto unreadable = [&bytes](int code) {
        bytes.clear();
        return FileRead{FileRead::Unreadable, std::strerror(code)};
    };
    // Only a regular file is opened: opening a FIFO or a terminal for reading may wait.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode)) return {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? FileRead{} : unreadable(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {};
    }
    char buffer[65536];
    while (bytes.size() < most) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, most - bytes.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            return unreadable(code);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    if (bytes.size() == most && ::fstat(fd, &st) == 0 && static_cast<uint64_t>(st.st_size) > bytes.size())
        beyond = static_cast<uint64_t>(st.st_size) - bytes.size();
    ::close(fd);
    return {FileRead::Read, {}};
}

void WriteFileAtomic(const std::string& path, const std::string& bytes) {
    bool replacing = false;
    mode_t mode = 0;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) Fail(path, EISDIR);
        // Stands for the read-only attribute; checked by the bits because root may write anyway.
        if ((st.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0) Fail(path, EACCES);
        replacing = true;
        mode = st.st_mode & 07777;
    }

    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = path + ".~tmp" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) Fail(path, errno);

    // A replaced file keeps its permissions; a new one gets those of the umask.
    bool ok = WriteAll(fd, bytes) && (!replacing || ::fchmod(fd, mode) == 0) &&
              ::fsync(fd) == 0;
    int code = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Fail(path, code == 0 ? EIO : code);
    }
    // Makes the rename itself durable; the new file is in place whatever this gives.
    const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void MakeFolderOf(const SystemPath& file) { ::mkdir(FolderOf(file).c_str(), 0777); }

bool FolderIsWritable(const SystemPath& folder) {
    if (folder.empty()) return false;
    static std::atomic<unsigned> probes{0};
    const std::string probe = folder + "/.~probe" + std::to_string(::getpid()) + "_" + std::to_string(++probes);
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
