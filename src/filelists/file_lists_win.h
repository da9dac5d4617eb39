#pragma once
// The two registered-file lists below the make button: the source to assemble and the other
// files the user edits. Each list shows its model in the project; registering, removing and
// exchanging entries change the model and mark the project changed. A list shows its model
// anew, with no entry selected, whenever the project's owner replaces the lists.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/command_table.h"
#include "platform/controls_win.h"
#include "platform/desktop.h"
#include "project/project_document.h"
#include "settings/settings.h"

class FileLists {
public:
    // One list with its heading and buttons, showing one model.
    struct View {
        ProjectList which = ProjectList::Sources;
        const EntryList* entries = nullptr;
        Panel panel;
        StaticText heading;
        Panel buttons;
        Button registerButton;
        Button removeButton;
        ListBox list;
    };

    // openDialog is shared with the project commands: the filter last chosen stays chosen.
    // The lists read their display from settings; the window stores what the user chooses.
    // Registering, removing and dragging are entered in commands: they wait while a build
    // uses the lists' files (opening an entry does not).
    FileLists(Desktop& desktop, ProjectDocument& document, const Settings& settings, FileDialogSetup& openDialog,
              CommandTable& commands);
    FileLists(const FileLists&) = delete;
    FileLists& operator=(const FileLists&) = delete;

    // Creates both lists, the splitter between them and their buttons in column, from the top.
    void Create(Control& column);

    // Adds path to the view's model unless it holds an equal entry or is full; tells about a
    // duplicate when notify is set, and about a full list always. False when the list is full.
    bool Add(View& view, const std::string& path, bool notify);
    void OnRegisterSource();
    void OnRegisterOther();
    // Registers files in view, in order, as its register button would register a chosen one;
    // those that find the list full are named in one notice.
    void RegisterFiles(View& view, const std::vector<std::string>& paths);
    // The view whose panel holds control (or is it); nullptr for any other control.
    View* ViewHolding(const Control* control);
    void OnRemove(View& view);

    // Shows the models again, with no entry selected, after the project changed them as a whole.
    void ShowProject();
    // Repaints the entries (their display form or the lists' width changed).
    void Repaint();
    // The lists' font size: the settings' one.
    void ApplyFontSize();
    // The font dialog, which offers only the size: the size chosen, for the settings; nothing
    // when the dialog was cancelled.
    std::optional<int> ChooseFontSize();

    // The source list's own height below its heading and buttons (what the settings keep).
    int SourceListHeight() const;
    void SetSourceListHeight(int height);
    int SourcePanelHeight() const { return sources.panel.Height(); }
    // The column width (96-DPI units) that shows the headings whole.
    int NeededColumnWidth() const;

    // Dragging an entry onto another one of the same list exchanges them.
    void OnDragOver(View& view, Control* source, POINT pt, bool& accept);
    void OnDragDrop(View& view, Control* source, POINT pt);

    // A double-click on an entry: opens it in the editor.
    std::function<void(const std::string& entry)> onOpenEntry;

    View sources;
    Splitter splitter;
    View others;

private:
    void CreateView(View& view, Control& parent, Align align, const char* heading, int buttonsHeight, int height);
    void DrawEntry(View& view, const DrawItemEvent& item);
    void OnDoubleClick(View& view);
    // The one-source rule: false, with its notice, when a source is registered already.
    bool SourceMayBeRegistered();
    bool RegisterSource(const std::string& path);

    Desktop& desktop_;
    ProjectDocument& document_;
    const Project& project_;
    const Settings& settings_;
    FileDialogSetup& openDialog_;
    std::unique_ptr<ScaledFont> font_;
    bool changesAllowed_ = true;
};
