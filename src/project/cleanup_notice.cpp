#include "project/cleanup_notice.h"

#include "platform/failure_text.h"

std::string CleanupNotice(int deleted, const std::vector<FileLeft>& left) {
    std::string text = " [" + std::to_string(deleted) + "]個のファイルを削除しました ";
    // A box taller than the screen would hide its own button.
    for (std::size_t i = 0; i < left.size() && i < kMostNamed; ++i)
        text += "\r\n" + NotDeletedLine(left[i].path, left[i].reason);
    if (left.size() > kMostNamed) text += "\r\nほか " + std::to_string(left.size() - kMostNamed) + " 個";
    return text;
}
