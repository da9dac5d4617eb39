#include "settings/settings_format.h"

#include <algorithm>

#include "project/recent_projects.h"
#include "settings/profile.h"

namespace {

std::string RecentKey(int n) { return "File" + std::to_string(n); }

}  // namespace

Settings ReadSettings(const Profile& p) {
    const Settings d;  // defaults
    Settings s;
    s.windowTop = p.ReadInteger(kPositionSection, "Top", d.windowTop);
    s.windowLeft = p.ReadInteger(kPositionSection, "Left", d.windowLeft);
    s.windowWidth = p.ReadInteger(kPositionSection, "Width", d.windowWidth);
    s.windowHeight = p.ReadInteger(kPositionSection, "Height", d.windowHeight);
    s.sourceListHeight = p.ReadInteger(kPositionSection, "SHeight", d.sourceListHeight);
    s.fileColumnWidth = p.ReadInteger(kPositionSection, "SWidth", d.fileColumnWidth);

    s.paneBackColor = static_cast<unsigned>(p.ReadInteger(kFontSection, "BColor", static_cast<int>(d.paneBackColor)));
    FontChoice& f = s.paneFont;
    f.face = p.ReadString(kFontSection, "Name", d.paneFont.face);
    f.color = static_cast<uint32_t>(p.ReadInteger(kFontSection, "Color", static_cast<int>(d.paneFont.color)));
    f.sizePoints = p.ReadInteger(kFontSection, "Size", d.paneFont.sizePoints);
    f.bold = p.ReadBool(kFontSection, "Bold", d.paneFont.bold);
    f.italic = p.ReadBool(kFontSection, "Italic", d.paneFont.italic);
    f.underline = p.ReadBool(kFontSection, "Underline", d.paneFont.underline);
    f.strikeOut = p.ReadBool(kFontSection, "StrikeOut", d.paneFont.strikeOut);
    s.listFontSize = p.ReadInteger(kFontSection, "SizeLB", d.listFontSize);

    s.assemblerPath = p.ReadString(kSettingSection, "CompilerPath", d.assemblerPath);
    s.editorPath = p.ReadString(kSettingSection, "EditorPath", d.editorPath);
    s.editorArgs = p.ReadString(kSettingSection, "EditorArg", d.editorArgs);
    s.hidemaruLineNumbers = p.ReadBool(kSettingSection, "HideFlag", d.hidemaruLineNumbers);
    s.quoteWholeEditorArgs = p.ReadBool(kSettingSection, "MifesFlag", d.quoteWholeEditorArgs);
    s.renameObjToHex = p.ReadBool(kSettingSection, "ObjConv", d.renameObjToHex);
    s.echoAssemblerCommand = p.ReadBool(kSettingSection, "DspCmdLine", d.echoAssemblerCommand);
    s.listFileNamesOnly = p.ReadBool(kSettingSection, "DspFnamOnly", d.listFileNamesOnly);
    s.projectFile = p.ReadString(kSettingSection, "ProjectFile", d.projectFile);
    for (int n = 1; n <= kMaxRecentProjects; ++n) {
        const std::string file = p.ReadString(kRecentSection, RecentKey(n), "");
        if (!file.empty()) s.recentProjects.push_back(file);
    }
    return s;
}

void WriteSettings(Profile& p, const Settings& s) {
    p.WriteInteger(kPositionSection, "Top", s.windowTop);
    p.WriteInteger(kPositionSection, "Left", s.windowLeft);
    p.WriteInteger(kPositionSection, "Width", s.windowWidth);
    p.WriteInteger(kPositionSection, "Height", s.windowHeight);
    p.WriteInteger(kPositionSection, "SHeight", s.sourceListHeight);
    p.WriteInteger(kPositionSection, "SWidth", s.fileColumnWidth);

    const FontChoice& f = s.paneFont;
    p.WriteInteger(kFontSection, "BColor", static_cast<int>(s.paneBackColor));
    p.WriteString(kFontSection, "Name", f.face);
    p.WriteInteger(kFontSection, "Color", static_cast<int>(f.color));
    p.WriteInteger(kFontSection, "Size", f.sizePoints);
    p.WriteBool(kFontSection, "Bold", f.bold);
    p.WriteBool(kFontSection, "Italic", f.italic);
    p.WriteBool(kFontSection, "Underline", f.underline);
    p.WriteBool(kFontSection, "StrikeOut", f.strikeOut);
    p.WriteInteger(kFontSection, "SizeLB", s.listFontSize);

    p.WriteString(kSettingSection, "CompilerPath", s.assemblerPath);
    p.WriteString(kSettingSection, "EditorPath", s.editorPath);
    p.WriteString(kSettingSection, "EditorArg", s.editorArgs);
    p.WriteBool(kSettingSection, "HideFlag", s.hidemaruLineNumbers);
    p.WriteBool(kSettingSection, "MifesFlag", s.quoteWholeEditorArgs);
    p.WriteBool(kSettingSection, "ObjConv", s.renameObjToHex);
    p.WriteBool(kSettingSection, "DspCmdLine", s.echoAssemblerCommand);
    p.WriteBool(kSettingSection, "DspFnamOnly", s.listFileNamesOnly);
    p.WriteString(kSettingSection, "ProjectFile", s.projectFile);

    // A file that never had a recent project keeps its old form.
    bool hadRecent = false;
    for (int n = 1; n <= kMaxRecentProjects; ++n) hadRecent = hadRecent || p.HasKey(kRecentSection, RecentKey(n));
    if (s.recentProjects.empty() && !hadRecent) return;
    for (int n = 1; n <= kMaxRecentProjects; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        p.WriteString(kRecentSection, RecentKey(n), i < s.recentProjects.size() ? s.recentProjects[i] : "");
    }
}

bool StoresWindowSize(const Profile& p) {
    return p.HasKey(kPositionSection, "Width") && p.HasKey(kPositionSection, "Height");
}

Placement PlaceMainWindow(int left, int top, int width, int height, int screenWidth,
                          int screenHeight) {
    Placement p{left, top, false};
    // Only the stored corner is tested: a window whose corner is still on the screen keeps
    // its place however large it is.
    if (screenWidth - 70 < left || screenHeight - 70 < top) {
        p.left = std::max(0, (screenWidth - width) / 2);
        p.top = std::max(0, (screenHeight - height) / 2);
        p.centred = true;
    }
    p.left = std::max(0, p.left);
    p.top = std::max(0, p.top);
    return p;
}
