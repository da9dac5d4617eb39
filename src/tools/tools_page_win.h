#pragma once
// The tools page of the settings dialog: the list of the user's tools, with buttons to add,
// remove and reorder them, and the fields of the selected one (name, program, arguments,
// run after a successful build), which edit it as they are typed in.
#include <memory>
#include <string>

#include "platform/controls_win.h"
#include "platform/desktop.h"
#include "settings/settings_dialog_win.h"
#include "tools/tool_list.h"

class ToolsPage : public SettingsDialog::Extension {
public:
    explicit ToolsPage(Desktop& desktop) : desktop_(desktop) {}

    // Creates the controls on the dialog's tools page.
    void Create(SettingsDialog& dialog);
    void Fill(const Settings& settings) override;
    void ApplyTo(Settings& settings) const override;
    // Whether every tool can be kept: one with a program or arguments needs a name (the menu
    // shows it); otherwise a notice says so and its name field gets the focus.
    bool Check() override;

    // The tool at index is the one the fields show (-1: none).
    void Select(int index);
    void OnAdd();
    void OnRemove();
    void OnMove(int by);
    void OnBrowse();

    ListBox list;
    Button addButton;
    Button removeButton;
    Button upButton;
    Button downButton;
    StaticText nameLabel;
    Edit nameEdit;
    StaticText programLabel;
    Edit programEdit;
    Button browseButton;
    StaticText argsLabel;
    Edit argsEdit;
    CheckBox afterMakeCheck;
    StaticText placesLabel;

private:
    void CreateControls(Control& page);
    void ConnectControls();
    // The list's lines and the fields from tools_; the buttons that apply, enabled.
    void ShowTools();
    void ShowFields();
    // A field was changed by the user: the selected tool takes it.
    void TakeFields();

    Desktop& desktop_;
    SettingsDialog* dialog_ = nullptr;
    std::unique_ptr<ScaledFont> fixedFont_;
    std::unique_ptr<ScaledFont> listFont_;
    ToolList tools_;
    int selected_ = -1;
    bool showing_ = false;  // the fields are being filled, not typed in
};
