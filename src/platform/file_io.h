#pragma once
// Whole-file reads and all-or-nothing writes.
#include <cstddef>
#include <cstdint>
#include <string>

// A path as the system takes it: UTF-16 on Windows, so that any folder name works; the bytes
// as they are in the native stand-in.
#ifdef _WIN32
using SystemPath = std::wstring;
#else
using SystemPath = std::string;
#endif

// The system form of a code page 932 path, and back (for messages: a character outside
// code page 932 becomes '?').
SystemPath ToSystemPath(const std::string& cp932);
std::string ShownPath(const SystemPath& path);

// How a whole-file read went. A file that is there but could not be read (held open by
// another program without sharing, a read error) is told apart from a missing one, so that
// nothing written later replaces what could not be seen.
struct FileRead {
    enum Outcome { Read, Missing, Unreadable };
    Outcome outcome = Missing;
    std::string reason;  // the system's words, for Unreadable
};

// Reads the whole file. A name that is no plain disk file (a device such as COM1, a pipe, a
// folder) reads as a missing file and is never opened for reading, since a read from a
// device may never return. bytes is empty unless the outcome is Read.
FileRead ReadFileTelling(const SystemPath& path, std::string& bytes);
// The same for at most `most` bytes of the file's start; beyond is set to the number of bytes
// the file holds past them (0 when it was read whole).
FileRead ReadFileStart(const SystemPath& path, std::size_t most, std::string& bytes, uint64_t& beyond);
// The same, true only when the file was read.
inline bool ReadWholeFile(const SystemPath& path, std::string& bytes) {
    return ReadFileTelling(path, bytes).outcome == FileRead::Read;
}

// Writes bytes to a temporary file in the folder of path, flushes it to disk and renames it
// over path. On any failure the old file is left as it was, the temporary file is removed,
// and AppError("<path> に書き込めません（<the system's reason>）") is thrown.
void WriteFileAtomic(const SystemPath& path, const std::string& bytes);

// Makes the folder that is to hold file when it is missing (its last level only); a failure
// shows at the write.
void MakeFolderOf(const SystemPath& file);

// True when a new file can be made in folder (made and removed again to find out).
bool FolderIsWritable(const SystemPath& folder);

#ifdef _WIN32
inline bool ReadWholeFile(const std::string& path, std::string& bytes) {
    return ReadWholeFile(ToSystemPath(path), bytes);
}
inline void WriteFileAtomic(const std::string& path, const std::string& bytes) {
    WriteFileAtomic(ToSystemPath(path), bytes);
}
#endif

// True when path names an existing file; a folder of that name does not count.
bool FileExists(const std::string& path);
#ifdef _WIN32
bool FileExists(const SystemPath& path);
#endif
