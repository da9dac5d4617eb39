// The windows at every display scale: layout and fonts scaled by the window's DPI, captions
// shown whole, the minimum size scaled, panel sizes stored at 96 DPI. The checks run at the
// display's own DPI (96 in the normal run; 144 and 192 in fresh processes started by the last
// test with wine's LogPixels set) and after the window is told of a new DPI.
#include "gui_support.h"

#include <commctrl.h>

#include <cstdlib>
#include <cstring>

#include "platform/encoding.h"

namespace {

const char kExpectedDpiVariable[] = "QUELMAR_EXPECT_DPI";

int Scaled(int design, int dpi) { return MulDiv(design, dpi, 96); }

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

std::wstring TextOf(HWND hwnd) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Width of the window's caption in the font it was given.
int CaptionExtent(HWND hwnd) {
    const std::wstring text = TextOf(hwnd);
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return size.cx;
}

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM windows) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(hwnd);
    return TRUE;
}

// Every button and static text under top shows its whole caption: the text and what the
// control draws beside it (the mark of a check box or radio button and its gap, a push
// button's edges, a group box's corner, a sunken border) fit its width.
void ExpectCaptionsWhole(HWND top, int dpi) {
    std::vector<HWND> windows;
    EnumChildWindows(top, CollectWindow, reinterpret_cast<LPARAM>(&windows));
    int checked = 0;
    for (HWND hwnd : windows) {
        const std::wstring cls = ClassOf(hwnd);
        if (TextOf(hwnd).empty() || (_wcsicmp(cls.c_str(), L"Button") != 0 && _wcsicmp(cls.c_str(), L"Static") != 0))
            continue;
        const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
        int beside = 0;
        if (_wcsicmp(cls.c_str(), L"Static") == 0) {
            beside = (style & SS_SUNKEN) ? 2 : 0;
        } else {
            switch (style & BS_TYPEMASK) {
            case BS_AUTORADIOBUTTON:
            case BS_RADIOBUTTON:
            case BS_AUTOCHECKBOX:
            case BS_CHECKBOX:
                beside = Scaled(13, dpi) + Scaled(3, dpi);
                break;
            case BS_GROUPBOX:
                beside = Scaled(14, dpi);
                break;
            default:
                beside = Scaled(6, dpi);
                break;
            }
        }
        RECT rc{};
        GetClientRect(hwnd, &rc);
        EXPECT_LE(CaptionExtent(hwnd) + beside, rc.right) << Narrow(TextOf(hwnd)) << " at " << dpi << " DPI";
        ++checked;
    }
    EXPECT_GE(checked, 9);
}

// A control's rectangle against its designed figures at 96 DPI, within one pixel.
struct DesignedRect {
    const char* what;
    const Control* control;
    int x, y, w, h;  // -1: laid out by alignment or fitted to a caption
};

void ExpectScaled(const std::vector<DesignedRect>& rects, int dpi) {
    for (const DesignedRect& r : rects) {
        SCOPED_TRACE(std::string(r.what) + " at " + std::to_string(dpi) + " DPI");
        if (r.x >= 0) {
            EXPECT_NEAR(r.control->Left(), Scaled(r.x, dpi), 1);
        }
        if (r.y >= 0) {
            EXPECT_NEAR(r.control->Top(), Scaled(r.y, dpi), 1);
        }
        if (r.w >= 0) {
            EXPECT_NEAR(r.control->Width(), Scaled(r.w, dpi), 1);
        }
        if (r.h >= 0) {
            EXPECT_NEAR(r.control->Height(), Scaled(r.h, dpi), 1);
        }
    }
}

// Tells the window that it is now on a display of this DPI, as Windows does after a move,
// with the window's rectangle scaled as the suggestion.
RECT MoveToDpi(Form& form, int dpi) {
    // The client area scaled, the frame as wine draws it (at any scale).
    RECT rc = WindowRect(form.Handle());
    RECT client{};
    GetClientRect(form.Handle(), &client);
    const int from = form.Dpi();
    const int frameWidth = rc.right - rc.left - client.right, frameHeight = rc.bottom - rc.top - client.bottom;
    RECT suggested{rc.left, rc.top, rc.left + frameWidth + MulDiv(client.right, dpi, from),
                   rc.top + frameHeight + MulDiv(client.bottom, dpi, from)};
    SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    PumpMessages();
    return suggested;
}


