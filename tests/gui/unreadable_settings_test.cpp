// A settings file or project that could not be read, one another program changed, and what
// a damaged settings file may not do to the window.
#include "settings_file_fixture.h"

#include <random>

#include "platform/app_error.h"
#include "platform/encoding.h"
#include "platform/product.h"
#include "platform/profile.h"

// ---- files that could not be read ----

// Holds a file open without sharing, as a program that locks it does: it is there, but
// nobody else can read it.
class HeldFile {
public:
    explicit HeldFile(const std::string& path)
        : handle_(CreateFileW(Widen(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~HeldFile() { Release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Release() {
        if (Held()) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

const char kUnreadNotice[] = " を読み込めません（";

// What the user does with the settings before the close: nothing, or a new background colour
// and then Yes or No to replacing the file.
enum class UnreadSettingsCase { Untouched, ChangedAndReplaced, ChangedAndKept };

std::string UnreadSettingsCaseName(UnreadSettingsCase c) {
    const char* names[] = {"Untouched", "ChangedAndReplaced", "ChangedAndKept"};
    return names[static_cast<int>(c)];
}

class UnreadableSettingsFile : public SettingsFileTest, public ::testing::WithParamInterface<UnreadSettingsCase> {};

TEST_P(UnreadableSettingsFile, IsSaidOnceAndReplacedOnlyByChangedSettingsWhenTheUserAgrees) {
    const UnreadSettingsCase c = GetParam();
    const std::string original = "[Setting]\r\nEditorArg=-j%L %F\r\n";
    WriteFileBytes(Ini(), original);
    HeldFile held(Ini());
    ASSERT_TRUE(held.Held());
    StartWindow();
    const auto notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text.rfind(Ini() + kUnreadNotice, 0), 0u) << notices[0].text;
    EXPECT_EQ(window->settings.editorArgs, "%F") << "the start goes on with the defaults";

    if (c != UnreadSettingsCase::Untouched) {
        desktop.colors = {RGB(1, 2, 3)};
        const HMENU settingsMenu = GetSubMenu(GetMenu(window->Handle()), 1);
        SendMessageW(window->Handle(), WM_COMMAND, GetMenuItemID(settingsMenu, 5), 0);
        ASSERT_EQ(window->settings.paneBackColor, RGB(1, 2, 3));
    }
    held.Release();  // even a file readable again is not written over unasked
    desktop.Clear();
    const bool replace = c == UnreadSettingsCase::ChangedAndReplaced;
    EXPECT_TRUE(CloseMainWindow(desktop, *window, {true, replace}));
    const auto questions = desktop.Of("question");
    ASSERT_EQ(questions.size(), c == UnreadSettingsCase::Untouched ? 1u : 2u);
    if (c != UnreadSettingsCase::Untouched) {
        EXPECT_EQ(questions[1].text, "設定ファイル " + Ini() +
                                         " は起動時に読み込めませんでした。\r\n変更した設定で置き換えますか？");
    }
    EXPECT_TRUE(desktop.Of("error").empty());
    const std::string written = ReadFileBytes(Ini());
    if (replace) {
        EXPECT_NE(written, original);
        EXPECT_EQ(Profile::Parse(written).ReadInteger("Font", "BColor", 0), static_cast<int>(RGB(1, 2, 3)))
            << written;
    } else {
        EXPECT_EQ(written, original);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableSettingsFile,
                         ::testing::Values(UnreadSettingsCase::Untouched, UnreadSettingsCase::ChangedAndReplaced,
                                           UnreadSettingsCase::ChangedAndKept),
                         [](const auto& info) { return UnreadSettingsCaseName(info.param); });

class SettingsFileChangedSinceTheStart : public SettingsFileTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SettingsFileChangedSinceTheStart, IsReplacedOnlyWhenTheUserAgrees) {
    const bool replace = GetParam();
    WriteFileBytes(Ini(), "[Setting]\r\nEditorArg=%F\r\n");
    StartWindow();
    const std::string edited = "[Setting]\r\nEditorArg=/jl=%L %F\r\n";  // Notepad, while the program runs
    WriteFileBytes(Ini(), edited);
    desktop.Clear();
    EXPECT_TRUE(CloseMainWindow(desktop, *window, {true, replace}));
    const auto questions = desktop.Of("question");
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[1].text, "設定ファイル " + Ini() +
                                     " は起動後にほかのプログラムで変更されています。\r\n今の設定で置き換えますか？");
    const std::string written = ReadFileBytes(Ini());
    if (replace) {
        EXPECT_EQ(Profile::Parse(written).ReadString("Setting", "EditorArg", ""), "%F") << written;
    } else {
        EXPECT_EQ(written, edited);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, SettingsFileChangedSinceTheStart, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Replaced" : "Kept"); });

TEST_F(SettingsFileTest, AnUnchangedSettingsFileIsWrittenWithoutAQuestion) {
    WriteFileBytes(Ini(), "[Setting]\r\nEditorArg=%F\r\n");
    StartWindow();
    desktop.Clear();
    EXPECT_TRUE(CloseMainWindow(desktop, *window, {true}));
    EXPECT_EQ(desktop.Of("question").size(), 1u);
    EXPECT_NE(ReadFileBytes(Ini()).find("[Position]"), std::string::npos);
    // Written by the program itself: a second close asks nothing more either.
    desktop.Clear();
    EXPECT_TRUE(CloseMainWindow(desktop, *window, {true}));
    EXPECT_EQ(desktop.Of("question").size(), 1u);
}

TEST_F(SettingsFileTest, AnUnreadableProjectIsNeitherOpenedNorOverwrittenByASave) {
    const std::string prj = root + "\\locked.prj";
    const std::string original = "[QUELMAR_Prj]\r\nLastAccess=old\r\n[SrcFiles]\r\nNo.01=C:\\P\\a.asm\r\n";
    WriteFileBytes(prj, original);
    WriteFileBytes(Ini(), "[Setting]\r\nProjectFile=" + prj + "\r\n");
    HeldFile held(prj);
    ASSERT_TRUE(held.Held());

    // Remembered at start: said, and not the project's file.
    StartWindow();
    auto notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text.rfind(prj + kUnreadNotice, 0), 0u) << notices[0].text;
    EXPECT_EQ(window->project.file, "");

    // Opened: said, and nothing changes.
    desktop.Clear();
    EXPECT_FALSE(window->projectCommands.Open(prj));
    notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text.rfind(prj + kUnreadNotice, 0), 0u) << notices[0].text;
    EXPECT_EQ(window->project.file, "");

    // Saved over: refused with the same words.
    desktop.Clear();
    try {
        window->projectCommands.Save(prj);
        ADD_FAILURE() << "saved over a file that could not be read";
    } catch (const AppError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(prj + kUnreadNotice, 0), 0u) << e.what();
    }
    held.Release();
    EXPECT_EQ(ReadFileBytes(prj), original);
}

TEST_F(SettingsFileTest, AProjectHeldAtStartIsStillRememberedAfterTheClose) {
    const std::string prj = root + "\\locked.prj";
    WriteFileBytes(prj, "[QUELMAR_Prj]\r\nLastAccess=old\r\n[SrcFiles]\r\nNo.01=C:\\P\\a.asm\r\n");
    WriteFileBytes(Ini(), "[Setting]\r\nProjectFile=" + prj + "\r\n");
    {
        HeldFile held(prj);
        ASSERT_TRUE(held.Held());
        StartWindow();
    }
    EXPECT_EQ(window->project.file, "");
    ASSERT_TRUE(CloseMainWindow(desktop, *window, {true}));
    EXPECT_EQ(Profile::Parse(ReadFileBytes(Ini())).ReadString("Setting", "ProjectFile", "<none>"), prj);

    // The next start, with the file free again, opens it.
    window.reset();
    desktop.Clear();
    StartWindow();
    EXPECT_EQ(window->project.file, prj);
    EXPECT_EQ(window->project.sources.Entries(), std::vector<std::string>{"C:\\P\\a.asm"});
}

// ---- a settings file of random bytes ----

// Random bytes, as a damaged disk or another program may leave them: code page 932 or
// UTF-16 (after its mark), pure noise or noise in the shape of the file's own sections and
// keys, so that the reading gets as far as the values.
struct NoiseCase {
    const char* name;
    unsigned seed;
    bool utf16;
    bool shaped;
    size_t size;  // bytes of noise (UTF-16: may be odd, a file cut short)
};

std::string Noise(const NoiseCase& c) {
    std::mt19937 random(c.seed);
    auto byte = [&random] { return static_cast<char>(random() & 0xFF); };
    // The text in its encoding: ASCII structure widened to UTF-16 units, noise as any units.
    std::string out = c.utf16 ? "\xFF\xFE" : "";
    auto structure = [&](const std::string& ascii) {
        for (char ch : ascii) {
            out += ch;
            if (c.utf16) out += '\0';
        }
    };
    auto noise = [&](size_t n) {
        for (size_t i = 0; i < n; ++i) out += byte();
    };
    if (!c.shaped) {
        noise(c.size);
        return out;
    }
    const char* sections[] = {"Position", "Font", "Setting", "Build", "Recent"};
    const char* keys[] = {"Top", "Left", "Width", "Height", "SHeight", "SWidth", "BColor", "Name", "Color",
                          "Size", "Bold", "Italic", "Underline", "StrikeOut", "SizeLB", "CompilerPath",
                          "EditorPath", "EditorArg", "HideFlag", "MifesFlag", "ObjConv", "DspCmdLine",
                          "DspFnamOnly", "ProjectFile", "ShowExitCode", "File1", "File2"};
    while (out.size() < c.size) {
        if (random() % 5 == 0) {
            structure(std::string("[") + sections[random() % std::size(sections)] + "]\r\n");
        } else {
            structure(std::string(keys[random() % std::size(keys)]) + "=");
            noise((random() % 24) * (c.utf16 ? 2 : 1));
            structure("\r\n");
        }
    }
    if (c.size % 2) out += byte();
    return out;
}

class SettingsFileOfRandomBytes : public SettingsFileTest, public ::testing::WithParamInterface<NoiseCase> {};

TEST_P(SettingsFileOfRandomBytes, StartsTheWindowAndIsWrittenBackToAFileThatReadsTheSame) {
    const NoiseCase& c = GetParam();
    WriteFileBytes(Ini(), Noise(c));
    StartWindow();
    ASSERT_TRUE(window && window->Handle());
    // The window answers and lies within the work area (1024 by 738 on the fake desktop).
    EXPECT_EQ(SendMessageW(window->Handle(), WM_GETTEXTLENGTH, 0, 0),
              static_cast<LRESULT>(Widen(kMainWindowCaption).size()));
    RECT rc{};
    GetWindowRect(window->Handle(), &rc);
    EXPECT_GT(rc.right - rc.left, 0);
    EXPECT_LE(rc.right - rc.left, 1024);
    EXPECT_GT(rc.bottom - rc.top, 0);
    EXPECT_LE(rc.bottom - rc.top, 738);
    ASSERT_TRUE(CloseMainWindow(desktop, *window, {true}));
    EXPECT_TRUE(desktop.Of("error").empty());
    const std::string written = ReadFileBytes(Ini());
    // The encoding the file had is kept.
    EXPECT_EQ(written.rfind("\xFF\xFE", 0) == 0, c.utf16);

    // What was written reads back to the same settings: written again, it is the same file.
    window.reset();
    desktop.Clear();
    StartWindow();
    ASSERT_TRUE(CloseMainWindow(desktop, *window, {true}));
    EXPECT_TRUE(desktop.Of("error").empty());
    EXPECT_EQ(ReadFileBytes(Ini()), written);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsFileOfRandomBytes,
                         ::testing::Values(NoiseCase{"CodePage932Noise", 1, false, false, 4096},
                                           NoiseCase{"CodePage932ShapedNoise", 2, false, true, 6000},
                                           NoiseCase{"Utf16Noise", 3, true, false, 4096},
                                           NoiseCase{"Utf16ShapedNoise", 4, true, true, 8000},
                                           NoiseCase{"Utf16ShapedNoiseCutShort", 5, true, true, 8001}),
                         [](const auto& info) { return std::string(info.param.name); });
