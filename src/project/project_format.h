#pragma once
// The project file: its sections and keys, and the two file lists as they are stored.
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

class Profile;

inline constexpr const char* kProjectSection = "QUELMAR_Prj";
inline constexpr const char* kLastAccessKey = "LastAccess";
inline constexpr const char* kSrcSection = "SrcFiles";
inline constexpr const char* kEditSection = "EditFiles";
inline constexpr int kMaxEntries = 50;
// What a reader without the key sees; a file holding exactly this is refused.
inline constexpr const char* kUndefinedAccess = "Undefined";

// "No.%02d" of the 1-based entry number.
std::string EntryKey(int n);

// LastAccess, then No.01..No.50 of SrcFiles, then of EditFiles: the n-th entry or an empty
// value past the last one; entries after the 50th are not written. In names-only mode every
// entry is reduced to its file name. Entries of any length are written whole.
void WriteProjectLists(Profile& profile, const std::string& lastAccess,
                       const std::vector<std::string>& src, const std::vector<std::string>& edit,
                       bool namesOnly);

// LastAccess is present and not exactly "Undefined" (an empty value is accepted).
bool IsProjectAccepted(const Profile& profile);

// The non-empty values of No.01..No.50 of section, in number order. Duplicates are kept;
// the list's own add operation drops them.
std::vector<std::string> ReadProjectList(const Profile& profile, std::string_view section);

// The notice for a project file whose entries name files with characters code page 932 does
// not have (each shown with '?' for them), one a line.
std::string UnheldNamesNotice(const std::string& path, const std::vector<std::string>& names);

// Local date and time as the Japanese short date and long time: "yyyy/mm/dd h:nn:ss", the
// date alone at exactly midnight.
std::string FormatLastAccess(const std::tm& local);
