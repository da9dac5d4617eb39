#pragma once
// The projects last opened or saved, newest first, as the project menu lists them.
#include <string>
#include <vector>

inline constexpr int kMaxRecentProjects = 8;

// Puts path first; an equal entry (ASCII letters compared without regard to case) moves up
// instead of being listed twice, and entries past kMaxRecentProjects drop off.
void RememberRecentProject(std::vector<std::string>& recent, const std::string& path);
// Takes path (as RememberRecentProject compares) off the list.
void ForgetRecentProject(std::vector<std::string>& recent, const std::string& path);
