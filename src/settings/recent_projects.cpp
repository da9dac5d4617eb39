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
