#include "filelists/drop_rules.h"

#include "platform/ascii_case.h"

namespace {

bool Registrable(const DroppedFile& name) { return !name.folder && name.representable; }

}  // namespace

bool IsProjectDrop(const std::vector<DroppedFile>& names) {
    if (names.size() != 1 || !Registrable(names[0])) return false;
    const std::string& path = names[0].path;
    return path.size() > 4 && EqualsIgnoringAsciiCase(std::string_view(path).substr(path.size() - 4), ".prj");
}

std::vector<std::string> RegistrableNames(const std::vector<DroppedFile>& names) {
    std::vector<std::string> paths;
    for (const DroppedFile& name : names)
        if (Registrable(name)) paths.push_back(name.path);
    return paths;
}

std::string RefusedNamesNotice(const std::vector<DroppedFile>& names) {
    std::string notice;
    for (const DroppedFile& name : names) {
        if (Registrable(name)) continue;
        if (!notice.empty()) notice += "\r\n";
        notice += name.path;
        notice += name.folder ? " はフォルダなので登録できません" : " はシフトJISで書けない名前なので登録できません";
    }
    return notice;
}

std::string FullListNotice(const std::vector<std::string>& leftOut, int limit) {
    std::string notice = "１つのリストに登録できるのは " + std::to_string(limit) + " ファイルまでです。次のファイルは登録していません：";
    for (const std::string& path : leftOut) notice += "\r\n" + path;
    return notice;
}
