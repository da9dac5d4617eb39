#pragma once
// The settings file's keys, their defaults and their order, and the placement rule applied
// to the stored window position.
#include "settings/settings.h"

class Profile;

inline constexpr const char* kPositionSection = "Position";
inline constexpr const char* kFontSection = "Font";
inline constexpr const char* kSettingSection = "Setting";
inline constexpr const char* kRecentSection = "Recent";
inline constexpr const char* kBuildSection = "Build";
inline constexpr const char* kToolsSection = "Tools";

// Every key with its default when absent or unreadable. Colours come as stored (a system
// colour of the old form framework, 0x80000000 + index, included).
Settings ReadSettings(const Profile& profile);
// Every key, section by section in the file's documented order.
void WriteSettings(Profile& profile, const Settings& settings);
// Whether the file holds the window's size: the defaults are sizes at 96 DPI, the stored
// size is in the screen's pixels.
bool StoresWindowSize(const Profile& profile);

struct Placement {
    int left;
    int top;
    bool centred;  // the stored position was off the screen
};

// A window stored further right than screenWidth - 70 or further down than
// screenHeight - 70 is centred (never above or left of 0,0); then negative edges become 0.
Placement PlaceMainWindow(int left, int top, int width, int height, int screenWidth,
                          int screenHeight);
