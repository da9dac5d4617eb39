// Where the settings file lives, how it is read and written, and what it may hold.
#include "settings_file_fixture.h"

#include <algorithm>
#include <random>

#include "app/startup_win.h"
#include "platform/encoding.h"
#include "platform/product.h"
#include "platform/profile.h"
#include "platform/system_error_win.h"

namespace {

// Starts the main window over settings and project files written byte by byte, closes it again and
// checks which file was read, which was written and what it then holds. The window keeps two
// paths: settingsSource is where the settings are loaded from, settingsPath is where the close
// writes them, and they differ until the user has a file of their own. Files must be written
// before the window starts, because the start reads the settings and opens the project they name.
// Closing takes a list of scripted answers and tells whether the window really closed.
const char kQuitWithoutSaving[] = "設定を保存せずに終了しますか？";

std::wstring W(const std::string& cp932) { return Widen(cp932); }

// Writes the byte order mark and then each unit with its low byte first, so L"A" becomes FF FE 41
// 00. Characters outside the basic plane are already two units in a Windows wchar_t and pass
// through as such.
std::string Utf16Le(const std::wstring& text) {
    std::string out("\xFF\xFE");
    for (const wchar_t unit : text) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>((unit >> 8) & 0xFF);
    }
    return out;
}

// Skips the first two bytes without looking at them, so callers check the mark beforehand. An odd
// byte at the end is dropped silently, which is why the Unicode test also checks that the size is
// even.
std::wstring FromUtf16Le(const std::string& bytes) {
    std::wstring out;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        out += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
    return out;
}

// The first call only measures, the second fills the buffer. As the length is passed explicitly,
// no terminating null is counted or written. U+4E02 becomes the three bytes E4 B8 82.
std::string Utf8(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// Takes a wide path because the folders tested here can have names that code page 932 cannot hold,
// or need the long-path prefix. Any failure to open gives "<missing>", which then shows up in the
// failed comparison. At most 65536 bytes are read.
std::string ReadWide(const std::wstring& path) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return "<missing>";
    std::string bytes(1 << 16, '\0');
    DWORD got = 0;
    ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(f);
    bytes.resize(got);
    return bytes;
}

}  // namespace

// ---- where the settings are kept ----

// Characters outside code page 932, and a folder of more than 246 characters.
enum class ProgramFolder { OutsideCodePage932, Long };

class ProgramFolderName : public SettingsFileTest, public ::testing::WithParamInterface<ProgramFolder> {};

// The program is started from a folder with an awkward name, and its settings must still land
// beside it and not in the per-user folder. The start goes through StartMainWindow with a wide
// program path, since a narrow string could not carry the first of the two names.
TEST_P(ProgramFolderName, AnyFolderNameTheProgramLivesInKeepsItsSettingsBesideIt) {
    std::wstring folder = W(root) + L"\\";
    if (GetParam() == ProgramFolder::OutsideCodePage932) {
        folder += L"bin_\u0100\u00E9\u4E02";
    } else {
        while (folder.size() < 250) folder += L"long_folder_name_";
    }
    // The prefix lifts the usual length limit, which CreateDirectoryW would otherwise reach before
    // 250 characters. The name grows by 17 characters at a time until it has at least 250, so a
    // start at 249 would end at 266.
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr));
    window = StartMainWindow<MainWindowSeam>(desktop, folder + L"\\IDE_QUELMAR.exe");
    // The window holds the path without the prefix, while the check below reads the file with it;
    // both must mean the same file.
    EXPECT_EQ(window->settingsPath, folder + L"\\IDE_QUELMAR.ini");
    ASSERT_TRUE(CloseMainWindow(desktop, *window, {true}));
    EXPECT_TRUE(desktop.Of("error").empty());
    const std::string written = ReadWide(L"\\\\?\\" + folder + L"\\IDE_QUELMAR.ini");
    // Searching backwards from position 0 can only match at the start, so this is a starts-with
    // test: a newly made file opens with its Position section.
    EXPECT_EQ(written.rfind("[Position]\r\n", 0), 0u) << written;
    EXPECT_FALSE(PathExists(PerUserIni()));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramFolderName,
                         ::testing::Values(ProgramFolder::OutsideCodePage932, ProgramFolder::Long),
                         [](const auto& info) {
                             // GoogleTest builds the test name from this text and accepts only
                             // letters, digits and underscores in it.
                             return std::string(info.param == ProgramFolder::Long ? "Long" : "OutsideCodePage932");
                         });

