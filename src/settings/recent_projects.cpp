#include "settings/recent_projects.h"

#include <algorithm>

#include "platform/ascii_case.h"

void ForgetRecentProject(std::vector<std::string>& recent, const std::string& path) {
    recent.erase(std::remove_if(recent.begin(), recent.end(),
                                [&](const std::string& entry) { return EqualsIgnoringAsciiCase(entry, path); }),
                 recent.end());
}

void RememberRecentProject(std::vector<std::string>& recent, const std::string& path) {
    if (path.empty()) return;
    ForgetRecentProject(recent, path);
    recent.insert(recent.begin(), path);
    if (recent.size() > static_cast<std::size_t>(kMaxRecentProjects)) recent.resize(kMaxRecentProjects);
}

std::string RecentProjectCaption(int number, const std::string& path) {
    // Built piecewise: GCC 12 warns falsely (-Wrestrict) on "&" + std::to_string(...).
    std::string caption(1, '&');
    caption += std::to_string(number);
    caption += ' ';
    // '&' is a single-byte character and never the second byte of a double-byte one.
    for (char c : path) {
        caption += c;
        if (c == '&') caption += '&';
    }
    return caption;
}
