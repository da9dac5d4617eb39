#include "filelists/file_lists_win.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "filelists/drop_rules.h"
#include "filelists/list_rules.h"
#include "platform/font_faces.h"
#include "platform/palette_win.h"
#include "settings/window_layout.h"

FileLists::FileLists(Desktop& desktop, ProjectDocument& document, const Settings& settings, FileDialogSetup& openDialog,
                     CommandTable& commands)
    : desktop_(desktop), document_(document), project_(document.State()), settings_(settings), openDialog_(openDialog) {
    sources.which = ProjectList::Sources;
    sources.entries = &document.Entries(ProjectList::Sources);
    others.which = ProjectList::Others;
    others.entries = &document.Entries(ProjectList::Others);
    document.Listen([this](ProjectChange change) {
        if (ReplacesLists(change)) ShowProject();
    });
    for (View* view : {&sources, &others}) {
        commands.AddControl(view->registerButton, WhileRunning::Greyed);
        commands.AddControl(view->removeButton, WhileRunning::Greyed);
    }
    commands.Add(WhileRunning::Greyed, [this](bool allowed) { changesAllowed_ = allowed; });
}

void FileLists::Create(Control& column) {
    CreateView(sources, column, Align::Top, "コンパイルするファイル", kSourceButtonsHeight, 58);
    splitter.Create(
        {.parent = &column, .align = Align::Top, .size = 5, .color = ColourOf(ColourRole::Splitter), .minSize = 58});
    splitter.onMoved = [this] { Repaint(); };
    CreateView(others, column, Align::Client, "その他の編集ファイル", 23, 100);

    sources.registerButton.onClick = [this] { OnRegisterSource(); };
    others.registerButton.onClick = [this] { OnRegisterOther(); };
}

void FileLists::CreateView(View& view, Control& parent, Align align, const char* heading, int buttonsHeight,
                           int height) {
    view.panel.Create({.parent = &parent, .align = align, .bounds = {0, 0, kFileColumnWidth, height}});
    view.heading.Create({.parent = &view.panel,
                         .caption = heading,
                         .align = Align::Top,
                         .bounds = {0, 0, kFileColumnWidth, kListHeadingHeight},
                         .centred = true,
                         .sunken = true});
    view.buttons.Create(
        {.parent = &view.panel, .align = Align::Top, .bounds = {0, 0, kFileColumnWidth, buttonsHeight}});
    view.registerButton.Create({.parent = &view.buttons, .caption = "登録", .bounds = {0, 1, 65, 18}});
    view.removeButton.Create({.parent = &view.buttons, .caption = "削除", .bounds = {72, 1, 57, 18}});
    view.list.Create({.parent = &view.panel, .align = Align::Client, .bounds = {0, 0, kFileColumnWidth, 20}});

    view.removeButton.onClick = [this, &view] { OnRemove(view); };
    ListBox& list = view.list;
    list.onMouseDown = [this, &list](int button, POINT pt) {
        if (button == 0 && changesAllowed_ && list.ItemAtPos(pt) >= 0) list.BeginDrag();
    };
    list.onDragOver = [this, &view](Control* source, POINT pt, bool& accept) { OnDragOver(view, source, pt, accept); };
    list.onDragDrop = [this, &view](Control* source, POINT pt) { OnDragDrop(view, source, pt); };
    list.onDrawItem = [this, &view](const DrawItemEvent& item) { DrawEntry(view, item); };
    list.onDblClick = [this, &view] { OnDoubleClick(view); };
    // A narrower list shortens its paths differently.
    list.onResize = [&list] { list.Invalidate(); };
}

bool FileLists::Add(View& view, const std::string& path, bool notify) {
    switch (document_.AddEntry(view.which, path)) {
        case AddResult::Added:
            // Appended: the selected entry stays selected and the list where it was scrolled.
            view.list.AddItem(path);
            return true;
        case AddResult::AlreadyThere:
            if (notify) desktop_.Notice(path + " は登録済です");
            return true;
        case AddResult::ListFull: break;
    }
    return false;
}

bool FileLists::SourceMayBeRegistered() {
    if (project_.sources.Empty()) return true;
    desktop_.Notice("ソースファイルは１つのみ登録可能");
    return false;
}

bool FileLists::RegisterSource(const std::string& path) {
    if (!Add(sources, path, true)) return false;
    // The source's folder is where the assembler will run.
    document_.FollowSource(path);
    return true;
}

void FileLists::OnRegisterSource() {
    if (!SourceMayBeRegistered()) return;
    openDialog_.initialDir = project_.workFolder;
    openDialog_.title = "ソースファイルへの登録";
    openDialog_.fileName.clear();
    // The other toolchains' sources after the two old types: pic-as and SDCC assembly, C for
    // XC8 and SDCC (the type matches either letter case, so *.S too).
    openDialog_.filter =
        "ASM files (*.asm)|*.asm|All files (*.*)|*.*|アセンブラソース (*.asm;*.s)|*.asm;*.s|C ソース (*.c)|*.c"
        "|インクルードファイル (*.inc)|*.inc";
    std::string chosen;
    if (!desktop_.OpenFileDialog(openDialog_, chosen)) return;
    RegisterFiles(sources, {chosen});
}

