#include "assembler/assembler_choices_win.h"

#include <vector>

#include "assembler/build_plan.h"
#include "assembler/error_masks.h"
#include "platform/font_faces.h"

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

}  // namespace

void AssemblerChoices::Create(SettingsDialog& dialog) {
    dialog_ = &dialog;
    Control& page = dialog.PagePanel(SettingsDialog::AssemblerPage);
    const int y = 60;
    fixedFont_ = std::make_unique<ScaledFont>(kFixedGothic, -12);
    const ScaledFont& fixedFont = *fixedFont_;
    kindLabel.Create(&page, "アセンブラの種類", Align::None, 0, y + 2, 100, 16, false, false);
    automaticRadio.Create(&page, "自動", 104, y, 60, 17, true);
    quelmarRadio.Create(&page, "QUELMAR", 168, y, 90, 17, false);
    gpasmRadio.Create(&page, "gpasm", 262, y, 80, 17, false);
    customRadio.Create(&page, "カスタム", 346, y, 100, 17, false);
    for (RadioButton* radio : {&automaticRadio, &quelmarRadio, &gpasmRadio, &customRadio})
        radio->onClick = [this] { EnableCustom(); };

    // The placeholders' hint in the caption: the group's full width holds it.
    customGroup.Create(&page, "カスタム（%F ソース　%B 拡張子なしのソース　%D プロジェクトフォルダ）", 0, y + 22, 473, 150);
    argsLabel.Create(&customGroup, "引数", Align::None, 8, 18, 108, 16, false, false);
    argsEdit.Create(&customGroup, 120, 16, 345, 20);
    listArgsLabel.Create(&customGroup, "リスト作成の引数", Align::None, 8, 42, 108, 16, false, false);
    listArgsEdit.Create(&customGroup, 120, 40, 345, 20);
    listFileLabel.Create(&customGroup, "リストファイル", Align::None, 8, 66, 108, 16, false, false);
    listFileEdit.Create(&customGroup, 120, 64, 150, 20);
    masksLabel.Create(&customGroup, "エラー行のパターン", Align::None, 8, 90, 108, 16, false, false);
    masksMemo.Create(&customGroup, Align::None, 120, 88, 345, 56, false);
    masksMemo.SetFont(fixedFont);
    errFilePresetButton.Create(&customGroup, ".err 形式", 8, 106, 108, 18);
    compilerPresetButton.Create(&customGroup, "C コンパイラ形式", 8, 126, 108, 18);
    for (Edit* edit : {&argsEdit, &listArgsEdit, &listFileEdit}) edit->SetFont(fixedFont);

    dialog.AddExtension(*this);

    errFilePresetButton.onClick = [this] { masksMemo.SetText(FormatMaskLines(kErrFileMasks)); };
    compilerPresetButton.onClick = [this] { masksMemo.SetText(FormatMaskLines(kCompilerMasks)); };
}

void AssemblerChoices::Fill(const Settings& s) {
    RadioButton* radios[] = {&automaticRadio, &quelmarRadio, &gpasmRadio, &customRadio};
    const int choice = s.assemblerChoice >= 0 && s.assemblerChoice <= 3 ? s.assemblerChoice : 0;
    radios[choice]->SetChecked(true);
    argsEdit.SetText(s.customArgs);
    listArgsEdit.SetText(s.customListArgs);
    listFileEdit.SetText(s.customListFile);
    masksMemo.SetText(FormatMaskLines(CustomMasks(s)));
    EnableCustom();
}

void AssemblerChoices::ApplyTo(Settings& s) const {
    const RadioButton* radios[] = {&automaticRadio, &quelmarRadio, &gpasmRadio, &customRadio};
    for (int i = 0; i < 4; ++i) {
        if (radios[i]->Checked()) s.assemblerChoice = i;
    }
    s.customArgs = argsEdit.Text();
    s.customListArgs = listArgsEdit.Text();
    s.customListFile = listFileEdit.Text();
    const ParsedMaskLines parsed = ParseMaskLines(masksMemo.Text(), Settings::kMaxMasks);
    // Unusable masks are refused before the dialog closes; here only what can be kept is taken.
    if (parsed.unusableLine != 0 || parsed.tooMany) return;
    for (int i = 0; i < Settings::kMaxMasks; ++i) {
        const std::size_t n = static_cast<std::size_t>(i);
        s.customMasks[n] = {};
        if (n < parsed.masks.size()) s.customMasks[n] = {parsed.masks[n].mask, static_cast<int>(parsed.masks[n].severity)};
    }
}

bool AssemblerChoices::Check() {
    if (!customRadio.Checked()) return true;
    const ParsedMaskLines parsed = ParseMaskLines(masksMemo.Text(), Settings::kMaxMasks);
    std::string notice;
    if (parsed.unusableLine != 0) {
        notice = "エラー行のパターンの " + std::to_string(parsed.unusableLine) + " 行目には %F と %L が必要です";
    } else if (parsed.tooMany) {
        notice = "エラー行のパターンは " + std::to_string(Settings::kMaxMasks) + " つまでです";
    } else {
        return true;
    }
    desktop_.Notice(notice);
    if (dialog_) dialog_->pages.SetActivePage(SettingsDialog::AssemblerPage);
    masksMemo.SetFocus();
    return false;
}

void AssemblerChoices::EnableCustom() {
    const bool custom = customRadio.Checked();
    for (Control* c : std::initializer_list<Control*>{&argsEdit, &listArgsEdit, &listFileEdit, &masksMemo,
                                                      &errFilePresetButton, &compilerPresetButton})
        c->SetEnabled(custom);
}
