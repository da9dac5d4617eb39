#include "assembler/assembler_choices_win.h"

#include <iterator>
#include <memory>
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

// The failure rules in the order of FailureRule.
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
    // Beside the browse button: the device is the assembler's, whatever its kind. It ends where
    // the editor page's list ends, left of the dialog's OK button, which stands over the pages.
    deviceLabel.Create({.parent = &page, .caption = "デバイス", .bounds = {210, 14, 56, 16}});
    deviceEdit.Create({.parent = &page, .bounds = {268, 10, 118, 20}});
    deviceEdit.SetFont(*fixedFont_);

    const int kindTop = 58;
    const int kindRows = CreateKindRadios(page, kindTop);
    CreateCustomGroup(page, kindTop + 2 + 18 * kindRows);

    dialog.AddExtension(*this);

    errFilePresetButton.onClick = [this] { masksMemo.SetText(FormatMaskLines(kErrFileMasks)); };
    compilerPresetButton.onClick = [this] { masksMemo.SetText(FormatMaskLines(kCompilerMasks)); };
}

int AssemblerChoices::CreateKindRadios(Control& page, int y) {
    // The choices stand in a grid of four columns: the program's own on the first row, the known
    // toolchains on as many rows below as the table needs.
    const int columnX[] = {104, 168, 262, 346};
    const int columns = static_cast<int>(std::size(columnX));
    kindLabel.Create({.parent = &page, .caption = "コンパイラの種類", .bounds = {0, y + 2, 100, 16}});
    automaticRadio.Create(
        {.parent = &page, .caption = "自動", .bounds = {columnX[0], y, 60, 17}, .firstOfGroup = true});
    quelmarRadio.Create({.parent = &page, .caption = "QUELMAR", .bounds = {columnX[1], y, 90, 17}});
    gpasmRadio.Create({.parent = &page, .caption = "gpasm", .bounds = {columnX[2], y, 80, 17}});
    customRadio.Create({.parent = &page, .caption = "カスタム", .bounds = {columnX[3], y, 100, 17}});
    kindRadios_ = {&automaticRadio, &quelmarRadio, &gpasmRadio, &customRadio};
    const std::vector<Toolchain>& toolchains = KnownToolchains();
    toolchainRadios.clear();
    for (std::size_t i = 0; i < toolchains.size(); ++i) {
        const int place = static_cast<int>(i);
        auto radio = std::make_unique<RadioButton>();
        radio->Create({.parent = &page,
                       .caption = std::string(toolchains[i].name),
                       .bounds = {columnX[place % columns], y + 18 * (1 + place / columns), 84, 17}});
        kindRadios_.push_back(radio.get());
        toolchainRadios.push_back(std::move(radio));
    }
    for (RadioButton* radio : kindRadios_) radio->onClick = [this] { ShowChoice(); };
    return 1 + (static_cast<int>(toolchains.size()) + columns - 1) / columns;
}

void AssemblerChoices::CreateCustomGroup(Control& page, int top) {
    // The placeholders' hint in the caption: the group's full width holds it.
    customGroup.Create({.parent = &page, .caption = GroupCaption("カスタム"), .bounds = {0, top, 473, 144}});
    argsLabel.Create({.parent = &customGroup, .caption = "引数", .bounds = {8, 16, 108, 16}});
    argsEdit.Create({.parent = &customGroup, .bounds = {120, 14, 345, 20}});
    listArgsLabel.Create({.parent = &customGroup, .caption = "リスト作成の引数", .bounds = {8, 38, 108, 16}});
    listArgsEdit.Create({.parent = &customGroup, .bounds = {120, 36, 345, 20}});
    // Three file templates share a row: each names a file beside the source, a few letters long.
    listFileLabel.Create({.parent = &customGroup, .caption = "リストファイル", .bounds = {8, 60, 108, 16}});
    listFileEdit.Create({.parent = &customGroup, .bounds = {120, 58, 72, 20}});
    errorFileLabel.Create({.parent = &customGroup, .caption = "エラーファイル", .bounds = {198, 60, 72, 16}});
    errorFileEdit.Create({.parent = &customGroup, .bounds = {272, 58, 72, 20}});
    productLabel.Create({.parent = &customGroup, .caption = "生成ファイル", .bounds = {350, 60, 64, 16}});
    productEdit.Create({.parent = &customGroup, .bounds = {414, 58, 51, 20}});
    deviceArgsLabel.Create({.parent = &customGroup, .caption = "デバイス指定", .bounds = {8, 82, 108, 16}});
    deviceArgsEdit.Create({.parent = &customGroup, .bounds = {120, 80, 110, 20}});
    failureLabel.Create({.parent = &customGroup, .caption = "失敗の判定", .bounds = {236, 82, 72, 16}});
    failureChoice.Create({.parent = &customGroup, .bounds = {310, 80, 155, 100}});
    failureChoice.SetItems(kFailureRules);
    masksLabel.Create({.parent = &customGroup, .caption = "エラー行のパターン", .bounds = {8, 104, 108, 16}});
    masksMemo.Create({.parent = &customGroup, .bounds = {120, 102, 345, 38}});
    masksMemo.SetFont(*fixedFont_);
    errFilePresetButton.Create({.parent = &customGroup, .caption = ".err 形式", .bounds = {8, 121, 56, 18}});
    compilerPresetButton.Create({.parent = &customGroup, .caption = "C 形式", .bounds = {66, 121, 50, 18}});
    for (Edit* edit : {&argsEdit, &listArgsEdit, &listFileEdit, &errorFileEdit, &productEdit, &deviceArgsEdit})
        edit->SetFont(*fixedFont_);
}

const Toolchain* AssemblerChoices::ChosenToolchain() const {
    for (std::size_t i = 0; i < toolchainRadios.size(); ++i) {
        if (toolchainRadios[i]->Checked()) return &KnownToolchains()[i];
    }
    return nullptr;
}

void AssemblerChoices::Fill(const Settings& s) {
    const int choices = static_cast<int>(kindRadios_.size());
    const int choice = s.assemblerChoice >= 0 && s.assemblerChoice < choices ? s.assemblerChoice : 0;
    for (std::size_t i = 0; i < kindRadios_.size(); ++i) kindRadios_[i]->SetChecked(static_cast<int>(i) == choice);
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
    t.failure = FailureRuleOf(profile.failure);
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
    t.failure = FailureRuleOf(failureChoice.ItemIndex());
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
    failureChoice.SetItemIndex(static_cast<int>(t.failure));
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
    for (std::size_t i = 0; i < kindRadios_.size(); ++i) {
        if (kindRadios_[i]->Checked()) s.assemblerChoice = static_cast<int>(i);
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
    custom.failure = static_cast<int>(own.failure);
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
