#pragma once
// Rules for files dropped on the window from Explorer or chosen with a register button.
#include <string>
#include <string_view>
#include <vector>

#include "platform/dropped_file.h"

// The drop is one file whose name ends in ".prj" (any letter case): a project to open.
bool IsProjectDrop(const std::vector<DroppedFile>& names);
// The names that can be registered, in the order dropped.
std::vector<std::string> RegistrableNames(const std::vector<DroppedFile>& names);
// The notice naming every refused name, one line each; empty when none is refused.
std::string RefusedNamesNotice(const std::vector<DroppedFile>& names);

// The notice for files left out because their list was full (limit entries), naming them one a
// line.
std::string FullListNotice(const std::vector<std::string>& leftOut, int limit);
