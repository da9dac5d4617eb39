#pragma once
// How the lines a run prints are read for the places they report: the line rule of the
// assembler in use and where the files its lines name lie. The one rule for a build's lines,
// a tool's and those of a line no run marked. Texts are code page 932.
#include <functional>
#include <memory>
#include <string>

#include "assembler/build_log.h"
#include "assembler/error_masks.h"
#include "settings/assembler_kind.h"
#include "settings/settings.h"

struct LineReading {
    std::shared_ptr<const LineRecogniser> recogniser;
    // Where a file a line names lies; empty when the names go to the editor as printed.
    BuildLog::FileFinder findFile;

    // The file a jump opens for a name a line gives.
    std::string FileOf(const std::string& named) const { return findFile ? findFile(named) : named; }
};

// A full path in the letter case of the file on disk.
using NameOnDisk = std::function<std::string(const std::string& path)>;

// The lines of a run in folder, as the assembler of kind writes them (profile: its masks, as
// ProfileInUse gives them; null for QUELMAR and gpasm). QUELMAR's names go to the editor as
// printed; every other's relative names are from folder, each looked up on disk once.
LineReading ReadingOf(AssemblerKind kind, const AssemblerProfile* profile, const std::string& folder,
                      NameOnDisk onDisk);