std::string IniValue(const std::string& text, const std::string& key) {
    const size_t at = text.find("\r\n" + key + "=");
    if (at == std::string::npos) return "";
    const size_t start = at + key.size() + 3;
    return text.substr(start, text.find("\r\n", start) - start);
}

}  // namespace

class DisplayScaleTest : public MainWindowTest {
protected:
    // The layout, fonts and captions of both windows, against the figures designed at 96 DPI.
    void ExpectLayoutAt(int dpi) {
        MainWindowSeam& w = *window;
        ASSERT_EQ(w.form.Dpi(), dpi);
        FileLists& lists = w.fileLists;
        BuildsAndTools& make = w.buildsAndTools;
        ExpectScaled({{"menu rule", &w.menuRule, -1, 0, -1, 3},
                      {"status bar", &w.statusBar, 0, -1, -1, 19},
                      {"column splitter", &w.columnSplitter, -1, -1, 5, -1},
                      {"make panel", &make.panel, 0, 0, -1, 88},
                      {"make button", &make.makeButton, 3, 2, -1, 20},
                      {"option group", &make.optionsGroup, 3, 28, -1, 49},
                      {"object radio", &make.objectRadio, 8, 14, -1, 17},
                      {"listing radio", &make.listingRadio, 8, 30, -1, 17},
                      {"source heading", &lists.sources.heading, 0, 0, -1, 18},
                      {"source buttons", &lists.sources.buttons, 0, -1, -1, 22},
                      {"other buttons", &lists.others.buttons, 0, -1, -1, 23},
                      {"register", &lists.sources.registerButton, 0, 1, 65, 18},
                      {"remove", &lists.sources.removeButton, 72, 1, 57, 18},
                      {"list splitter", &lists.splitter, -1, -1, -1, 5}},
                     dpi);
        // The option group and the button above keep their right edges together.
        EXPECT_NEAR(make.optionsGroup.Left() + make.optionsGroup.Width(),
                    make.makeButton.Left() + make.makeButton.Width() + Scaled(1, dpi), 1);
        EXPECT_NEAR(make.objectRadio.Width(), make.optionsGroup.Width() - Scaled(10, dpi), 1);
        EXPECT_GE(w.fileColumn.Width(), make.panel.Width());
        EXPECT_EQ(w.outputPane.pane.Left(), w.fileColumn.Width() + w.columnSplitter.Width());
        int parts[2] = {};
        SendMessageW(w.statusBar.Handle(), SB_GETPARTS, 2, reinterpret_cast<LPARAM>(parts));
        EXPECT_NEAR(parts[0], Scaled(130, dpi), 1);
        // Items: the list font's character height and two pixels, scaled.
        EXPECT_NEAR(ItemHeight(lists.sources.list), Scaled(14, dpi), 1);

        SettingsDialog& d = w.CreatedSettingsDialog();
        ExpectScaled({{"pages", &d.pages, 3, 2, 486, 271},
                      {"OK", &d.okButton, 400, 27, 75, 25},
                      {"editor button", &d.browseEditorButton, 0, 8, 121, 25},
                      {"editor list label", &d.editorChoiceLabel, 132, 14, 84, 16},
                      {"editor list", &d.editorChoice, 218, 10, 168, -1},
                      {"editor path", &d.editorPathEdit, 0, 32, 473, 20},
                      {"hint", &d.templateHint, 0, 64, 473, 97},
                      {"args label", &d.editorArgsLabel, 2, 168, 119, 16},
                      {"launch group", &d.launchModeGroup, 176, 165, 297, 73},
                      {"hidemaru", &d.hidemaruRadio, 8, 32, 281, 17},
                      {"assembler button", &d.browseAssemblerButton, 0, 8, 193, 25},
                      {"echo", &d.echoCommandCheck, 8, 40, 457, 17}},
                     dpi);
        // The editor list lies between the browse button and the OK button, which lies over the
        // page's corner, and shows its longest entry whole.
        RECT list = d.editorChoice.ScreenRect(), overlap{};
        const Control* neighbours[] = {&d.browseEditorButton, &d.editorChoiceLabel, &d.okButton, &d.editorPathEdit};
        for (const Control* other : neighbours) {
            const RECT rc = other->ScreenRect();
            EXPECT_FALSE(IntersectRect(&overlap, &list, &rc)) << "the editor list overlaps " << Narrow(TextOf(other->Handle()));
        }
        COMBOBOXINFO combo{};
        combo.cbSize = sizeof(combo);
        ASSERT_TRUE(GetComboBoxInfo(d.editorChoice.Handle(), &combo));
        EXPECT_GE(combo.rcItem.right - combo.rcItem.left, d.editorChoice.TextExtent("Visual Studio Code（検出）") + Scaled(4, dpi));

        RECT client{};
        GetClientRect(d.form.Handle(), &client);
        EXPECT_NEAR(client.right, Scaled(492, dpi), 1);
        EXPECT_NEAR(client.bottom, Scaled(281, dpi), 1);

        // Fonts keep their point sizes: 9 pt (12 px at 96 DPI) for the forms and the option
        // group, the settings' size for the lists.
        struct FontCase {
            const char* what;
            HWND hwnd;
            int points;
            const char* face;
        };
        const FontCase fonts[] = {
            {"make button", make.makeButton.Handle(), 9, "ＭＳ Ｐゴシック"},
            {"option radio", make.listingRadio.Handle(), 9, "ＭＳ ゴシック"},
            {"heading", lists.others.heading.Handle(), 9, "ＭＳ Ｐゴシック"},
            {"list", lists.sources.list.Handle(), w.settings.listFontSize, "ＭＳ Ｐゴシック"},
            {"dialog radio", d.mifesRadio.Handle(), 9, "ＭＳ Ｐゴシック"},
            {"dialog path", d.editorPathEdit.Handle(), 9, "ＭＳ ゴシック"},
        };
        for (const FontCase& f : fonts) {
            SCOPED_TRACE(f.what);
            const LOGFONTW lf = FontOf(f.hwnd);
            EXPECT_EQ(lf.lfHeight, -MulDiv(f.points, dpi, 72));
            EXPECT_EQ(Narrow(lf.lfFaceName), f.face);
        }
        ExpectCaptionsWhole(w.form.Handle(), dpi);
        ExpectCaptionsWhole(d.form.Handle(), dpi);
    }

