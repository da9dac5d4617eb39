#include "tools/tools_page_win.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "platform/font_faces.h"
#include "platform/palette_win.h"
#include "platform/paths.h"

namespace {

const char kProgramTitle[] = "ツールの選択";
const char kProgramFilter[] = "プログラム (*.exe;*.bat;*.cmd)|*.exe;*.bat;*.cmd|すべてのファイル (*.*)|*.*";

}  // namespace

void ToolsPage::Create(SettingsDialog& dialog) {
    dialog_ = &dialog;
    fixedFont_ = std::make_unique<ScaledFont>(kFixedGothic, -12);
    listFont_ = std::make_unique<ScaledFont>(kProportionalGothic, -12);
    CreateControls(dialog.PagePanel(SettingsDialog::ToolsPage));
    ConnectControls();
    dialog.AddExtension(*this);
}

void ToolsPage::CreateControls(Control& page) {
    // The dialog's OK button lies over the page's top right corner: the buttons keep left of it.
    list.Create({.parent = &page, .bounds = {0, 8, 300, 112}});
    list.SetFont(*listFont_);
    list.SetItemHeightFromFont(2);
    addButton.Create({.parent = &page, .caption = "追加", .bounds = {308, 8, 80, 22}});
    removeButton.Create({.parent = &page, .caption = "削除", .bounds = {308, 34, 80, 22}});
    upButton.Create({.parent = &page, .caption = "上へ", .bounds = {308, 60, 80, 22}});
    downButton.Create({.parent = &page, .caption = "下へ", .bounds = {308, 86, 80, 22}});

    nameLabel.Create({.parent = &page, .caption = "名前", .bounds = {0, 130, 70, 16}});
    nameEdit.Create({.parent = &page, .bounds = {72, 128, 228, 20}});
    programLabel.Create({.parent = &page, .caption = "プログラム", .bounds = {0, 154, 70, 16}});
    programEdit.Create({.parent = &page, .bounds = {72, 152, 316, 20}});
    browseButton.Create({.parent = &page, .caption = "参照…", .bounds = {392, 151, 80, 22}});
    argsLabel.Create({.parent = &page, .caption = "引数", .bounds = {0, 178, 70, 16}});
    argsEdit.Create({.parent = &page, .bounds = {72, 176, 400, 20}});
    argsEdit.SetFont(*fixedFont_);
    afterMakeCheck.Create({.parent = &page, .caption = "メイク成功後に自動実行", .bounds = {72, 200, 400, 17}});
    placesLabel.Create({.parent = &page,
                        .caption = "%H 生成ファイル  %F ソース  %B 拡張子なし  %D フォルダ  %P プロジェクト",
                        .bounds = {0, 224, 473, 16}});
}

void ToolsPage::ConnectControls() {
    list.onDrawItem = [this](const DrawItemEvent& d) {
        const std::string line = d.index < static_cast<int>(tools_.tools.size()) ? ToolListLine(tools_, d.index) : "";
        d.PaintText(line, d.selected ? d.highlight : ColourOf(ColourRole::ListBack),
                    d.selected ? d.highlightText : d.windowText, 2);
    };
    list.onSelChange = [this] { Select(list.ItemIndex()); };
    addButton.onClick = [this] { OnAdd(); };
    removeButton.onClick = [this] { OnRemove(); };
    upButton.onClick = [this] { OnMove(-1); };
    downButton.onClick = [this] { OnMove(1); };
    browseButton.onClick = [this] { OnBrowse(); };
    for (Edit* edit : {&nameEdit, &programEdit, &argsEdit}) edit->onChange = [this] { TakeFields(); };
    afterMakeCheck.onClick = [this] {
        if (showing_ || selected_ < 0) return;
        tools_.SetAfterMake(selected_, afterMakeCheck.Checked());
        // Set on one tool, it goes off the one that had it.
        list.Invalidate();
    };
}

void ToolsPage::Fill(const Settings& settings) {
    tools_ = ToolsOfSettings(settings);
    selected_ = tools_.tools.empty() ? -1 : 0;
    ShowTools();
}

void ToolsPage::ApplyTo(Settings& settings) const { StoreTools(tools_, settings); }

bool ToolsPage::Check() {
    for (std::size_t i = 0; i < tools_.tools.size(); ++i) {
        const Tool& tool = tools_.tools[i];
        if (!tool.name.empty() || tool.Empty()) continue;
        desktop_.Notice("ツールの名前を入力してください");
        if (dialog_) dialog_->pages.SetActivePage(SettingsDialog::ToolsPage);
        Select(static_cast<int>(i));
        nameEdit.SetFocus();
        return false;
    }
    return true;
}

void ToolsPage::Select(int index) {
    selected_ = index >= 0 && index < static_cast<int>(tools_.tools.size()) ? index : -1;
    ShowTools();
}

void ToolsPage::OnAdd() {
    const int added = tools_.Add();
    if (added < 0) return;
    Select(added);
    nameEdit.SetFocus();
}

void ToolsPage::OnRemove() {
    if (selected_ < 0) return;
    tools_.Remove(selected_);
    Select(std::min(selected_, static_cast<int>(tools_.tools.size()) - 1));
}

void ToolsPage::OnMove(int by) {
    if (selected_ < 0) return;
    Select(tools_.Move(selected_, by));
}

void ToolsPage::OnBrowse() {
    if (selected_ < 0) return;
    std::string chosen;
    if (!dialog_ || !dialog_->ChooseProgram(programEdit.Text(), kProgramTitle, kProgramFilter, chosen)) return;
    programEdit.SetText(chosen);
    // A new tool is named after its program until the user names it.
    if (nameEdit.Text().empty()) nameEdit.SetText(ChangeFileExt(ExtractFileName(chosen), ""));
}

void ToolsPage::ShowTools() {
    std::vector<std::string> lines;
    for (int i = 0; i < static_cast<int>(tools_.tools.size()); ++i) lines.push_back(ToolListLine(tools_, i));
    list.SetItems(lines);
    list.SetItemIndex(selected_);
    addButton.SetEnabled(static_cast<int>(tools_.tools.size()) < Settings::kMaxTools);
    removeButton.SetEnabled(selected_ >= 0);
    upButton.SetEnabled(selected_ > 0);
    downButton.SetEnabled(selected_ >= 0 && selected_ + 1 < static_cast<int>(tools_.tools.size()));
    ShowFields();
}

void ToolsPage::ShowFields() {
    showing_ = true;
    const Tool none;
    const Tool& tool = selected_ >= 0 ? tools_.tools[static_cast<std::size_t>(selected_)] : none;
    nameEdit.SetText(tool.name);
    programEdit.SetText(tool.command);
    argsEdit.SetText(tool.args);
    afterMakeCheck.SetChecked(selected_ >= 0 && selected_ == tools_.afterMake);
    for (Control* c : std::initializer_list<Control*>{&nameEdit, &programEdit, &browseButton, &argsEdit, &afterMakeCheck})
        c->SetEnabled(selected_ >= 0);
    showing_ = false;
}

void ToolsPage::TakeFields() {
    if (showing_ || selected_ < 0) return;
    Tool& tool = tools_.tools[static_cast<std::size_t>(selected_)];
    tool.name = nameEdit.Text();
    tool.command = programEdit.Text();
    tool.args = argsEdit.Text();
    // The list shows the name as it is typed.
    list.Invalidate();
}
