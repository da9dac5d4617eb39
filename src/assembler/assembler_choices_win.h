#pragma once
// The assembler choices below the assembler's path on the settings dialog: the device, which
// assembler's ways builds follow (a known toolchain among them), and how a custom assembler
// is run and where its error lines are. A known toolchain's profile is shown, greyed, in the
// custom fields while it is chosen; the user's own custom profile is kept apart and comes
// back with the custom choice.
#include <memory>
#include <string>
#include <vector>

#include "platform/controls_win.h"
#include "platform/desktop.h"
#include "settings/settings_dialog_win.h"
#include "settings/toolchains.h"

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
    // One for each known toolchain, in their table's order: choosing one shows its profile.
    std::vector<std::unique_ptr<RadioButton>> toolchainRadios;
    GroupBox customGroup;
    StaticText argsLabel;
    Edit argsEdit;
    StaticText listArgsLabel;
    Edit listArgsEdit;
    StaticText listFileLabel;
    Edit listFileEdit;
    StaticText errorFileLabel;
    Edit errorFileEdit;
    StaticText productLabel;
    Edit productEdit;
    StaticText deviceArgsLabel;
    Edit deviceArgsEdit;
    StaticText failureLabel;
    ComboBox failureChoice;
    StaticText masksLabel;
    Memo masksMemo;
    Button errFilePresetButton;
    Button compilerPresetButton;

private:
    // The kind's label and radio buttons from y down; how many rows they take.
    int CreateKindRadios(Control& page, int y);
    // The custom profile's group and fields, from top down.
    void CreateCustomGroup(Control& page, int top);
    // A profile as its fields hold it, masks as typed.
    struct ProfileTexts {
        std::string args, listArgs, listFile, errorFile, deviceArgs, product;
        FailureRule failure = FailureRule::ExitCodeOrErrors;
        std::string masks;
    };
    static ProfileTexts TextsOf(const AssemblerProfile& profile);
    ProfileTexts FieldTexts() const;
    void ShowTexts(const ProfileTexts& texts);
    // The known toolchain chosen, or null.
    const Toolchain* ChosenToolchain() const;
    // The fields show the profile of the choice: a known toolchain's own, greyed, or the
    // user's own, open to change only when custom is chosen.
    void ShowChoice();
    // A file template that names the source: a notice, the field in front; false.
    bool RefuseSourceTemplate(Edit& edit, const std::string& label);

    // All the radio buttons, in the order of the stored choice (AssemblerChoice).
    std::vector<RadioButton*> kindRadios_;
    // The user's own custom profile while the fields show a toolchain's.
    ProfileTexts ownCustom_;
    bool fieldsHoldOwn_ = false;
    Desktop& desktop_;
    std::unique_ptr<ScaledFont> fixedFont_;
    SettingsDialog* dialog_ = nullptr;
};
