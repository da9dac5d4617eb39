#include "tools/tool_list.h"

#include <utility>

#include "platform/menu_caption.h"
#include "platform/paths.h"

int ToolList::Add() {
    if (static_cast<int>(tools.size()) >= Settings::kMaxTools) return -1;
    tools.emplace_back();
    return static_cast<int>(tools.size()) - 1;
}

void ToolList::Remove(int index) {
    if (index < 0 || index >= static_cast<int>(tools.size())) return;
    tools.erase(tools.begin() + index);
    if (afterMake == index) {
        afterMake = -1;
    } else if (afterMake > index) {
        --afterMake;
    }
}

int ToolList::Move(int index, int by) {
    const int to = index + by;
    const int count = static_cast<int>(tools.size());
    if (index < 0 || index >= count || to < 0 || to >= count) return index;
    std::swap(tools[static_cast<std::size_t>(index)], tools[static_cast<std::size_t>(to)]);
    if (afterMake == index) {
        afterMake = to;
    } else if (afterMake == to) {
        afterMake = index;
    }
    return to;
}

void ToolList::SetAfterMake(int index, bool on) {
    if (on) {
        if (index >= 0 && index < static_cast<int>(tools.size())) afterMake = index;
    } else if (afterMake == index) {
        afterMake = -1;
    }
}

ToolList ToolsOfSettings(const Settings& settings) {
    ToolList list;
    for (int slot = 0; slot < Settings::kMaxTools; ++slot) {
        const Settings::StoredTool& stored = settings.tools[static_cast<std::size_t>(slot)];
        if (stored.name.empty() && stored.command.empty()) continue;
        if (settings.afterMakeTool == slot + 1) list.afterMake = static_cast<int>(list.tools.size());
        list.tools.push_back({stored.name, stored.command, stored.args});
    }
    return list;
}

void StoreTools(const ToolList& list, Settings& settings) {
    settings.tools = {};
    settings.afterMakeTool = 0;
    std::size_t slot = 0;
    for (std::size_t i = 0; i < list.tools.size() && slot < settings.tools.size(); ++i) {
        const Tool& tool = list.tools[i];
        if (tool.Empty()) continue;
        settings.tools[slot] = {tool.name, tool.command, tool.args};
        ++slot;
        if (list.afterMake == static_cast<int>(i)) settings.afterMakeTool = static_cast<int>(slot);
    }
}

std::string ToolDisplayName(const Tool& tool) {
    return tool.name.empty() ? ExtractFileName(tool.command) : tool.name;
}

std::string ToolMenuCaption(int number, const Tool& tool) {
    return NumberedMenuCaption(number, ToolDisplayName(tool));
}

std::string ToolListLine(const ToolList& list, int index) {
    std::string line = std::to_string(index + 1);
    line += ' ';
    line += ToolDisplayName(list.tools[static_cast<std::size_t>(index)]);
    if (index == list.afterMake) line += "（メイク後）";
    return line;
}
