// The display preferences of the settings menu: the pane's font and background, the lists'
// font size.
#include <richedit.h>

#include "gui_support.h"

namespace {

// Character format over the whole text of the pane, and the selection it then restores.
CHARFORMAT2W WholeTextFormat(RichEdit& pane) {
    // Selects everything, because EM_GETCHARFORMAT leaves in dwMask only the attributes that are
    // uniform over the selection. It ends with the caret at 0 whatever was selected before, so a
    // caller that checks the selection must read it first.
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof(cf);
    pane.SetSel(0, -1);
    SendMessageW(pane.Handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    pane.SetSel(0, 0);
    return cf;
}

}  // namespace

TEST_F(MainWindowTest, OutputFontChangeReformatsAllTextAndLeavesNoSelection) {
    // Both values are tried because the text starts out mixed: one pass must spread the underline
    // to all of it, the other must remove it from the marked word.
    for (bool underlined : {false, true}) {
        SCOPED_TRACE(underlined);
        window.reset();
        desktop.Clear();
        StartWindow();
        RichEdit& pane = window->outputPane.pane;
        // The range is start and end: "line one" and its break take positions 0 to 8, so 9 to 14
        // covers ERROR. The selection 9 to 23 then covers that whole line, giving the font change
        // a selection to clear.
        pane.SetPlainText(L"line one\rERROR line two\rline three\r", {{9, 14}});
        pane.SetSel(9, 23);
        FontChoice before = pane.PaneFont();

        FontChoice chosen;
        chosen.face = "Courier New";
        chosen.sizePoints = 12;
        chosen.color = RGB(255, 0, 0);
        chosen.pitch = FIXED_PITCH;
        chosen.underline = underlined;
        desktop.fonts = {chosen};
        window->OnChoosePaneFont();

        auto fonts = desktop.Of("font");
        ASSERT_EQ(fonts.size(), 1u);
        EXPECT_EQ(fonts[0].fontKind, FontDialogKind::OutputPane);
        EXPECT_EQ(fonts[0].font.face, before.face);
        EXPECT_EQ(fonts[0].font.sizePoints, before.sizePoints);
        EXPECT_EQ(fonts[0].font.color, before.color);

        // Starts at -1 so that a message that fills in nothing cannot pass for a caret at 0. It is
        // read before WholeTextFormat, which moves the selection itself.
        CHARRANGE sel{-1, -1};
        SendMessageW(pane.Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
        EXPECT_EQ(sel.cpMin, 0);
        EXPECT_EQ(sel.cpMax, 0);
        CHARFORMAT2W cf = WholeTextFormat(pane);
        ASSERT_TRUE(cf.dwMask & CFM_UNDERLINE);  // the same over all text
        EXPECT_EQ((cf.dwEffects & CFE_UNDERLINE) != 0, underlined);
        ASSERT_TRUE(cf.dwMask & CFM_COLOR);
        EXPECT_EQ(cf.crTextColor, RGB(255, 0, 0));
        ASSERT_TRUE(cf.dwMask & CFM_SIZE);
        // Rich edit heights are in twips, twenty to a point: 12 * 20 = 240.
        EXPECT_EQ(cf.yHeight, 240);
        EXPECT_EQ(Narrow(cf.szFaceName), "Courier New");
        EXPECT_EQ(pane.PaneFont().face, "Courier New");
        EXPECT_EQ(pane.PaneFont().sizePoints, 12);
        EXPECT_EQ(pane.PaneFont().underline, underlined);
    }
}

TEST_F(MainWindowTest, CancelledDisplayDialogsChangeNothing) {
    StartWindow();
    RichEdit& pane = window->outputPane.pane;
    pane.SetPlainText(L"a\rERROR b\r", {{2, 7}});
    pane.SetSel(2, 9);
    FontChoice before = pane.PaneFont();
    window->OnChoosePaneFont();
    window->OnChoosePaneBackColor();
    window->OnChooseListFontSize();
    // Two font dialogs, the pane's and the lists', show that each command did open its dialog
    // before it was cancelled.
    EXPECT_EQ(desktop.Of("font").size(), 2u);
    EXPECT_EQ(desktop.Of("color").size(), 1u);
    long start = 0, end = 0;
    pane.GetSel(start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 9);
    EXPECT_TRUE(PaneSelectionEffects(pane) & CFE_UNDERLINE);
    EXPECT_EQ(pane.PaneFont().face, before.face);
    EXPECT_EQ(pane.PaneFont().sizePoints, before.sizePoints);
    EXPECT_EQ(pane.BackColor(), RGB(0, 64, 0));
    EXPECT_EQ(window->settings.listFontSize, 9);
    EXPECT_EQ(ItemHeight(window->fileLists.sources.list), 14);
}

TEST_F(MainWindowTest, BackgroundColourDialogStartsFromThePaneColour) {
    StartWindow();
    desktop.colors = {RGB(1, 2, 3)};
    window->OnChoosePaneBackColor();
    auto colors = desktop.Of("color");
    ASSERT_EQ(colors.size(), 1u);
    // The colour recorded as a decimal COLORREF, with green in the second byte: RGB(0, 64, 0) is
    // 64 * 256 = 16384.
    EXPECT_EQ(colors[0].text, "16384");
    EXPECT_EQ(window->outputPane.pane.BackColor(), RGB(1, 2, 3));
}

TEST_F(MainWindowTest, ListItemHeightFollowsTheFontSize) {
    struct Case {
        int size, ppi, fontHeight, itemHeight;
    };
    // Font height is size * ppi / 72, rounded, and the item adds two pixels scaled by ppi / 96. So
    // 10 pt at 96 gives 13 + 2 = 15, and 9 pt at 120 gives 15 + 2.5, rounded up to 18. Size 0
    // leaves the leading alone.
    const Case cases[] = {
        {9, 96, 12, 14},
        {10, 96, 13, 15},
        {9, 120, 15, 18},  // the two pixels of leading scaled too
        {0, 96, 0, 2},
    };
    StartWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + "pt " + std::to_string(c.ppi));
        // The lists' font follows the window's DPI, as after a move to a display of that scale.
        RECT rc = WindowRect(window->Handle());
        // The suggested rectangle is the window's present one, so only the DPI changes. It stays
        // in force for later cases, which is why each case sends its own.
        SendMessageW(window->Handle(), WM_DPICHANGED, MAKEWPARAM(c.ppi, c.ppi), reinterpret_cast<LPARAM>(&rc));
        window->settings.listFontSize = c.size;
        window->fileLists.ApplyFontSize();
        EXPECT_EQ(window->settings.listFontSize, c.size);
        for (ListBox* list : {&window->fileLists.sources.list, &window->fileLists.others.list}) {
            EXPECT_EQ(ItemHeight(*list), c.itemHeight);
            // Asks the list box itself too, since an owner-drawn list keeps its own item height
            // apart from its font.
            EXPECT_EQ(SendMessageW(list->Handle(), LB_GETITEMHEIGHT, 0, 0), c.itemHeight);
            LOGFONTW lf = FontOf(*list);
            // A negative lfHeight asks for a character height without the internal leading.
            EXPECT_EQ(lf.lfHeight, -c.fontHeight);
            EXPECT_EQ(Narrow(lf.lfFaceName), "ＭＳ Ｐゴシック");
        }
    }
}

