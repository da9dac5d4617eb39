#include "assembler/assembler_choices_win.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "assembler/build_plan.h"
#include "assembler/error_masks.h"
#include "platform/font_faces.h"
#include "settings/device_name.h"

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

// The group's caption names whose profile it shows, with the placeholders' hint.
std::string GroupCaption(std::string_view owner) {
    return std::string(owner) + "（%F ソース　%B 拡張子なしのソース　%D フォルダ　%V デバイス）";
}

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
    kindLabel.Create(&page, "コンパイラの種類", Align::None, 0, y + 2, 100, 16, false, false);
    automaticRadio.Create(&page, "自動", 104, y, 60, 17, true);
    quelmarRadio.Create(&page, "QUELMAR", 168, y, 90, 17, false);
    gpasmRadio.Create(&page, "gpasm", 262, y, 80, 17, false);
    customRadio.Create(&page, "カスタム", 346, y, 100, 17, false);
    RadioButton* toolchainRadios[] = {&mpasmRadio, &picAsRadio, &xc8Radio, &sdccRadio};
    const int toolchainX[] = {104, 168, 262, 346};
    const std::vector<Toolchain>& toolchains = KnownToolchains();
    for (std::size_t i = 0; i < toolchains.size() && i < 4; ++i) {
        toolchainRadios[i]->Create(&page, std::string(toolchains[i].name), toolchainX[i], y + 18, 84, 17, false);
    }
    for (RadioButton* radio : KindRadios()) radio->onClick = [this] { ShowChoice(); };

    // The placeholders' hint in the caption: the group's full width holds it.
    customGroup.Create(&page, GroupCaption("カスタム"), 0, y + 38, 473, 144);
    argsLabel.Create(&customGroup, "引数", Align::None, 8, 16, 108, 16, false, false);
    argsEdit.Create(&customGroup, 120, 14, 345, 20);
    listArgsLabel.Create(&customGroup, "リスト作成の引数", Align::None, 8, 38, 108, 16, false, false);
    listArgsEdit.Create(&customGroup, 120, 36, 345, 20);
    // Three file templates share a row: each names a file beside the source, a few letters long.
    listFileLabel.Create(&customGroup, "リストファイル", Align::None, 8, 60, 108, 16, false, false);
    listFileEdit.Create(&customGroup, 120, 58, 72, 20);
    errorFileLabel.Create(&customGroup, "エラーファイル", Align::None, 198, 60, 72, 16, false, false);
    errorFileEdit.Create(&customGroup, 272, 58, 72, 20);
    productLabel.Create(&customGroup, "生成ファイル", Align::None, 350, 60, 64, 16, false, false);
    productEdit.Create(&customGroup, 414, 58, 51, 20);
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
    for (Edit* edit : {&argsEdit, &listArgsEdit, &listFileEdit, &errorFileEdit, &productEdit, &deviceArgsEdit})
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

const Toolchain* AssemblerChoices::ChosenToolchain() const {
    const std::vector<const RadioButton*> radios = KindRadios();
    for (std::size_t i = 0; i < radios.size(); ++i) {
        if (!radios[i]->Checked()) continue;
        for (const Toolchain& t : KnownToolchains()) {
            if (static_cast<std::size_t>(t.choice) == i) return &t;
        }
    }
    return nullptr;
}

void AssemblerChoices::Fill(const Settings& s) {
    const std::vector<RadioButton*> radios = KindRadios();
    const int choice = s.assemblerChoice >= 0 && s.assemblerChoice < kAssemblerChoices ? s.assemblerChoice : 0;
    for (std::size_t i = 0; i < radios.size(); ++i) radios[i]->SetChecked(static_cast<int>(i) == choice);
    deviceEdit.SetText(s.device);
    ownCustom_ = TextsOf(s.custom);
    fieldsHoldOwn_ = false;
    ShowChoice();
}

AssemblerChoices::ProfileTexts AssemblerChoices::TextsOf(const AssemblerProfile& profile) {
    ProfileTexts t;
    t.args = profile.args;
    t.listArgs = profile.listArgs;
    t.listFile = profile.listFile;
    t.errorFile = profile.errorFile;
    t.deviceArgs = profile.deviceArgs;
    t.product = profile.product;
    t.failure = profile.failure >= 0 && profile.failure < static_cast<int>(kFailureRules.size()) ? profile.failure : 0;
    t.masks = FormatMaskLines(ProfileMasks(profile));
    return t;
}

