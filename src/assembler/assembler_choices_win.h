#pragma once
// The assembler choices below the assembler's path on the settings dialog: which assembler's
// ways builds follow, and how a custom assembler is run and where its error lines are.
#include <memory>
#include <string>

#include "platform/controls_win.h"
#include "platform/desktop.h"
#include "settings/settings_dialog_win.h"

class AssemblerChoices : public SettingsDialog::Extension {
public:
    explicit AssemblerChoices(Desktop& desktop) : desktop_(desktop) {}

    // Creates the controls on the dialog's assembler page, below the path.
    void Create(SettingsDialog& dialog);
    void Fill(const Settings& settings) override;
    void ApplyTo(Settings& settings) const override;
    // Whether the masks can be kept; otherwise a notice says why and the masks get the focus.
    bool Check() override;

    StaticText kindLabel;
    RadioButton automaticRadio;
    RadioButton quelmarRadio;
    RadioButton gpasmRadio;
    RadioButton customRadio;
    GroupBox customGroup;
    StaticText argsLabel;
    Edit argsEdit;
    StaticText listArgsLabel;
    Edit listArgsEdit;
    StaticText listFileLabel;
    Edit listFileEdit;
    StaticText masksLabel;
    Memo masksMemo;
    Button errFilePresetButton;
    Button compilerPresetButton;

private:
    void EnableCustom();

    Desktop& desktop_;
    std::unique_ptr<ScaledFont> fixedFont_;
    SettingsDialog* dialog_ = nullptr;
};
