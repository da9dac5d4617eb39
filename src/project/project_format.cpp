#include "project/project_format.h"

#include <cstdio>
#include <utility>

#include "platform/paths.h"
#include "platform/profile.h"

std::string EntryKey(int n) {
    char key[16];
    std::snprintf(key, sizeof key, "No.%02d", n);
    return key;
}

namespace {

void WriteList(Profile& profile, const char* section, const std::vector<std::string>& entries,
               bool namesOnly) {
    for (int n = 1; n <= kMaxEntries; ++n) {
        std::string value;
        if (static_cast<std::size_t>(n) <= entries.size()) {
            value = entries[static_cast<std::size_t>(n - 1)];
            if (namesOnly && !value.empty()) value = ExtractFileName(value);
        }
        profile.WriteString(section, EntryKey(n), value);
    }
}

}  // namespace

void WriteProjectLists(Profile& profile, const std::string& lastAccess,
                       const std::vector<std::string>& src, const std::vector<std::string>& edit,
                       bool namesOnly) {
    profile.WriteString(kProjectSection, kLastAccessKey, lastAccess);
    WriteList(profile, kSrcSection, src, namesOnly);
    WriteList(profile, kEditSection, edit, namesOnly);
}

bool IsProjectAccepted(const Profile& profile) {
    return profile.ReadString(kProjectSection, kLastAccessKey, kUndefinedAccess) !=
           kUndefinedAccess;
}

std::vector<std::string> ReadProjectList(const Profile& profile, std::string_view section) {
    std::vector<std::string> entries;
    for (int n = 1; n <= kMaxEntries; ++n) {
        std::string value = profile.ReadString(section, EntryKey(n), "");
        if (!value.empty()) entries.push_back(std::move(value));
    }
    return entries;
}

std::string FormatLastAccess(const std::tm& local) {
    char text[64];
    int length = std::snprintf(text, sizeof text, "%04d/%02d/%02d", local.tm_year + 1900,
                               local.tm_mon + 1, local.tm_mday);
    if (local.tm_hour != 0 || local.tm_min != 0 || local.tm_sec != 0) {
        std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length),
                      " %d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    }
    return text;
}

std::string UnheldNamesNotice(const std::string& path, const std::vector<std::string>& names) {
    std::string notice = path + " を開けません。次のファイル名にシフトJISで書けない文字があります：";
    for (const std::string& name : names) notice += "\r\n" + name;
    return notice;
}
