#include "settings/settings_format.h"

#include <algorithm>

#include "settings/profile.h"

SettingsData ReadSettings(const Profile& p) {
    const SettingsData d;  // defaults
    SettingsData s;
    s.top = p.ReadInteger(kPositionSection, "Top", d.top);
    s.left = p.ReadInteger(kPositionSection, "Left", d.left);
    s.width = p.ReadInteger(kPositionSection, "Width", d.width);
    s.height = p.ReadInteger(kPositionSection, "Height", d.height);
    s.sHeight = p.ReadInteger(kPositionSection, "SHeight", d.sHeight);
    s.sWidth = p.ReadInteger(kPositionSection, "SWidth", d.sWidth);

    s.bColor = p.ReadInteger(kFontSection, "BColor", d.bColor);
    s.fontName = p.ReadString(kFontSection, "Name", d.fontName);
    s.fontColor = p.ReadInteger(kFontSection, "Color", d.fontColor);
    s.fontSize = p.ReadInteger(kFontSection, "Size", d.fontSize);
    s.bold = p.ReadBool(kFontSection, "Bold", d.bold);
    s.italic = p.ReadBool(kFontSection, "Italic", d.italic);
    s.underline = p.ReadBool(kFontSection, "Underline", d.underline);
    s.strikeOut = p.ReadBool(kFontSection, "StrikeOut", d.strikeOut);
    s.sizeLB = p.ReadInteger(kFontSection, "SizeLB", d.sizeLB);

    s.compilerPath = p.ReadString(kSettingSection, "CompilerPath", d.compilerPath);
    s.editorPath = p.ReadString(kSettingSection, "EditorPath", d.editorPath);
    s.editorArg = p.ReadString(kSettingSection, "EditorArg", d.editorArg);
    s.hideFlag = p.ReadBool(kSettingSection, "HideFlag", d.hideFlag);
    s.mifesFlag = p.ReadBool(kSettingSection, "MifesFlag", d.mifesFlag);
    s.objConv = p.ReadBool(kSettingSection, "ObjConv", d.objConv);
    s.dspCmdLine = p.ReadBool(kSettingSection, "DspCmdLine", d.dspCmdLine);
    s.dspFnamOnly = p.ReadBool(kSettingSection, "DspFnamOnly", d.dspFnamOnly);
    s.projectFile = p.ReadString(kSettingSection, "ProjectFile", d.projectFile);
    return s;
}

void WriteSettings(Profile& p, const SettingsData& s) {
    p.WriteInteger(kPositionSection, "Top", s.top);
    p.WriteInteger(kPositionSection, "Left", s.left);
    p.WriteInteger(kPositionSection, "Width", s.width);
    p.WriteInteger(kPositionSection, "Height", s.height);
    p.WriteInteger(kPositionSection, "SHeight", s.sHeight);
    p.WriteInteger(kPositionSection, "SWidth", s.sWidth);

    p.WriteInteger(kFontSection, "BColor", s.bColor);
    p.WriteString(kFontSection, "Name", s.fontName);
    p.WriteInteger(kFontSection, "Color", s.fontColor);
    p.WriteInteger(kFontSection, "Size", s.fontSize);
    p.WriteBool(kFontSection, "Bold", s.bold);
    p.WriteBool(kFontSection, "Italic", s.italic);
    p.WriteBool(kFontSection, "Underline", s.underline);
    p.WriteBool(kFontSection, "StrikeOut", s.strikeOut);
    p.WriteInteger(kFontSection, "SizeLB", s.sizeLB);

    p.WriteString(kSettingSection, "CompilerPath", s.compilerPath);
    p.WriteString(kSettingSection, "EditorPath", s.editorPath);
    p.WriteString(kSettingSection, "EditorArg", s.editorArg);
    p.WriteBool(kSettingSection, "HideFlag", s.hideFlag);
    p.WriteBool(kSettingSection, "MifesFlag", s.mifesFlag);
    p.WriteBool(kSettingSection, "ObjConv", s.objConv);
    p.WriteBool(kSettingSection, "DspCmdLine", s.dspCmdLine);
    p.WriteBool(kSettingSection, "DspFnamOnly", s.dspFnamOnly);
    p.WriteString(kSettingSection, "ProjectFile", s.projectFile);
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
