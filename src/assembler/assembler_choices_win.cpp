#include "assembler/assembler_choices_win.h"

#include <vector>

#include "assembler/build_plan.h"
#include "assembler/error_masks.h"
#include "platform/font_faces.h"
#include "settings/toolchains.h"

namespace {

// The older maker's .err file ("Error[113]   prj1.asm 7 : ..."), as gpasm -k writes it too.
const std::vector<ErrorMask> kErrFileMasks = {
    {"Error[*] %F %L : *", Severity::Error},
    {"Warning[*] %F %L : *", Severity::Warning},
    {"Message[*] %F %L : *", Severity::Message},
};
// A C compiler's driver: "main.c:12:5: error: ...".
const std::vector<ErrorMask> kCompilerMasks = {
    {"%F:%L:%C: error: *", Severity::Error},
    {"%F:%L:%C: warning: *", Severity::Warning},
};

// The failure rules in the order of AssemblerProfile::failure.
const std::vector<std::string> kFailureRules = {"終了コードとエラー行", "終了コードだけ", "エラー行だけ"};

}  // namespace

void AssemblerChoices::Create(SettingsDialog& dialog) {
    dialog_ = &dialog;
    Control& page = dialog.PagePanel(SettingsDialog::AssemblerPage);
    fixedFont_ = std::make_unique<ScaledFont>(kFixedGothic, -12);
    const ScaledFont& fixedFont = *fixedFont_;
    // Beside the browse button: the device is the assembler's, whatever its kind. It ends where
    // the editor page's list ends, left of the dialog's OK button, which stands over the pages.
    deviceLabel.Create(&page, "デバイス", Align::None, 210, 14, 56, 16, false, false);
    deviceEdit.Create(&page, 268, 10, 118, 20);
    deviceEdit.SetFont(fixedFont);

    const int y = 58;
    kindLabel.Create(&page, "アセンブラの種類", Align::None, 0, y + 2, 100, 16, false, false);
    automaticRadio.Create(&page, "自動", 104, y, 60, 17, true);
    quelmarRadio.Create(&page, "QUELMAR", 168, y, 90, 17, false);
    gpasmRadio.Create(&page, "gpasm", 262, y, 80, 17, false);
    customRadio.Create(&page, "カスタム", 346, y, 100, 17, false);
    RadioButton* toolchainRadios[] = {&mpasmRadio, &picAsRadio, &xc8Radio, &sdccRadio};
    const int toolchainX[] = {104, 168, 262, 346};
    const std::vector<Toolchain>& toolchains = KnownToolchains();
    for (std::size_t i = 0; i < toolchains.size() && i < 4; ++i) {
        toolchainRadios[i]->Create(&page, std::string(toolchains[i].name), toolchainX[i], y + 18, 84, 17, false);
        const AssemblerProfile& profile = toolchains[i].profile;
        toolchainRadios[i]->onClick = [this, &profile] {
            FillCustomFields(profile);
            EnableCustom();
        };
    }
    for (RadioButton* radio : {&automaticRadio, &quelmarRadio, &gpasmRadio, &customRadio})
        radio->onClick = [this] { EnableCustom(); };

    // The placeholders' hint in the caption: the group's full width holds it.
    customGroup.Create(&page, "カスタム（%F ソース　%B 拡張子なしのソース　%D フォルダ　%V デバイス）", 0, y + 38, 473, 144);
    argsLabel.Create(&customGroup, "引数", Align::None, 8, 16, 108, 16, false, false);
    argsEdit.Create(&customGroup, 120, 14, 345, 20);
    listArgsLabel.Create(&customGroup, "リスト作成の引数", Align::None, 8, 38, 108, 16, false, false);
    listArgsEdit.Create(&customGroup, 120, 36, 345, 20);
    listFileLabel.Create(&customGroup, "リストファイル", Align::None, 8, 60, 108, 16, false, false);
    listFileEdit.Create(&customGroup, 120, 58, 110, 20);
    errorFileLabel.Create(&customGroup, "エラーファイル", Align::None, 236, 60, 72, 16, false, false);
    errorFileEdit.Create(&customGroup, 310, 58, 155, 20);
    deviceArgsLabel.Create(&customGroup, "デバイス指定", Align::None, 8, 82, 108, 16, false, false);
    deviceArgsEdit.Create(&customGroup, 120, 80, 110, 20);
    failureLabel.Create(&customGroup, "失敗の判定", Align::None, 236, 82, 72, 16, false, false);
    failureChoice.Create(&customGroup, 310, 80, 155, 100);
    failureChoice.SetItems(kFailureRules);
    masksLabel.Create(&customGroup, "エラー行のパターン", Align::None, 8, 104, 108, 16, false, false);
    masksMemo.Create(&customGroup, Align::None, 120, 102, 345, 38, false);
    masksMemo.SetFont(fixedFont);
    errFilePresetButton.Create(&customGroup, ".err 形式", 8, 121, 56, 18);
    compilerPresetButton.Create(&customGroup, "C 形式", 66, 121, 50, 18);
    for (Edit* edit : {&argsEdit, &listArgsEdit, &listFileEdit, &errorFileEdit, &deviceArgsEdit})
        edit->SetFont(fixedFont);

    dialog.AddExtension(*this);

    errFilePresetButton.onClick = [this] { masksMemo.SetText(FormatMaskLines(kErrFileMasks)); };
    compilerPresetButton.onClick = [this] { masksMemo.SetText(FormatMaskLines(kCompilerMasks)); };
}

