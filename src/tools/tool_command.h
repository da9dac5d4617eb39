#pragma once
// The command line of a user's tool: its program in double quotes, then its argument template
// with the project's paths put in. Texts are code page 932.
#include <optional>
#include <string>

#include "tools/tool_list.h"

// What a tool's template can name, all full paths.
struct ToolPlaces {
    std::string folder;                 // the work folder, where the tool runs (%D)
    std::optional<std::string> source;  // the registered source (%F; %B from it)
    std::optional<std::string> projectFile;  // the saved project (%P)
    // What a build of the source produces (%H); without one, the source's .hex.
    std::string product;
};

struct ToolCommand {
    std::string commandLine;
    // Why the tool cannot run (a notice), or empty.
    std::string refusal;
};

// program: the tool's program as it is to be started (see ToolProgram).
ToolCommand PlanToolCommand(const Tool& tool, const std::string& program, const ToolPlaces& places);

// The file the tool's program names, for a program working in folder (a relative name is
// the work folder's).
std::string ToolProgram(const Tool& tool, const std::string& folder);
// The notice for a tool whose program is not there (or not set).
std::string MissingProgramNotice(const Tool& tool, const std::string& program);
