#include "assembler/line_reading.h"

#include <map>

#include "assembler/gpasm_lines.h"
#include "assembler/quelmar_lines.h"
#include "platform/paths.h"

namespace {

// Relative names from folder, each in the letter case of the file on disk; each name is
// looked up once.
BuildLog::FileFinder FilesFrom(const std::string& folder, NameOnDisk onDisk) {
    auto found = std::make_shared<std::map<std::string, std::string>>();
    return [folder, onDisk = std::move(onDisk), found](const std::string& named) {
        const auto [it, added] = found->try_emplace(named);
        if (added) it->second = onDisk(PathInFolder(folder, named));
        return it->second;
    };
}

}  // namespace

LineReading ReadingOf(AssemblerKind kind, const AssemblerProfile* profile, const std::string& folder,
                      NameOnDisk onDisk) {
    LineReading reading;
    if (profile) {
        reading.recogniser = std::make_shared<MaskLineRecogniser>(ProfileMasks(*profile));
    } else if (kind == AssemblerKind::Gpasm) {
        reading.recogniser = std::make_shared<GpasmLineRecogniser>();
    } else {
        reading.recogniser = std::make_shared<QuelmarLineRecogniser>();
    }
    // QUELMAR's names go to the editor as printed: it runs in the work folder too.
    if (kind != AssemblerKind::Quelmar) reading.findFile = FilesFrom(folder, std::move(onDisk));
    return reading;
}
