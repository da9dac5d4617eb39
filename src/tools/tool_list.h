#pragma once
// The user's tools as the tools menu lists them and the settings dialog edits them: an ordered
// list of up to Settings::kMaxTools, one of which may run after each successful build.
// Texts are code page 932.
#include <string>
#include <vector>

#include "settings/settings.h"

struct Tool {
    std::string name;
    std::string command;  // the program
    std::string args;     // the argument template

    bool Empty() const { return name.empty() && command.empty() && args.empty(); }
};

struct ToolList {
    std::vector<Tool> tools;
    int afterMake = -1;  // the index of the tool that runs after a successful build, or -1

    // Appends an empty tool; its index, or -1 when the list is full.
    int Add();
    // Takes the tool at index off; the after-make choice goes with it.
    void Remove(int index);
    // Swaps the tool at index with its neighbour (by = -1 up, +1 down); the index it has now
    // (unchanged at either end).
    int Move(int index, int by);
    // Makes the tool at index the one run after a build, or none when on is false for it.
    void SetAfterMake(int index, bool on);
};

// The tools of the settings in their order: slots without a name or a program are passed over
// (a hand-edited file may leave gaps), and AfterMake follows its tool.
ToolList ToolsOfSettings(const Settings& settings);
// Into the settings: slot 1 onwards in the list's order, the others emptied. Tools that hold
// nothing at all are not kept.
void StoreTools(const ToolList& list, Settings& settings);

// The name the menu shows: the tool's name, or its program's file name when it has none.
std::string ToolDisplayName(const Tool& tool);
// "&<number> <name>" for the tools menu; an ampersand of the name is doubled so that the menu
// shows it.
std::string ToolMenuCaption(int number, const Tool& tool);
// "<number> <name>" for the settings page's list, "（メイク後）" after the one run after a build.
std::string ToolListLine(const ToolList& list, int index);
