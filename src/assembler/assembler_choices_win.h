#pragma once
// The assembler choices below the assembler's path on the settings dialog: the device, which
// assembler's ways builds follow (a known toolchain among them), and how a custom assembler
// is run and where its error lines are.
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

    StaticText deviceLabel;
    Edit deviceEdit;
    StaticText kindLabel;
    RadioButton automaticRadio;
    RadioButton quelmarRadio;
    RadioButton gpasmRadio;
    RadioButton customRadio;
    // The known toolchains, in their table's order: choosing one fills the custom fields.
    RadioButton mpasmRadio;
    RadioButton picAsRadio;
    RadioButton xc8Radio;
    RadioButton sdccRadio;
    GroupBox customGroup;
    StaticText argsLabel;
    Edit argsEdit;
    StaticText listArgsLabel;
    Edit listArgsEdit;
    StaticText listFileLabel;
    Edit listFileEdit;
    StaticText errorFileLabel;
    Edit errorFileEdit;
    StaticText deviceArgsLabel;
    Edit deviceArgsEdit;
    StaticText failureLabel;
    ComboBox failureChoice;
    StaticText masksLabel;
    Memo masksMemo;
    Button errFilePresetButton;
    Button compilerPresetButton;

private:
    // The radio buttons in the order of the stored choice (AssemblerChoice).
    std::vector<RadioButton*> KindRadios();
    std::vector<const RadioButton*> KindRadios() const;
    // A choice that runs by the custom fields: custom or a known toolchain.
    bool UsesCustomFields() const;
    void FillCustomFields(const AssemblerProfile& profile);
    void EnableCustom();

    Desktop& desktop_;
    std::unique_ptr<ScaledFont> fixedFont_;
    SettingsDialog* dialog_ = nullptr;
};