void FileLists::OnRegisterOther() {
    openDialog_.initialDir = project_.workFolder;
    openDialog_.title = "その他の編集ファイルへの登録";
    openDialog_.fileName.clear();
    openDialog_.filter =
        "Source files (*.asm, *.h)|*.asm;*.h| ASM    files (*.asm)|*.asm| Header files (*.h)|*.h|All files (*.*)|*.*"
        "|インクルードファイル (*.inc)|*.inc";
    std::string chosen;
    if (!desktop_.OpenFileDialog(openDialog_, chosen)) return;
    RegisterFiles(others, {chosen});
}

void FileLists::RegisterFiles(View& view, const std::vector<std::string>& paths) {
    std::vector<std::string> leftOut;
    for (const std::string& path : paths) {
        if (&view != &sources) {
            if (!Add(view, path, true)) leftOut.push_back(path);
        } else if (SourceMayBeRegistered()) {
            if (!RegisterSource(path)) leftOut.push_back(path);
        } else {
            return;  // one notice for the whole drop
        }
    }
    if (!leftOut.empty()) desktop_.Notice(FullListNotice(leftOut, kMaxEntries));
}

FileLists::View* FileLists::ViewHolding(const Control* control) {
    for (const Control* c = control; c; c = c->Parent()) {
        if (c == &sources.panel) return &sources;
        if (c == &others.panel) return &others;
    }
    return nullptr;
}

void FileLists::OnRemove(View& view) {
    const int index = view.list.ItemIndex();
    if (index < 0 || index >= view.entries->Count()) {
        desktop_.Notice(" 削除するファイルを選択してください");
        return;
    }
    if (desktop_.Question("[ " + (*view.entries)[index] + " ] をリストから削除しますか", " 削除確認！")) {
        document_.RemoveEntry(view.which, index);
        // Nothing is selected afterwards: a second removal asks for a choice again.
        view.list.SetItems(view.entries->Entries());
    }
}

void FileLists::OnDragOver(View& view, Control* source, POINT pt, bool& accept) {
    accept = changesAllowed_ && source == &view.list && view.list.ItemAtPos(pt) >= 0;
}

void FileLists::OnDragDrop(View& view, Control* source, POINT pt) {
    if (!changesAllowed_ || source != &view.list) return;
    const int target = view.list.ItemAtPos(pt);
    const int selected = view.list.ItemIndex();
    // Dropped on itself: nothing changes.
    if (!document_.ExchangeEntries(view.which, selected, target)) return;
    view.list.SetItems(view.entries->Entries());
    // The selection stays at its index, which now shows the former target entry.
    view.list.SetItemIndex(selected);
    desktop_.Beep();
}

void FileLists::OnDoubleClick(View& view) {
    const int index = view.list.ItemIndex();
    if (onOpenEntry) onOpenEntry(index >= 0 && index < view.entries->Count() ? (*view.entries)[index] : "");
}

void FileLists::DrawEntry(View& view, const DrawItemEvent& item) {
    if (item.index >= view.entries->Count()) return;
    const std::string& entry = (*view.entries)[item.index];
    const std::string text = DisplayedEntryText(entry, settings_.listFileNamesOnly, item.clientWidth - 4,
                                                [&item](const std::string& s) { return item.TextWidth(s); });
    const EntryColors colors =
        ChooseEntryColors(item.index, item.selected, item.highlight, item.highlightText, item.windowText);
    item.PaintText(text, colors.back, colors.text, 2);
}

void FileLists::ShowProject() {
    sources.list.SetItems(project_.sources.Entries());
    others.list.SetItems(project_.others.Entries());
}

void FileLists::Repaint() {
    sources.list.Invalidate();
    others.list.Invalidate();
}

std::optional<int> FileLists::ChooseFontSize() {
    FontChoice font;
    font.face = kProportionalGothic;
    font.sizePoints = settings_.listFontSize;
    font.color = ColourOf(ColourRole::ListText);
    if (!desktop_.FontDialog(font, FontDialogKind::ListSize)) return std::nullopt;
    return font.sizePoints;
}

void FileLists::ApplyFontSize() {
    auto font = std::make_unique<ScaledFont>(kProportionalGothic, settings_.listFontSize, FontUnit::Points);
    for (View* view : {&sources, &others}) {
        view->list.SetFont(*font);
        view->list.SetItemHeightFromFont(2);
        view->list.Invalidate();
        view->list.Update();
    }
    // The lists hold the new font now; the old one may go.
    font_ = std::move(font);
}

int FileLists::NeededColumnWidth() const {
    const int need = std::max(sources.heading.FittingWidth(), others.heading.FittingWidth());
    return sources.heading.Unscale(need) + 1;
}

int FileLists::SourceListHeight() const {
    return sources.panel.Height() - sources.heading.Height() - sources.buttons.Height();
}

void FileLists::SetSourceListHeight(int height) {
    sources.panel.SetHeight(sources.heading.Height() + sources.buttons.Height() + height);
}