TEST_F(MainWindowTest, ListFontDialogTakesOnlyTheSize) {
    StartWindow();
    FontChoice chosen;
    // Face and weight differ from the lists' own on purpose, so the checks below would notice if
    // either were taken over with the size.
    chosen.face = "Arial";
    chosen.sizePoints = 10;
    chosen.bold = true;
    desktop.fonts = {chosen};
    window->OnChooseListFontSize();
    auto fonts = desktop.Of("font");
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].fontKind, FontDialogKind::ListSize);
    EXPECT_EQ(fonts[0].font.face, "ＭＳ Ｐゴシック");
    EXPECT_EQ(fonts[0].font.sizePoints, 9);
    EXPECT_EQ(window->settings.listFontSize, 10);
    EXPECT_EQ(ItemHeight(window->fileLists.others.list), 15);
    LOGFONTW lf = FontOf(window->fileLists.sources.list);
    EXPECT_EQ(Narrow(lf.lfFaceName), "ＭＳ Ｐゴシック");
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);

    // The file is read only after the window has closed. The line break in the search text keeps a
    // longer number such as 100 from matching.
    ASSERT_TRUE(CloseMainWindow(desktop, *window));
    EXPECT_NE(ReadFileBytes(Ini(binDir)).find("SizeLB=10\r\n"), std::string::npos);
}