class FailedWriteAtClose : public SettingsFileTest, public ::testing::WithParamInterface<bool> {};

// The settings path is pointed into a folder that does not exist, so the write at close must fail.
// The first scripted answer goes to the ordinary closing question, the second to the offer to quit
// without saving, and that second answer decides whether the window closes.
TEST_P(FailedWriteAtClose, LetsTheUserQuitAnyway) {
    const bool quitAnyway = GetParam();
    StartWindow();
    window->settingsPath = W(root + "\\missing\\IDE_QUELMAR.ini");
    desktop.Clear();
    EXPECT_EQ(CloseMainWindow(desktop, *window, {true, quitAnyway}), quitAnyway);
    // The order matters: the error with its cause has to come before the question whether to quit
    // all the same.
    const auto calls = desktop.calls;
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].kind, "error");
    EXPECT_EQ(calls[1].text,
              root + "\\missing\\IDE_QUELMAR.ini に書き込めません（" + SystemErrorText(ERROR_PATH_NOT_FOUND) + "）");
    EXPECT_EQ(calls[2].kind, "question");
    EXPECT_EQ(calls[2].text, kQuitWithoutSaving);
    EXPECT_EQ(calls[2].caption, kQuestionCaption);
}

INSTANTIATE_TEST_SUITE_P(Answers, FailedWriteAtClose, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "QuitAnyway" : "Stay"); });