    // The display's DPI, and the one the starting test asked for.
    int DisplayDpi() {
        const char* expected = std::getenv(kExpectedDpiVariable);
        const int dpi = window->form.Dpi();
        if (expected && *expected) {
            EXPECT_EQ(dpi, std::atoi(expected)) << "wine did not take LogPixels";
        }
        return dpi;
    }
};

TEST_F(DisplayScaleTest, LayoutFontsAndCaptionsAtTheDisplayScale) {
    StartWindow();
    const int dpi = DisplayDpi();
    ExpectLayoutAt(dpi);
    // Without a settings file the window has the default size, scaled.
    const RECT rc = WindowRect(window->Handle());
    EXPECT_NEAR(rc.right - rc.left, Scaled(600, dpi), 1);
    EXPECT_NEAR(rc.bottom - rc.top, Scaled(380, dpi), 1);
}

TEST_F(DisplayScaleTest, MinimumSizeAtTheDisplayScale) {
    StartWindow();
    const int dpi = DisplayDpi();
    MainWindowSeam& w = *window;
    SetWindowPos(w.Handle(), nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    w.EnforceMinimumSize();
    PumpMessages();
    const RECT rc = WindowRect(w.Handle());
    EXPECT_EQ(rc.right - rc.left, Scaled(400, dpi));
    EXPECT_EQ(rc.bottom - rc.top, w.buildsAndTools.PanelHeight() + w.fileLists.SourcePanelHeight() + Scaled(140, dpi));
    EXPECT_GE(w.outputPane.Width(), Scaled(150, dpi) - 1);
}

TEST_F(DisplayScaleTest, ANewDpiRebuildsLayoutAndFontsInTheSuggestedRectangle) {
    StartWindow();
    const int start = window->form.Dpi();
    for (int dpi : {144, 192, 120, start}) {
        SCOPED_TRACE(dpi);
        const RECT suggested = MoveToDpi(window->form, dpi);
        const RECT rc = WindowRect(window->Handle());
        EXPECT_EQ(rc.left, suggested.left);
        EXPECT_EQ(rc.top, suggested.top);
        EXPECT_EQ(rc.right, suggested.right);
        EXPECT_EQ(rc.bottom, suggested.bottom);
        // The dialog moves with its owner in real use; here it is told alike.
        MoveToDpi(window->CreatedSettingsDialog().form, dpi);
        ExpectLayoutAt(dpi);
    }
}

TEST_F(DisplayScaleTest, PanelSizesWrittenAt144DpiReadBackAt96) {
    StartWindow();
    const int start = window->form.Dpi();
    MoveToDpi(window->form, 144);
    window->fileColumn.SetWidth(240);               // 160 at 96 DPI
    window->fileLists.SetSourceListHeight(60);      // 40
    PumpMessages();
    const RECT bounds = WindowRect(window->Handle());
    window->SaveSettings();
    const std::string text = ReadFileBytes(Ini(binDir));
    EXPECT_EQ(IniValue(text, "SWidth"), "160") << text;
    EXPECT_EQ(IniValue(text, "SHeight"), "40") << text;
    // The window itself in the screen's pixels, as it is.
    EXPECT_EQ(IniValue(text, "Width"), std::to_string(bounds.right - bounds.left)) << text;
    EXPECT_EQ(IniValue(text, "Height"), std::to_string(bounds.bottom - bounds.top)) << text;

    window.reset();
    PumpMessages();
    StartWindow();
    if (window->form.Dpi() != 96) MoveToDpi(window->form, 96);
    EXPECT_EQ(window->fileColumn.Width(), 160);
    EXPECT_EQ(window->fileLists.SourceListHeight(), 40);
    const RECT rc = WindowRect(window->Handle());
    if (start == 96) {
        EXPECT_EQ(rc.right - rc.left, bounds.right - bounds.left);
        EXPECT_EQ(rc.bottom - rc.top, bounds.bottom - bounds.top);
    }
}

namespace {

// Sets wine's display scale for the processes started meanwhile; the old value comes back.
class LogPixelsSetting {
public:
    explicit LogPixelsSetting(DWORD dpi) {
        RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                        &key_, nullptr);
        DWORD size = sizeof(old_);
        had_ = RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&old_), &size) ==
               ERROR_SUCCESS;
        RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof(dpi));
    }
    ~LogPixelsSetting() {
        if (had_) RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_), sizeof(old_));
        else RegDeleteValueW(key_, L"LogPixels");
        RegCloseKey(key_);
    }
    LogPixelsSetting(const LogPixelsSetting&) = delete;
    LogPixelsSetting& operator=(const LogPixelsSetting&) = delete;