std::vector<RadioButton*> AssemblerChoices::KindRadios() {
    return {&automaticRadio, &quelmarRadio, &gpasmRadio, &customRadio, &mpasmRadio, &picAsRadio, &xc8Radio, &sdccRadio};
}

std::vector<const RadioButton*> AssemblerChoices::KindRadios() const {
    return {&automaticRadio, &quelmarRadio, &gpasmRadio, &customRadio, &mpasmRadio, &picAsRadio, &xc8Radio, &sdccRadio};
}

void AssemblerChoices::Fill(const Settings& s) {
    const std::vector<RadioButton*> radios = KindRadios();
    const int choice = s.assemblerChoice >= 0 && s.assemblerChoice < kAssemblerChoices ? s.assemblerChoice : 0;
    radios[static_cast<std::size_t>(choice)]->SetChecked(true);
    deviceEdit.SetText(s.device);
    FillCustomFields(s.custom);
    EnableCustom();
}

void AssemblerChoices::FillCustomFields(const AssemblerProfile& profile) {
    argsEdit.SetText(profile.args);
    listArgsEdit.SetText(profile.listArgs);
    listFileEdit.SetText(profile.listFile);
    errorFileEdit.SetText(profile.errorFile);
    deviceArgsEdit.SetText(profile.deviceArgs);
    failureChoice.SetItemIndex(profile.failure >= 0 && profile.failure < static_cast<int>(kFailureRules.size()) ? profile.failure : 0);
    masksMemo.SetText(FormatMaskLines(ProfileMasks(profile)));
}

void AssemblerChoices::ApplyTo(Settings& s) const {
    const std::vector<const RadioButton*> radios = KindRadios();
    for (std::size_t i = 0; i < radios.size(); ++i) {
        if (radios[i]->Checked()) s.assemblerChoice = static_cast<int>(i);
    }
    s.device = deviceEdit.Text();
    AssemblerProfile& custom = s.custom;
    custom.args = argsEdit.Text();
    custom.listArgs = listArgsEdit.Text();
    custom.listFile = listFileEdit.Text();
    custom.errorFile = errorFileEdit.Text();
    custom.deviceArgs = deviceArgsEdit.Text();
    custom.failure = std::max(0, failureChoice.ItemIndex());
    const ParsedMaskLines parsed = ParseMaskLines(masksMemo.Text(), AssemblerProfile::kMaxMasks);
    // Unusable masks are refused before the dialog closes; here only what can be kept is taken.
    if (parsed.unusableLine != 0 || parsed.tooMany) return;
    for (int i = 0; i < AssemblerProfile::kMaxMasks; ++i) {
        const std::size_t n = static_cast<std::size_t>(i);
        custom.masks[n] = {};
        if (n < parsed.masks.size()) custom.masks[n] = {parsed.masks[n].mask, static_cast<int>(parsed.masks[n].severity)};
    }
}

bool AssemblerChoices::UsesCustomFields() const {
    return customRadio.Checked() || mpasmRadio.Checked() || picAsRadio.Checked() || xc8Radio.Checked() ||
           sdccRadio.Checked();
}

bool AssemblerChoices::Check() {
    if (!UsesCustomFields()) return true;
    const ParsedMaskLines parsed = ParseMaskLines(masksMemo.Text(), AssemblerProfile::kMaxMasks);
    std::string notice;
    if (parsed.unusableLine != 0) {
        notice = "エラー行のパターンの " + std::to_string(parsed.unusableLine) + " 行目には %F と %L が必要です";
    } else if (parsed.tooMany) {
        notice = "エラー行のパターンは " + std::to_string(AssemblerProfile::kMaxMasks) + " つまでです";
    } else {
        return true;
    }
    desktop_.Notice(notice);
    if (dialog_) dialog_->pages.SetActivePage(SettingsDialog::AssemblerPage);
    masksMemo.SetFocus();
    return false;
}

void AssemblerChoices::EnableCustom() {
    const bool custom = UsesCustomFields();
    for (Control* c : std::initializer_list<Control*>{&argsEdit, &listArgsEdit, &listFileEdit, &errorFileEdit,
                                                      &deviceArgsEdit, &failureChoice, &masksMemo,
                                                      &errFilePresetButton, &compilerPresetButton})
        c->SetEnabled(custom);
}
