#pragma once
// What the cleanup of the project folder tells: how many files it deleted, and each file it
// could not delete with the system's reason, so that a file left behind is never a surprise.
#include <string>
#include <utility>
#include <vector>

struct FileLeft {
    std::string path;    // code page 932
    std::string reason;  // the system's words
};

// " [N]個のファイルを削除しました ", then a line "<path> を削除できません（<reason>）" for each
// file left, at most kMostNamed of them and then "ほか N 個".
std::string CleanupNotice(int deleted, const std::vector<FileLeft>& left);

inline constexpr std::size_t kMostNamed = 10;