AssemblerChoices::ProfileTexts AssemblerChoices::FieldTexts() const {
    ProfileTexts t;
    t.args = argsEdit.Text();
    t.listArgs = listArgsEdit.Text();
    t.listFile = listFileEdit.Text();
    t.errorFile = errorFileEdit.Text();
    t.deviceArgs = deviceArgsEdit.Text();
    t.product = productEdit.Text();
    t.failure = std::max(0, failureChoice.ItemIndex());
    t.masks = masksMemo.Text();
    return t;
}

void AssemblerChoices::ShowTexts(const ProfileTexts& t) {
    argsEdit.SetText(t.args);
    listArgsEdit.SetText(t.listArgs);
    listFileEdit.SetText(t.listFile);
    errorFileEdit.SetText(t.errorFile);
    deviceArgsEdit.SetText(t.deviceArgs);
    productEdit.SetText(t.product);
    failureChoice.SetItemIndex(t.failure);
    masksMemo.SetText(t.masks);
}

void AssemblerChoices::ShowChoice() {
    const Toolchain* toolchain = ChosenToolchain();
    if (toolchain) {
        if (fieldsHoldOwn_) ownCustom_ = FieldTexts();
        fieldsHoldOwn_ = false;
        ShowTexts(TextsOf(toolchain->profile));
        customGroup.SetText(GroupCaption(toolchain->name));
    } else {
        if (!fieldsHoldOwn_) ShowTexts(ownCustom_);
        fieldsHoldOwn_ = true;
        customGroup.SetText(GroupCaption("カスタム"));
    }
    const bool open = customRadio.Checked();
    for (Control* c : std::initializer_list<Control*>{&argsEdit, &listArgsEdit, &listFileEdit, &errorFileEdit,
                                                      &productEdit, &deviceArgsEdit, &failureChoice, &masksMemo,
                                                      &errFilePresetButton, &compilerPresetButton})
        c->SetEnabled(open);
}

void AssemblerChoices::ApplyTo(Settings& s) const {
    const std::vector<const RadioButton*> radios = KindRadios();
    for (std::size_t i = 0; i < radios.size(); ++i) {
        if (radios[i]->Checked()) s.assemblerChoice = static_cast<int>(i);
    }
    s.device = TrimmedDevice(deviceEdit.Text());
    const ProfileTexts own = fieldsHoldOwn_ ? FieldTexts() : ownCustom_;
    AssemblerProfile& custom = s.custom;
    custom.args = own.args;
    custom.listArgs = own.listArgs;
    custom.listFile = own.listFile;
    custom.errorFile = own.errorFile;
    custom.deviceArgs = own.deviceArgs;
    custom.product = own.product;
    custom.failure = own.failure;
    const ParsedMaskLines parsed = ParseMaskLines(own.masks, AssemblerProfile::kMaxMasks);
    // Unusable masks are refused before the dialog closes; here only what can be kept is taken.
    if (parsed.unusableLine != 0 || parsed.tooMany) return;
    for (int i = 0; i < AssemblerProfile::kMaxMasks; ++i) {
        const std::size_t n = static_cast<std::size_t>(i);
        custom.masks[n] = {};
        if (n < parsed.masks.size()) custom.masks[n] = {parsed.masks[n].mask, static_cast<int>(parsed.masks[n].severity)};
    }
}

bool AssemblerChoices::RefuseSourceTemplate(Edit& edit, const std::string& label) {
    desktop_.Notice(label + "「" + edit.Text() + "」はソースファイルそのものです\r\nメイクの前に削除されるため使えません");
    if (dialog_) dialog_->pages.SetActivePage(SettingsDialog::AssemblerPage);
    edit.SetFocus();
    return false;
}

bool AssemblerChoices::Check() {
    // Only the user's own profile can be changed, and only while custom is chosen.
    if (!customRadio.Checked()) return true;
    // A build deletes these files before it runs.
    const std::pair<Edit*, const char*> files[] = {
        {&productEdit, "生成ファイル"}, {&listFileEdit, "リストファイル"}, {&errorFileEdit, "エラーファイル"}};
    for (const auto& [edit, label] : files) {
        if (TemplateNamesTheSource(edit->Text())) return RefuseSourceTemplate(*edit, label);
    }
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