TEST_F(SettingsFileTest, ALogOffIsNotHeldUpByAFailedWrite) {
    StartWindow();
    window->settingsPath = W(root + "\\missing\\IDE_QUELMAR.ini");
    // Answering TRUE lets the session end; the WM_ENDSESSION that follows, with TRUE as its first
    // parameter, says that it really does. The failed write must stay silent through both.
    EXPECT_EQ(SendMessageW(window->Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    SendMessageW(window->Handle(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_TRUE(desktop.Of("question").empty()) << "nothing is asked during a log-off";
    EXPECT_TRUE(desktop.Of("error").empty());

    // A plain close after it still reports the failure.
    EXPECT_FALSE(CloseMainWindow(desktop, *window, {true, false}));
    // The recorded calls were not cleared in between, so one error in total means it came from the
    // plain close alone.
    EXPECT_EQ(desktop.Of("error").size(), 1u);
}

// Wine lets a process running as root write into a folder with the read-only attribute, so
// the unwritable folder here is one that cannot be made: its parent is a plain file.
TEST_F(SettingsFileTest, AnUnwritableProgramFolderKeepsTheSettingsForTheUser) {
    WriteFileBytes(root + "\\plain", "not a folder");
    const std::string unwritable = root + "\\plain\\bin";
    StartWindow(unwritable);
    // The two paths part here: writing goes to the user's file, while reading still looks beside
    // the program because no per-user file exists yet.
    EXPECT_EQ(Narrow(window->settingsPath), PerUserIni());
    EXPECT_EQ(Narrow(window->settingsSource), unwritable + "\\IDE_QUELMAR.ini");  // nothing there: defaults
    EXPECT_EQ(window->settings.editorArgs, "%F");
    // Changed from its default so that both the written file and the second start can be told
    // apart from a fresh set of defaults.
    window->settings.editorArgs = "%F /j%L";
    ASSERT_TRUE(CloseMainWindow(desktop, *window, {true}));
    EXPECT_TRUE(desktop.Of("error").empty());
    const std::string perUser = ReadFileBytes(PerUserIni());
    EXPECT_NE(perUser.find("EditorArg=%F /j%L\r\n"), std::string::npos) << perUser;

    // From now on the user's own file is the one read and written.
    window.reset();
    StartWindow(unwritable);
    // The program folder is as unwritable as before, but the user's file now exists, so it becomes
    // the source as well as the target.
    EXPECT_EQ(window->settingsSource, window->settingsPath);
    EXPECT_EQ(window->settings.editorArgs, "%F /j%L");
}

TEST_F(SettingsFileTest, TheFirstWriteForTheUserCarriesTheFileBesideTheProgramOver) {
    // The comment line and the foreign section would be lost if the first per-user write started
    // from an empty file and stored only the known settings.
    WriteFileBytes(Ini(), "; mine\r\n[Setting]\r\nEditorArg=/jl=%L %F\r\n[Other]\r\nx=1\r\n");
    WriteFileBytes(root + "\\plain", "not a folder");
    StartWindow(root + "\\plain\\bin");
    // As the start would have chosen for a program whose folder holds a file but takes no new one.
    window->settingsSource = Widen(Ini());
    // Reloads from the source set above. The target stays the per-user file chosen by the start,
    // so the close has to carry the content from one file to the other.
    window->LoadSettings();
    EXPECT_EQ(window->settings.editorArgs, "/jl=%L %F");
    ASSERT_TRUE(CloseMainWindow(desktop, *window, {true}));
    const std::string perUser = ReadFileBytes(PerUserIni());
    EXPECT_EQ(perUser.rfind("; mine\r\n[Setting]\r\nEditorArg=/jl=%L %F\r\n", 0), 0u) << perUser;
    EXPECT_NE(perUser.find("[Other]\r\nx=1\r\n"), std::string::npos) << perUser;
    // The file beside the program is only read; not a byte of it may change.
    EXPECT_EQ(ReadFileBytes(Ini()), "; mine\r\n[Setting]\r\nEditorArg=/jl=%L %F\r\n[Other]\r\nx=1\r\n");
}

// ---- what a settings file may hold ----

TEST_F(SettingsFileTest, AUnicodeSettingsFileAndProjectAreReadAndWrittenBackAsUnicode) {
    const std::string project = root + "\\プロジェクト.prj";
    WriteFileBytes(project, Utf16Le(L"[QUELMAR_Prj]\r\nLastAccess=2024/01/02\r\n[SrcFiles]\r\nNo.01=C:\\ソース\\main.asm\r\n"));
    // The settings name the project, so a single start has to decode both files: the project path
    // comes out of the first and leads to the second.
    WriteFileBytes(Ini(), Utf16Le(L"[Setting]\r\nEditorArg=/jl=%L %F\r\nProjectFile=" + Widen(project) + L"\r\n"));
    StartWindow();
    EXPECT_EQ(window->settings.editorArgs, "/jl=%L %F");
    EXPECT_EQ(window->project.file, project);
    EXPECT_EQ(window->project.sources.Entries(), std::vector<std::string>{"C:\\ソース\\main.asm"});
    EXPECT_TRUE(desktop.Of("notice").empty());

    window->projectCommands.Save(project);
    const std::string savedProject = ReadFileBytes(project);
    ASSERT_EQ(savedProject.substr(0, 2), "\xFF\xFE");
    // The empty No.02 shows that the padding keys written by the save are in UTF-16 too, not just
    // the lines taken over from the old file.
    EXPECT_NE(FromUtf16Le(savedProject).find(L"[SrcFiles]\r\nNo.01=C:\\ソース\\main.asm\r\nNo.02=\r\n"),
              std::wstring::npos);

    ASSERT_TRUE(CloseMainWindow(desktop, *window, {true}));
    const std::string saved = ReadFileBytes(Ini());
    ASSERT_EQ(saved.substr(0, 2), "\xFF\xFE");
    const std::wstring text = FromUtf16Le(saved);
    // The old lines must come first and unchanged, with the newly written sections after them.
    EXPECT_EQ(text.rfind(L"[Setting]\r\nEditorArg=/jl=%L %F\r\nProjectFile=" + Widen(project) + L"\r\n", 0), 0u);
    EXPECT_NE(text.find(L"[Position]\r\n"), std::wstring::npos);
    // A doubled carriage return would mean that line ends were translated a second time on the way
    // out.
    EXPECT_EQ(text.find(L"\r\r"), std::wstring::npos);
    EXPECT_EQ(saved.size() % 2, 0u);  // UTF-16 throughout, no code page 932 copy behind it
}

// Today's Notepad saves UTF-8: the project with its mark here, the settings without one.
TEST_F(SettingsFileTest, AUtf8SettingsFileAndProjectAreReadAndWrittenBackAsUtf8) {
    const std::string project = root + "\\プロジェクト.prj";
    const std::string mark = "\xEF\xBB\xBF";
    WriteFileBytes(project, mark + Utf8(L"[QUELMAR_Prj]\r\nLastAccess=2024/01/02\r\n; \u4E02 \U0001F600\r\n"
                                        L"[SrcFiles]\r\nNo.01=C:\\ソース\\main.asm\r\n"));
    // This comment only survives if the file is kept as UTF-8 text, because a detour through code
    // page 932 would replace both characters.
    const std::wstring comment = L"; \u4E02 \U0001F600\r\n";  // characters code page 932 lacks
    WriteFileBytes(Ini(), Utf8(L"[Setting]\r\n" + comment + L"EditorArg=/jl=%L %F\r\nProjectFile=" + Widen(project) + L"\r\n"));
    StartWindow();
    EXPECT_EQ(window->settings.editorArgs, "/jl=%L %F");
    EXPECT_EQ(window->project.file, project);
    EXPECT_EQ(window->project.sources.Entries(), std::vector<std::string>{"C:\\ソース\\main.asm"});
    EXPECT_TRUE(desktop.Of("notice").empty());

    window->projectCommands.Save(project);
    const std::string savedProject = ReadFileBytes(project);
    // The comparison is split around the stamp, which the save rewrites: this part ends at the
    // equals sign, the next begins at the line end after it.
    EXPECT_EQ(savedProject.rfind(mark + Utf8(L"[QUELMAR_Prj]\r\nLastAccess="), 0), 0u);
    EXPECT_NE(savedProject.find(Utf8(L"\r\n; \u4E02 \U0001F600\r\n[SrcFiles]\r\nNo.01=C:\\ソース\\main.asm\r\nNo.02=\r\n")),
              std::string::npos);

    ASSERT_TRUE(CloseMainWindow(desktop, *window, {true}));
    const std::string saved = ReadFileBytes(Ini());
    EXPECT_EQ(saved.rfind(Utf8(L"[Setting]\r\n" + comment + L"EditorArg=/jl=%L %F\r\nProjectFile=" + Widen(project) + L"\r\n"), 0),
              0u);
    EXPECT_NE(saved.find("[Position]\r\n"), std::string::npos);
    // A settings file that came without a mark must not gain one, while the project above keeps
    // its own.
    EXPECT_EQ(saved.find(mark), std::string::npos);
}

// A name saved by today's Notepad with a character code page 932 does not have: held as it
// is, or not at all.
TEST_F(SettingsFileTest, AProjectNamingFilesCodePage932CannotHoldIsNotOpened) {
    const std::string project = root + "\\utf8.prj";
    const std::string original = Utf8(L"[QUELMAR_Prj]\r\nLastAccess=2024/01/02\r\n[SrcFiles]\r\n"
                                      L"No.01=C:\\Users\\M\u00FCller\\led.asm\r\n[EditFiles]\r\n"
                                      L"No.01=C:\\ソース\\led.inc\r\nNo.02=C:\\x\\\u0100.inc\r\n");
    WriteFileBytes(project, original);
    WriteFileBytes(Ini(), "[Setting]\r\nProjectFile=" + project + "\r\n");
    StartWindow();
    // The notice lists only the names that do not fit, from both sections, with a question mark
    // for each lost character. The second path, C:\ソース\led.inc, can be held and therefore does not
    // appear.
    const std::string notice = project + " を開けません。次のファイル名にシフトJISで書けない文字があります：\r\n"
                               "C:\\Users\\M?ller\\led.asm\r\nC:\\x\\?.inc";
    auto notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, notice);
    // The refusal is complete: not even the entries that could be held are taken over, and the
    // project stays unnamed.
    EXPECT_EQ(window->project.file, "");
    EXPECT_TRUE(window->project.sources.Empty());

    // Opened later: the same, and nothing changes.
    window->fileLists.RegisterFiles(window->fileLists.others, {"C:\\P\\kept.inc"});
    desktop.Clear();
    EXPECT_FALSE(window->projectCommands.Open(project));
    notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text.rfind(project + " を開けません。", 0), 0u) << notices[0].text;
    EXPECT_EQ(window->project.others.Entries(), std::vector<std::string>{"C:\\P\\kept.inc"});

    ASSERT_TRUE(CloseMainWindow(desktop, *window, {true, false}));
    EXPECT_EQ(ReadFileBytes(project), original);
    // The settings still name the refused project after the close, although the window had no
    // project file open, so the user's choice is not lost.
    EXPECT_EQ(Profile::Parse(ReadFileBytes(Ini())).ReadString("Setting", "ProjectFile", ""), project);
}

// One row of the range tests: the raw key lines as stored, then the values expected both in the
// window and in the file after closing. Keys that a row leaves out show the defaults, which are a
// 600 by 380 window, a column of 131, a source list of 20 and font sizes 9 and 10.
struct StoredSizeCase {
    const char* name;
    const char* stored;  // the [Position] and [Font] keys as the file holds them
    int width, height, column, sourceList, listFont, paneFont;
};

class StoredSizes : public SettingsFileTest, public ::testing::WithParamInterface<StoredSizeCase> {};

// Each stored value is clamped at start and the clamped value is written back, so a bad number
// does not survive one session. A stored size of 100000 by 100000 becomes 1024 by 738, the work
// area, and list fonts of 0 and 5000 become 6 and 72.
TEST_P(StoredSizes, AreBroughtIntoTheUsableRangeAndWrittenBackSo) {
    const StoredSizeCase& c = GetParam();
    std::string text = std::string("[Position]\r\n") + c.stored + "\r\n";
    // [Font] keys go under their own section.
    for (const char* key : {"SizeLB=", "Size="}) {
        // The rows list font keys right after the position keys, so a [Font] header is inserted
        // before the first of them. The search includes the preceding line end, hence the offset
        // of 2. SizeLB has to be tried first because it stands first in the rows; for Size the
        // header then exists and is not inserted twice.
        const size_t at = text.find(std::string("\r\n") + key);
        if (at != std::string::npos && text.find("[Font]") == std::string::npos) text.insert(at + 2, "[Font]\r\n");
    }
    WriteFileBytes(Ini(), text);
    StartWindow();
    RECT rc{};
    GetWindowRect(window->Handle(), &rc);
    EXPECT_EQ(rc.right - rc.left, c.width);
    EXPECT_EQ(rc.bottom - rc.top, c.height);
    // On the screen the column is at least as wide as its captions need; the file keeps
    // the stored width.
    EXPECT_EQ(window->fileColumn.Width(), std::max(c.column, window->MinimumColumnWidth()));
    // The list height also depends on the font: with a list font of 72 the expected height is 102,
    // although no SHeight is stored and the default is 20.
    EXPECT_EQ(window->fileLists.SourceListHeight(), c.sourceList);
    EXPECT_EQ(window->settings.listFontSize, c.listFont);
    EXPECT_EQ(window->outputPane.pane.PaneFont().sizePoints, c.paneFont);
    ASSERT_TRUE(CloseMainWindow(desktop, *window, {true}));
    const Profile written = Profile::Parse(ReadFileBytes(Ini()));
    EXPECT_EQ(written.ReadInteger("Position", "Width", 0), c.width);
    EXPECT_EQ(written.ReadInteger("Position", "Height", 0), c.height);
    EXPECT_EQ(written.ReadInteger("Position", "SWidth", 0), c.column);
    // The defaults of -1 here and 0 in the other reads lie outside all expected values, so a key
    // that was not written fails the comparison.
    EXPECT_EQ(written.ReadInteger("Position", "SHeight", -1), c.sourceList);
    EXPECT_EQ(written.ReadInteger("Font", "SizeLB", 0), c.listFont);
    EXPECT_EQ(written.ReadInteger("Font", "Size", 0), c.paneFont);
}

// The fake desktop's work area is 1024 by 738.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredSizes,
    ::testing::Values(
        StoredSizeCase{"InRange", "Width=700\r\nHeight=500\r\nSWidth=150\r\nSHeight=33\r\nSizeLB=9\r\nSize=10", 700, 500, 150, 33, 9, 10},
        StoredSizeCase{"ZeroWindow", "Width=0\r\nHeight=0", 600, 380, 131, 20, 9, 10},
        StoredSizeCase{"NegativeWindow", "Width=-5\r\nHeight=-1", 600, 380, 131, 20, 9, 10},
        StoredSizeCase{"HugeWindow", "Width=100000\r\nHeight=100000", 1024, 738, 131, 20, 9, 10},
        StoredSizeCase{"ZeroColumn", "Width=600\r\nSWidth=0", 600, 380, 30, 20, 9, 10},
        StoredSizeCase{"WideColumn", "Width=600\r\nSWidth=590", 600, 380, 430, 20, 9, 10},
        StoredSizeCase{"NegativeSourceList", "Height=380\r\nSHeight=-40", 600, 380, 131, 18, 9, 10},
        StoredSizeCase{"HugeSourceList", "Height=380\r\nSHeight=100000", 600, 380, 131, 112, 9, 10},
        StoredSizeCase{"ZeroFonts", "SizeLB=0\r\nSize=0", 600, 380, 131, 20, 6, 8},
        StoredSizeCase{"NegativeAndHugeFonts", "SizeLB=-3\r\nSize=1000", 600, 380, 131, 20, 6, 72},
        StoredSizeCase{"HugeListFont", "Height=700\r\nSizeLB=5000", 600, 700, 131, 102, 72, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// Stored sizes that would leave a list lower than one of its rows.
class StoredRows : public SettingsFileTest, public ::testing::WithParamInterface<const char*> {};

// Checks the outcome and not exact numbers: whatever height and font were stored, each list must
// have room for at least one full row.
TEST_P(StoredRows, FitTheirLists) {
    WriteFileBytes(Ini(), GetParam());
    StartWindow();
    for (const FileLists::View* view : {&window->fileLists.sources, &window->fileLists.others}) {
        const HWND list = view->list.Handle();
        RECT client{};
        GetClientRect(list, &client);
        // The row height is asked from the list itself because it follows the font in use. It is
        // compared with the client area, which leaves out the border.
        const LRESULT row = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
        EXPECT_GE(client.bottom - client.top, row) << (view == &window->fileLists.sources ? "sources" : "others");
    }
}

// The rows try a list height that is too small, a font that is too large, and finally both
// together with a window height of 0.
INSTANTIATE_TEST_SUITE_P(Cases, StoredRows,
                         ::testing::Values("[Position]\r\nSHeight=0\r\n", "[Position]\r\nSHeight=-20\r\n",
                                           "[Font]\r\nSizeLB=72\r\n",
                                           "[Position]\r\nHeight=0\r\nSHeight=0\r\n[Font]\r\nSizeLB=72\r\n"));

// Each of these opens the serial port (wine maps COM1 to the host's first one), the
// auxiliary device or a folder; none is read. A read would wait for the port forever.
enum class DeviceName { Com1, Aux, Com1WithColon, Com1DevicePath, Com1WithExtension, Nul, AFolder };

// The enum value serves as an index, so this array, the enum and the names in the test below must
// keep the same order. A new device has to be added to all three and to the list of cases.
std::string DeviceCaseName(DeviceName device) {
    const char* names[] = {"Com1", "Aux", "Com1WithColon", "Com1DevicePath", "Com1WithExtension", "Nul", "AFolder"};
    return names[static_cast<int>(device)];
}

class ProjectFileNamingADevice : public SettingsFileTest, public ::testing::WithParamInterface<DeviceName> {};

TEST_P(ProjectFileNamingADevice, IsRefusedAndTheStartGoesOn) {
    // Windows resolves reserved names such as COM1 even behind a folder and with an extension, so
    // root\COM1.prj can mean the port and not a file. The plain folder at the end can be opened in
    // no useful way either and must get the same refusal.
    const std::string names[] = {"COM1", "AUX", "COM1:", "\\\\.\\COM1", root + "\\COM1.prj", "NUL", root};
    const std::string& name = names[static_cast<int>(GetParam())];
    SCOPED_TRACE(name);
    WriteFileBytes(Ini(), "[Setting]\r\nProjectFile=" + name + "\r\n");
    // The project is opened during the start, so a read that waits for a device would hang here
    // and the checks below would never be reached.
    StartWindow();
    const auto notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, " 有効なプロジェクトファイルではありません");
    EXPECT_TRUE(window->project.sources.Empty());
    // The window answers: a message sent to it comes back.
    EXPECT_EQ(SendMessageW(window->Handle(), WM_GETTEXTLENGTH, 0, 0),
              static_cast<LRESULT>(Widen(kMainWindowCaption).size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectFileNamingADevice,
                         ::testing::Values(DeviceName::Com1, DeviceName::Aux, DeviceName::Com1WithColon,
                                           DeviceName::Com1DevicePath, DeviceName::Com1WithExtension, DeviceName::Nul,
                                           DeviceName::AFolder),
                         [](const auto& info) { return DeviceCaseName(info.param); });
