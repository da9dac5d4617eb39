#include "platform/command_table.h"

#include <utility>

void CommandTable::Add(WhileRunning whileRunning, Switch enable) {
    entries_.push_back({whileRunning, std::move(enable)});
}

void CommandTable::Apply(bool running) const {
    for (const Entry& entry : entries_) entry.enable(!running || entry.whileRunning == WhileRunning::Available);
}
