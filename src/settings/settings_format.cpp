#include "settings/settings_format.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/profile.h"
#include "settings/assembler_kind.h"
#include "settings/recent_projects.h"
#include "settings/toolchains.h"

namespace {

// Each stored value: its section, its key, and the field it fills. Keys that came with a later
// version are written only once a file holds them or their value differs from the default,
// so that a file that never used them is written back as it was.
struct StoredKey {
    const char* section;
    const char* key;
    std::variant<int& (*)(Settings&), unsigned& (*)(Settings&), bool& (*)(Settings&), std::string& (*)(Settings&)>
        field;
    bool alwaysWritten = true;
};

// The file a custom profile produces came later than the profile. A file where the profile
// was used before says nothing of it, and such a build expected no product.
constexpr const char* kCustomProductKey = "CustomProduct";

#define FIELD(member) +[](Settings& s) -> auto& { return s.member; }

const StoredKey kStoredKeys[] = {
    {kPositionSection, "Top", FIELD(windowTop)},
    {kPositionSection, "Left", FIELD(windowLeft)},
    {kPositionSection, "Width", FIELD(windowWidth)},
    {kPositionSection, "Height", FIELD(windowHeight)},
    {kPositionSection, "SHeight", FIELD(sourceListHeight)},
    {kPositionSection, "SWidth", FIELD(fileColumnWidth)},

    {kFontSection, "BColor", FIELD(paneBackColor)},
    {kFontSection, "Name", FIELD(paneFont.face)},
    {kFontSection, "Color", FIELD(paneFont.color)},
    {kFontSection, "Size", FIELD(paneFont.sizePoints)},
    {kFontSection, "Bold", FIELD(paneFont.bold)},
    {kFontSection, "Italic", FIELD(paneFont.italic)},
    {kFontSection, "Underline", FIELD(paneFont.underline)},
    {kFontSection, "StrikeOut", FIELD(paneFont.strikeOut)},
    {kFontSection, "SizeLB", FIELD(listFontSize)},

    {kSettingSection, "CompilerPath", FIELD(assemblerPath)},
    {kSettingSection, "EditorPath", FIELD(editorPath)},
    {kSettingSection, "EditorArg", FIELD(editorArgs)},
    {kSettingSection, "HideFlag", FIELD(hidemaruLineNumbers)},
    {kSettingSection, "MifesFlag", FIELD(quoteWholeEditorArgs)},
    {kSettingSection, "ObjConv", FIELD(renameObjToHex)},
    {kSettingSection, "DspCmdLine", FIELD(echoAssemblerCommand)},
    {kSettingSection, "DspFnamOnly", FIELD(listFileNamesOnly)},
    {kSettingSection, "ProjectFile", FIELD(projectFile)},

    {kBuildSection, "ShowExitCode", FIELD(showExitCode), false},
    {kBuildSection, "Assembler", FIELD(assemblerChoice), false},
    {kBuildSection, "BuildOnSave", FIELD(buildOnSave), false},
    {kBuildSection, "Device", FIELD(device), false},
    {kBuildSection, "CustomArgs", FIELD(custom.args), false},
    {kBuildSection, "CustomListArgs", FIELD(custom.listArgs), false},
    {kBuildSection, "CustomListFile", FIELD(custom.listFile), false},
    {kBuildSection, "CustomErrorFile", FIELD(custom.errorFile), false},
    {kBuildSection, "CustomDeviceArgs", FIELD(custom.deviceArgs), false},
    {kBuildSection, "CustomFailure", FIELD(custom.failure), false},
    {kBuildSection, kCustomProductKey, FIELD(custom.product), false},
#define MASK(n) \
    {kBuildSection, "Pattern" #n, FIELD(custom.masks[n - 1].mask), false}, \
    {kBuildSection, "Severity" #n, FIELD(custom.masks[n - 1].severity), false}
    MASK(1), MASK(2), MASK(3), MASK(4), MASK(5), MASK(6), MASK(7), MASK(8),
#undef MASK

#define TOOL(n) \
    {kToolsSection, "Name" #n, FIELD(tools[n - 1].name), false}, \
    {kToolsSection, "Command" #n, FIELD(tools[n - 1].command), false}, \
    {kToolsSection, "Args" #n, FIELD(tools[n - 1].args), false}
    TOOL(1), TOOL(2), TOOL(3), TOOL(4), TOOL(5), TOOL(6), TOOL(7), TOOL(8),
#undef TOOL
    {kToolsSection, "AfterMake", FIELD(afterMakeTool), false},
};

#undef FIELD

std::string RecentKey(int n) { return "File" + std::to_string(n); }

// Earlier versions ran a known toolchain chosen on the assembler page by the custom fields,
// which the choice had filled. A file written since says that they are the user's own.
constexpr const char* kCustomApartKey = "CustomApart";

bool IsCustomKey(const StoredKey& k) {
    const std::string_view key = k.key;
    return std::string_view(k.section) == kBuildSection &&
           (key.starts_with("Custom") || key.starts_with("Pattern") || key.starts_with("Severity"));
}

bool HoldsCustomKeys(const Profile& p) {
    for (const StoredKey& k : kStoredKeys) {
        if (IsCustomKey(k) && p.HasKey(k.section, k.key)) return true;
    }
    return false;
}

// Whether the file holds, or is to hold, a custom profile.
bool CustomProfileUsed(const Profile& p, const Settings& s) {
    AssemblerProfile profile = s.custom;
    profile.product = AssemblerProfile().product;
    return s.assemblerChoice == static_cast<int>(AssemblerChoice::Custom) || HoldsCustomKeys(p) ||
           profile != AssemblerProfile();
}

bool ChoosesAToolchain(int choice) {
    for (const Toolchain& t : KnownToolchains()) {
        if (static_cast<int>(t.choice) == choice) return true;
    }
    return false;
}

// A toolchain chosen on the page whose profile the user had changed in the custom fields
// goes on running as it did: as the custom profile, its exit-code line as it was.
void ReadEarlierToolchainChoice(const Profile& p, Settings& s) {
    if (!ChoosesAToolchain(s.assemblerChoice) || p.HasKey(kBuildSection, kCustomApartKey) || !HoldsCustomKeys(p)) return;
    const AssemblerKind kind = AssemblerInUse(s);
    const Toolchain* toolchain = ToolchainOf(kind);
    if (!toolchain || IsEntrysOwnProfile(*toolchain, s.custom)) return;
    s.assemblerChoice = static_cast<int>(AssemblerChoice::Custom);
    if (s.showExitCode < 0) s.showExitCode = 1;
}

void ReadKey(const Profile& p, const StoredKey& k, Settings& s) {
    Settings defaults;
    std::visit(
        [&](auto field) {
            auto& value = field(s);
            using T = std::decay_t<decltype(value)>;
            const T def = field(defaults);
            if constexpr (std::is_same_v<T, bool>) {
                value = p.ReadBool(k.section, k.key, def);
            } else if constexpr (std::is_same_v<T, std::string>) {
                value = p.ReadString(k.section, k.key, def);
            } else {
                value = static_cast<T>(p.ReadInteger(k.section, k.key, static_cast<int>(def)));
            }
        },
        k.field);
}

void WriteKey(Profile& p, const StoredKey& k, const Settings& s) {
    Settings defaults;
    // Once the profile is in use, a file without the key reads as no product.
    if (k.key == std::string_view(kCustomProductKey) && CustomProfileUsed(p, s)) defaults.custom.product.clear();
    std::visit(
        [&](auto field) {
            const auto& value = field(const_cast<Settings&>(s));
            using T = std::decay_t<decltype(value)>;
            if (!k.alwaysWritten && value == field(defaults) && !p.HasKey(k.section, k.key)) return;
            if constexpr (std::is_same_v<T, bool>) {
                p.WriteBool(k.section, k.key, value);
            } else if constexpr (std::is_same_v<T, std::string>) {
                p.WriteString(k.section, k.key, value);
            } else {
                p.WriteInteger(k.section, k.key, static_cast<int>(value));
            }
        },
        k.field);
}

}  // namespace

Settings ReadSettings(const Profile& p) {
    Settings s;
    for (const StoredKey& k : kStoredKeys) ReadKey(p, k, s);
    if (!p.HasKey(kBuildSection, kCustomProductKey) && CustomProfileUsed(p, s)) s.custom.product.clear();
    ReadEarlierToolchainChoice(p, s);
    for (int n = 1; n <= kMaxRecentProjects; ++n) {
        const std::string file = p.ReadString(kRecentSection, RecentKey(n), "");
        if (!file.empty()) s.recentProjects.push_back(file);
    }
    return s;
}

void WriteSettings(Profile& p, const Settings& s) {
    for (const StoredKey& k : kStoredKeys) WriteKey(p, k, s);
    if (ChoosesAToolchain(s.assemblerChoice) || p.HasKey(kBuildSection, kCustomApartKey))
        p.WriteString(kBuildSection, kCustomApartKey, "1");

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