private:
    HKEY key_ = nullptr;
    DWORD old_ = 0;
    bool had_ = false;
};

// How a fresh process of the display-scale tests ended.
struct ChildRun {
    bool started = false;
    bool hung = false;  // still running at the limit: ended by the test
    DWORD exitCode = 255;
};

// The longest a fresh process may take for its two tests: only a hang reaches it, and it
// stays well inside the suite's own limit under ctest.
constexpr DWORD kChildLimitMs = 120000;

// Runs the tests "AtTheDisplayScale" in a fresh process of this test program at dpi.
ChildRun RunAtDisplayScale(int dpi) {
    LogPixelsSetting setting(static_cast<DWORD>(dpi));
    std::wstring self(MAX_PATH, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), MAX_PATH));
    std::wstring commandLine = L"\"" + self + L"\" --gtest_filter=DisplayScaleTest.*AtTheDisplayScale --gtest_brief=1";
    SetEnvironmentVariableW(L"QUELMAR_EXPECT_DPI", std::to_wstring(dpi).c_str());
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    ChildRun run;
    run.started =
        CreateProcessW(self.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi) != 0;
    SetEnvironmentVariableW(L"QUELMAR_EXPECT_DPI", nullptr);
    if (!run.started) return run;
    if (WaitForSingleObject(pi.hProcess, kChildLimitMs) == WAIT_TIMEOUT) {
        run.hung = true;
        TerminateProcess(pi.hProcess, 255);
        WaitForSingleObject(pi.hProcess, kChildLimitMs);
    }
    GetExitCodeProcess(pi.hProcess, &run.exitCode);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return run;
}

}  // namespace

TEST(DisplayScale, At144And192DpiTheFreshWindowPassesTheDisplayScaleTests) {
    if (std::getenv(kExpectedDpiVariable)) GTEST_SKIP() << "already a display-scale process";
    for (int dpi : {144, 192}) {
        const ChildRun run = RunAtDisplayScale(dpi);
        EXPECT_TRUE(run.started) << "the process for " << dpi << " DPI did not start";
        EXPECT_FALSE(run.hung) << "the process for " << dpi << " DPI hung: ended after " << kChildLimitMs / 1000
                               << " s";
        EXPECT_EQ(run.exitCode, 0u) << "the tests at " << dpi << " DPI failed (see above)";
    }
}
