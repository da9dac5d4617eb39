#pragma once
// The settings file's keys, their defaults and their order, and the placement rule applied
// to the stored window position.
#include <string>

class Profile;

inline constexpr const char* kPositionSection = "Position";
inline constexpr const char* kFontSection = "Font";
inline constexpr const char* kSettingSection = "Setting";

struct SettingsData {
    // Position
    int top = 0;
    int left = 0;
    int width = 600;
    int height = 380;
    int sHeight = 20;  // height left for ListBox1
    int sWidth = 131;  // width of the file-list column
    // Font (output pane, and the file lists' size)
    int bColor = 0x4000;  // 0x00BBGGRR: dark green
    std::string fontName = "ＭＳ ゴシック";
    int fontColor = 0xFFFFFF;
    int fontSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int sizeLB = 9;
    // Setting
    std::string compilerPath;
    std::string editorPath;
    std::string editorArg = "%F";
    bool hideFlag = false;
    bool mifesFlag = false;
    bool objConv = true;
    bool dspCmdLine = false;
    bool dspFnamOnly = false;
    std::string projectFile;
};

// Every key with its default when absent or unreadable.
SettingsData ReadSettings(const Profile& profile);
// Every key, section by section in the file's documented order.
void WriteSettings(Profile& profile, const SettingsData& data);

struct Placement {
    int left;
    int top;
    bool centred;  // the stored position was off the screen
};

// A window stored further right than screenWidth - 70 or further down than
// screenHeight - 70 is centred (never above or left of 0,0); then negative edges become 0.
Placement PlaceMainWindow(int left, int top, int width, int height, int screenWidth,
                          int screenHeight);
