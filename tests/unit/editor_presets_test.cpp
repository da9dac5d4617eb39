#include "settings/editor_presets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_args.h"

namespace {

// A jump as the launcher makes it: the line lowered in Hidemaru mode, then the template expanded.
std::string JumpArgs(const EditorPreset& preset, const std::string& file, int32_t reported) {
    std::string out;
    const int32_t line = EditorLineNumber(reported, preset.mode == EditorLaunchMode::Hidemaru);
    EXPECT_EQ(ExpandEditorArgs(out, file, std::string(preset.argsTemplate), line, preset.mode == EditorLaunchMode::Mifes),
              EditorArgsResult::Ok);
    return out;
}

// (Without a column in the line, the column is 1.)
TEST(EditorPresets, EachEntryGivesItsEditorTheFileAndLine) {
    // Blanks, and double-byte characters whose second byte is '\' (表, ソ).
    const std::string file = "C:\\作業 フォルダ\\ソース 表示.asm";
    const std::string quoted = "\"" + file + "\"";
    struct Case {
        const char* name;
        std::string args;
    };
    const std::vector<Case> cases = {
        {"Visual Studio Code", "-g " + quoted + ":12:1"},  // read by the editor as <file>:12:1
        {"Notepad++", "-n12 -c1 " + quoted},
        {"サクラエディタ", "-Y=12 " + quoted},
        {"EmEditor", "/l 12 " + quoted},
        {"秀丸", "/j12 " + quoted},
        {"TeraPad", "/jl=12 " + quoted},
    };
    const std::vector<EditorPreset>& presets = EditorPresets();
    ASSERT_EQ(presets.size(), cases.size() + 1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(presets[i].name, cases[i].name);
        EXPECT_EQ(presets[i].mode, EditorLaunchMode::Standard);
        EXPECT_EQ(JumpArgs(presets[i], file, 12), cases[i].args);
        EXPECT_FALSE(presets[i].exeName.empty());
    }
    EXPECT_EQ(presets.back().name, "その他");
    EXPECT_EQ(OtherEditorIndex(), presets.size() - 1);
}

TEST(EditorPresets, TheStoredTemplateAndModeChooseTheEntry) {
    struct Case {
        std::string tmpl;
        EditorLaunchMode mode;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"-g %F:%L", EditorLaunchMode::Standard, "Visual Studio Code"},
        {"-g %F:%L:%C", EditorLaunchMode::Standard, "Visual Studio Code"},
        {"-n%L -c%C %F", EditorLaunchMode::Standard, "Notepad++"},
        {"-n%L %F", EditorLaunchMode::Standard, "Notepad++"},
        {"/jl=%L %F", EditorLaunchMode::Standard, "TeraPad"},
        {"/j%L %F", EditorLaunchMode::Standard, "秀丸"},
        // The template alone is not enough, nor a near one.
        {"/j%L %F", EditorLaunchMode::Hidemaru, "その他"},
        {"-g %F:%L", EditorLaunchMode::Mifes, "その他"},
        {"-g  %F:%L", EditorLaunchMode::Standard, "その他"},
        {"-G %F:%L", EditorLaunchMode::Standard, "その他"},
        {"%F", EditorLaunchMode::Standard, "その他"},
        // The empty template of the last entry is no match for an empty field.
        {"", EditorLaunchMode::Standard, "その他"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmpl);
        EXPECT_EQ(EditorPresets()[PresetMatching(c.tmpl, c.mode)].name, c.expected);
    }
}

TEST(EditorPresets, LabelsMarkFoundEditors) {
    EXPECT_EQ(PresetLabel(EditorPresets()[0], true), "Visual Studio Code（検出）");
    EXPECT_EQ(PresetLabel(EditorPresets()[2], false), "サクラエディタ");
}

TEST(EditorPresets, InstallCandidatesFollowTheUsualFolders) {
    InstallFolders folders;
    folders.localAppData = "C:\\Users\\表\\AppData\\Local";
    folders.programFiles = {"C:\\Program Files", "C:\\Program Files (x86)"};  // a 32-bit program's view
    folders.programFilesX86 = "c:\\program files (x86)\\";
    const std::vector<EditorPreset>& presets = EditorPresets();
    struct Case {
        std::size_t preset;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {0,
         {"C:\\Users\\表\\AppData\\Local\\Programs\\Microsoft VS Code\\Code.exe",
          "C:\\Program Files\\Microsoft VS Code\\Code.exe", "C:\\Program Files (x86)\\Microsoft VS Code\\Code.exe"}},
        {1, {"C:\\Program Files\\Notepad++\\notepad++.exe", "C:\\Program Files (x86)\\Notepad++\\notepad++.exe"}},
        {2, {"c:\\program files (x86)\\sakura\\sakura.exe"}},
        {3, {"C:\\Program Files\\EmEditor\\EmEditor.exe", "C:\\Program Files (x86)\\EmEditor\\EmEditor.exe"}},
        {4, {"C:\\Program Files\\Hidemaru\\Hidemaru.exe", "C:\\Program Files (x86)\\Hidemaru\\Hidemaru.exe"}},
        {5, {}},  // TeraPad: found through App Paths only
        {6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(presets[c.preset].name);
        EXPECT_EQ(InstallCandidates(presets[c.preset], folders), c.expected);
    }

    // A machine without the folders (a 32-bit Windows has no %ProgramFiles(x86)%).
    InstallFolders bare;
    bare.programFiles = {"C:\\Program Files"};
    EXPECT_EQ(InstallCandidates(presets[0], bare),
              std::vector<std::string>{"C:\\Program Files\\Microsoft VS Code\\Code.exe"});
    EXPECT_TRUE(InstallCandidates(presets[2], bare).empty());
}

TEST(EditorPresets, AppPathsValuesLoseBlanksAndQuotes) {
    EXPECT_EQ(AppPathsProgram("C:\\エディタ\\ed.exe"), "C:\\エディタ\\ed.exe");
    EXPECT_EQ(AppPathsProgram("  \"C:\\Program Files\\ed.exe\" "), "C:\\Program Files\\ed.exe");
    EXPECT_EQ(AppPathsProgram("\\\\server\\tools\\ed.exe"), "\\\\server\\tools\\ed.exe");
    // Nothing that would be looked for in the current folder.
    EXPECT_EQ(AppPathsProgram("ed.exe"), "");
    EXPECT_EQ(AppPathsProgram("\"\""), "");
    EXPECT_EQ(AppPathsProgram("\""), "");
    EXPECT_EQ(AppPathsProgram(""), "");
}

TEST(EditorPresets, TheQuestionNamesBothPaths) {
    const std::string q = ReplaceEditorPathQuestion("C:\\mine.exe", "C:\\found\\Code.exe");
    EXPECT_NE(q.find("C:\\mine.exe"), std::string::npos);
    EXPECT_NE(q.find("C:\\found\\Code.exe"), std::string::npos);
    EXPECT_LT(q.find("C:\\mine.exe"), q.find("C:\\found\\Code.exe"));
}

}  // namespace
