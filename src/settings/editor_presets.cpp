#include "settings/editor_presets.h"

#include <algorithm>

#include "platform/ascii_case.h"
#include "platform/paths.h"

namespace {

constexpr InstallPlace kVsCodeUser{InstallRoot::LocalAppData, "Programs\\Microsoft VS Code\\Code.exe"};

// Each template as the editor's own command-line help gives it. Visual Studio Code takes the
// line and column after the file name, "<file>:<line>:<column>"; with %F quoted that is
// "-g "C:\x.asm":12:1", which the program's argument parser joins into C:\x.asm:12:1. All of
// them count lines and columns from 1.
const std::vector<EditorPreset> kPresets = {
    {"Visual Studio Code", "Code.exe", "-g %F:%L:%C", EditorLaunchMode::Standard,
     {kVsCodeUser, {InstallRoot::ProgramFiles, "Microsoft VS Code\\Code.exe"}}, "-g %F:%L"},
    {"Notepad++", "notepad++.exe", "-n%L -c%C %F", EditorLaunchMode::Standard,
     {{InstallRoot::ProgramFiles, "Notepad++\\notepad++.exe"}}, "-n%L %F"},
    {"サクラエディタ", "sakura.exe", "-Y=%L %F", EditorLaunchMode::Standard,
     {{InstallRoot::ProgramFilesX86, "sakura\\sakura.exe"}}},
    {"EmEditor", "EmEditor.exe", "/l %L %F", EditorLaunchMode::Standard,
     {{InstallRoot::ProgramFiles, "EmEditor\\EmEditor.exe"}}},
    {"秀丸", "Hidemaru.exe", "/j%L %F", EditorLaunchMode::Standard,
     {{InstallRoot::ProgramFiles, "Hidemaru\\Hidemaru.exe"}}},
    {"TeraPad", "TeraPad.exe", "/jl=%L %F", EditorLaunchMode::Standard, {}},
    {"その他", "", "", EditorLaunchMode::Standard, {}},
};

void AddOnce(std::vector<std::string>& list, std::string path) {
    for (const std::string& p : list)
        if (EqualsIgnoringAsciiCase(p, path)) return;
    list.push_back(std::move(path));
}

}  // namespace

const std::vector<EditorPreset>& EditorPresets() { return kPresets; }

std::size_t OtherEditorIndex() { return kPresets.size() - 1; }

std::size_t PresetMatching(std::string_view argsTemplate, EditorLaunchMode mode) {
    for (std::size_t i = 0; i < OtherEditorIndex(); ++i) {
        const EditorPreset& p = kPresets[i];
        const bool former = !p.formerTemplate.empty() && p.formerTemplate == argsTemplate;
        if ((p.argsTemplate == argsTemplate || former) && p.mode == mode) return i;
    }
    return OtherEditorIndex();
}

std::string PresetLabel(const EditorPreset& preset, bool found) {
    std::string label(preset.name);
    if (found) label += "（検出）";
    return label;
}

std::vector<std::string> InstallCandidates(const EditorPreset& preset, const InstallFolders& folders) {
    std::vector<std::string> candidates;
    auto under = [&](const std::string& folder, std::string_view relative) {
        if (!folder.empty()) AddOnce(candidates, JoinPath(folder, relative));
    };
    for (const InstallPlace& place : preset.places) {
        switch (place.root) {
        case InstallRoot::LocalAppData:
            under(folders.localAppData, place.relativePath);
            break;
        case InstallRoot::ProgramFiles:
            for (const std::string& folder : folders.programFiles) under(folder, place.relativePath);
            under(folders.programFilesX86, place.relativePath);
            break;
        case InstallRoot::ProgramFilesX86:
            under(folders.programFilesX86, place.relativePath);
            break;
        }
    }
    return candidates;
}

std::string AppPathsProgram(std::string_view value) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!value.empty() && blank(value.front())) value.remove_prefix(1);
    while (!value.empty() && blank(value.back())) value.remove_suffix(1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value.remove_prefix(1);
        value.remove_suffix(1);
    }
    const bool drive = value.size() >= 3 && value[1] == ':' && value[2] == '\\';
    const bool network = value.size() >= 3 && value[0] == '\\' && value[1] == '\\';
    if (!drive && !network) return {};
    return std::string(value);
}

std::string ReplaceEditorPathCaption() { return "　使用するエディタの設定"; }

std::string ReplaceEditorPathQuestion(const std::string& typed, const std::string& found) {
    return "エディタのパスを、見つかったものに置き換えますか？\r\n\r\n今のパス：　" + typed + "\r\n見つかったパス：　" + found;
}
