#include "settings/settings_dialog_win.h"

#include "settings/assembler_kind.h"
#include "platform/ascii_case.h"
#include "platform/encoding.h"
#include "platform/file_filter.h"
#include "platform/font_faces.h"
#include "platform/text_file_encoding.h"
#include "platform/palette_win.h"
#include "platform/paths.h"
#include "platform/process_environment_win.h"
#include "settings/installed_editors_win.h"

namespace {

const char kHint[] =
    "エディタの起動オプション\r\n"
    "　　%F　：置き換えるファイル名\r\n"
    "　　%L　：初期移動する行番号\r\n"
    "・Terapad ： [/jl=%L %F]    ・Mifes   ： [%F+%L] または [%F(%L)]\r\n"
    "・K2Editor： [%F /j%L]      ・EmEditor： [/l %L %F]\r\n"
    "・MKEditor： [/JL %L %F]    ・秀丸    ： [/k%L %F]";

const char kEditorTitle[] = "使用するエディタの選択";
const char kEditorFilter[] = " All exe Files (*.exe)|*.exe";
const char kAssemblerTitle[] = "コンパイラの選択";
const char kAssemblerFilter[] =
    "QUELMAR.exe |QUELMAR.exe| All exe Files (*.exe) |*.exe|すべての実行ファイル (*.exe)|*.exe";
// Without an assembler yet, every program: the user may have any of them.
constexpr int kEveryAssemblerType = 3;

// The editor list's entries, each marked when found is non-empty at its place.
std::vector<std::string> EditorLabels(const std::vector<std::string>& found) {
    std::vector<std::string> labels;
    const std::vector<EditorPreset>& presets = EditorPresets();
    for (std::size_t i = 0; i < presets.size(); ++i)
        labels.push_back(PresetLabel(presets[i], i < found.size() && !found[i].empty()));
    return labels;
}

}  // namespace

SettingsDialog::SettingsDialog(Desktop& desktop) : desktop_(desktop) {}

void SettingsDialog::Create(Form& owner) {
    owner_ = &owner;
    CreateFrame(owner);
    CreateEditorPage(PagePanel(EditorPage));
    CreateAssemblerPage(PagePanel(AssemblerPage));
    CreateOtherPage(PagePanel(OtherPage));
    CreateOkButton();
}

void SettingsDialog::CreateFrame(Form& owner) {
    // A fixed dialog frame with a caption bar but no system menu, so no close box either.
    form.Create({.caption = "　共通設定",
                 .style = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN,
                 .exStyle = WS_EX_DLGMODALFRAME,
                 .bounds = {0, 0, 500, 310},
                 .owner = owner.Handle()});
    form.SetClientSize(492, 281);
    font_ = std::make_unique<ScaledFont>(kProportionalGothic, -12);
    fixedFont_ = std::make_unique<ScaledFont>(kFixedGothic, -12);
    form.SetFont(*font_);

    pages.Create({.parent = &form, .bounds = {3, 2, 486, 271}});
    // The OK button lies over the page control's corner.
    pages.ClipSiblings();
    pagePanels_[EditorPage] = pages.AddPage("使用するエディタの設定");
    pagePanels_[AssemblerPage] = pages.AddPage("コンパイラ・パスの設定");
    pagePanels_[OtherPage] = pages.AddPage("その他の設定");
    // Its controls are the tools part's (an extension).
    pagePanels_[ToolsPage] = pages.AddPage("ツール");
    pages.onPageChanged = [this](int page) {
        if (page == EditorPage) LookForEditors();
    };
}

void SettingsDialog::CreateEditorPage(Control& page) {
    browseEditorButton.Create({.parent = &page, .caption = "使用するエディタ", .bounds = {0, 8, 121, 25}});
    // Beside the browse button, clear of the OK button that lies over the page's corner.
    editorChoiceLabel.Create({.parent = &page, .caption = "エディタを選ぶ", .bounds = {132, 14, 84, 16}});
    editorChoice.Create({.parent = &page, .bounds = {218, 10, 168, 160}});
    editorChoice.SetItems(EditorLabels({}));
    editorPathEdit.Create({.parent = &page, .bounds = {0, 32, 473, 20}});
    editorPathEdit.SetFont(*fixedFont_);
    templateHint.Create(
        {.parent = &page, .bounds = {0, 64, 473, 97}, .readOnly = true, .back = ColourOf(ColourRole::Hint)});
    templateHint.SetFont(*fixedFont_);
    templateHint.SetText(kHint);
    editorArgsLabel.Create(
        {.parent = &page, .caption = " 起動オプション", .bounds = {2, 168, 119, 16}, .centred = true, .sunken = true});
    editorArgsEdit.Create({.parent = &page, .bounds = {0, 184, 121, 20}});
    CreateLaunchModeGroup(page);

    browseEditorButton.onClick = [this] { OnBrowseEditor(); };
    editorChoice.onChange = [this] { OnEditorChosen(); };
    // The list follows the fields as the user edits them.
    editorArgsEdit.onChange = [this] { ShowMatchingEditor(); };
}

void SettingsDialog::CreateLaunchModeGroup(Control& page) {
    launchModeGroup.Create({.parent = &page, .caption = "起動方法", .bounds = {176, 165, 297, 73}});
    standardRadio.Create({.parent = &launchModeGroup,
                          .caption = "標準 （ファイル名のみを \"\" で括る）",
                          .bounds = {8, 16, 281, 17},
                          .firstOfGroup = true});
    hidemaruRadio.Create({.parent = &launchModeGroup,
                          .caption = "秀丸 （ファイル名のみを \"\" で括り、行番号を -1）",
                          .bounds = {8, 32, 281, 17}});
    mifesRadio.Create({.parent = &launchModeGroup,
                       .caption = "Mifes（コマンドライン全体を \"\" で括る）",
                       .bounds = {8, 48, 281, 17}});
    for (RadioButton* radio : {&standardRadio, &hidemaruRadio, &mifesRadio})
        radio->onClick = [this] { ShowMatchingEditor(); };
}

void SettingsDialog::CreateAssemblerPage(Control& page) {
    browseAssemblerButton.Create(
        {.parent = &page, .caption = "コンパイラ（QUELMAR.exe）のパス", .bounds = {0, 8, 193, 25}});
    assemblerPathEdit.Create({.parent = &page, .bounds = {0, 32, 473, 20}});
    browseAssemblerButton.onClick = [this] { OnBrowseAssembler(); };
}

void SettingsDialog::CreateOtherPage(Control& page) {
    renameObjCheck.Create({.parent = &page, .caption = "OBJ -> HEX に変換 （リネーム）", .bounds = {8, 16, 457, 17}});
    echoCommandCheck.Create({.parent = &page,
                             .caption = "結果表示枠にコンパイラ起動コマンドラインを表示",
                             .bounds = {8, 40, 457, 17}});
    fileNamesOnlyCheck.Create(
        {.parent = &page, .caption = "ファイル登録枠にファイル名だけを表示", .bounds = {8, 64, 457, 17}});
    exitCodeCheck.Create({.parent = &page, .caption = "終了コードと所要時間を表示", .bounds = {8, 88, 457, 17}});
    buildOnSaveCheck.Create({.parent = &page, .caption = "保存したらメイク", .bounds = {8, 112, 457, 17}});
    fileNamesOnlyCheck.onClick = [this] {
        if (onFileNamesOnlyClicked) onFileNamesOnlyClicked(fileNamesOnlyCheck.Checked());
    };
}

void SettingsDialog::CreateOkButton() {
    okButton.Create({.parent = &form, .caption = "OK", .bounds = {400, 27, 75, 25}});
    // Child windows are created below their elder siblings; the button must paint above.
    okButton.BringToTop();
    form.SetDefaultButton(okButton);
    okButton.onClick = [this] { OnOk(); };

    // Every close hands the values back once they pass the checks; the dialog is hidden, to open again.
    form.hideOnClose = true;
    form.onCloseQuery = [this](bool& canClose) {
        if (editing_ && !CheckValues()) {
            canClose = false;
            return;
        }
        if (editing_) ApplyTo(*editing_);
        canClose = true;
        open_ = false;
    };
}

void SettingsDialog::Fill(const Settings& s) {
    editorPathEdit.SetText(s.editorPath);
    assemblerPathEdit.SetText(s.assemblerPath);
    editorArgsEdit.SetText(s.editorArgs);
    renameObjCheck.SetChecked(s.renameObjToHex);
    // Both flags set (a hand-edited file) shows the later button, as checking it last would.
    standardRadio.SetChecked(false);
    hidemaruRadio.SetChecked(s.hidemaruLineNumbers);
    mifesRadio.SetChecked(s.quoteWholeEditorArgs);
    echoCommandCheck.SetChecked(s.echoAssemblerCommand);
    fileNamesOnlyCheck.SetChecked(s.listFileNamesOnly);
    exitCodeShown_ = ShowsExitCode(s, AssemblerInUse(s));
    exitCodeCheck.SetChecked(exitCodeShown_);
    buildOnSaveCheck.SetChecked(s.buildOnSave);
    for (Extension* e : extensions_) e->Fill(s);
    if (!hidemaruRadio.Checked() && !mifesRadio.Checked()) standardRadio.SetChecked(true);
    ShowMatchingEditor();
}

void SettingsDialog::ShowMatchingEditor() {
    editorChoice.SetItemIndex(static_cast<int>(PresetMatching(editorArgsEdit.Text(), LaunchMode())));
}

EditorLaunchMode SettingsDialog::LaunchMode() const {
    if (mifesRadio.Checked()) return EditorLaunchMode::Mifes;
    if (hidemaruRadio.Checked()) return EditorLaunchMode::Hidemaru;
    return EditorLaunchMode::Standard;
}

void SettingsDialog::SetLaunchMode(EditorLaunchMode mode) {
    switch (mode) {
    case EditorLaunchMode::Standard: standardRadio.SetChecked(true); break;
    case EditorLaunchMode::Hidemaru: hidemaruRadio.SetChecked(true); break;
    case EditorLaunchMode::Mifes: mifesRadio.SetChecked(true); break;
    }
}

void SettingsDialog::ApplyTo(Settings& s) const {
    s.editorPath = editorPathEdit.Text();
    s.assemblerPath = assemblerPathEdit.Text();
    s.editorArgs = editorArgsEdit.Text();
    s.renameObjToHex = renameObjCheck.Checked();
    s.hidemaruLineNumbers = hidemaruRadio.Checked();
    s.quoteWholeEditorArgs = mifesRadio.Checked();
    s.echoAssemblerCommand = echoCommandCheck.Checked();
    s.listFileNamesOnly = fileNamesOnlyCheck.Checked();
    if (exitCodeCheck.Checked() != exitCodeShown_) s.showExitCode = exitCodeCheck.Checked();
    s.buildOnSave = buildOnSaveCheck.Checked();
    for (const Extension* e : extensions_) e->ApplyTo(s);
}

bool SettingsDialog::CheckValues() {
    // Kept as code page 932, such a text would come back changed ("Müller" as "Muller"): a
    // program or a file that does not exist.
    const struct {
        Edit& edit;
        Page page;
    } typed[] = {{editorPathEdit, EditorPage}, {editorArgsEdit, EditorPage}, {assemblerPathEdit, AssemblerPage}};
    for (const auto& field : typed) {
        const std::wstring text = field.edit.WideText();
        if (FitsCodePage932(text)) continue;
        // Shown with '?' for what code page 932 lacks, as a file's text reads.
        const std::string shown = SystemCp932Converter().toCp932(std::u16string(text.begin(), text.end()));
        desktop_.Notice(shown + " はシフトJISで書けない文字を含むので使えません");
        pages.SetActivePage(field.page);
        field.edit.SetFocus();
        return false;
    }
    for (Extension* e : extensions_) {
        if (!e->Check()) return false;
    }
    return true;
}

Settings SettingsDialog::Run(Page page, const Settings& settings, const std::string& workFolder) {
    Settings edited = settings;
    editing_ = &edited;
    workFolder_ = workFolder;
    lookedForEditors_ = false;  // editors may have come or gone since the last opening
    Fill(edited);
    if (page == EditorPage) LookForEditors();
    const RECT owner = owner_->ScreenRect();
    form.SetBounds(owner.left + owner_->Scale(140), owner.top + owner_->Scale(48), form.Width(), form.Height());
    pages.SetActivePage(page);
    desktop_.RunModal(
        [this] {
            open_ = true;
            form.ShowWithFirstControlFocused();
        },
        [this] { return open_; });
    editing_ = nullptr;
    return edited;
}

void SettingsDialog::OnOk() {
    // Synchronous, like a close by the frame: the close is decided before returning.
    form.CloseNow();
}

void SettingsDialog::Browse(Edit& edit, const std::string& stored, const char* title, const char* filter,
                            int fallbackType) {
    // The dialog starts in the stored path's folder; a cancel leaves what the user typed.
    std::string chosen;
    if (ChooseProgram(stored, title, filter, chosen, fallbackType)) edit.SetText(chosen);
}

bool SettingsDialog::ChooseProgram(const std::string& current, const char* title, const char* filter,
                                   std::string& chosen, int fallbackType) {
    fileDialog_.title = title;
    fileDialog_.initialDir = ExtractFileDir(current);
    fileDialog_.fileName.clear();
    fileDialog_.filter = filter;
    // A type that hides the current program (QUELMAR.exe alone, with gpasm chosen) looks like
    // an empty folder.
    fileDialog_.filterIndex = FilterIndexShowing(filter, current, fallbackType);
    fileDialog_.defaultExt.clear();
    // The file dialog moves the current directory to the folder of the file picked; it goes
    // back to the project's folder however the dialog ends.
    struct RestoreFolder {
        const std::string& folder;
        ~RestoreFolder() { SetCurrentFolder(folder); }
    } restore{workFolder_};
    return desktop_.OpenFileDialog(fileDialog_, chosen);
}

void SettingsDialog::OnBrowseEditor() {
    Browse(editorPathEdit, editing_ ? editing_->editorPath : std::string(), kEditorTitle, kEditorFilter);
}

void SettingsDialog::OnBrowseAssembler() {
    Browse(assemblerPathEdit, editing_ ? editing_->assemblerPath : std::string(), kAssemblerTitle, kAssemblerFilter,
           kEveryAssemblerType);
}

void SettingsDialog::LookForEditors() {
    if (lookedForEditors_) return;
    lookedForEditors_ = true;
    installedEditors_ = FindInstalledEditors();
    editorChoice.SetItems(EditorLabels(installedEditors_));
}

void SettingsDialog::OnEditorChosen() {
    if (editorChoice.ItemIndex() < 0) return;
    const std::size_t index = static_cast<std::size_t>(editorChoice.ItemIndex());
    if (index >= OtherEditorIndex()) return;  // その他 leaves the fields to the user
    const EditorPreset& preset = EditorPresets()[index];
    // The mode first: the template's change shows the entry that both make, this one.
    SetLaunchMode(preset.mode);
    editorArgsEdit.SetText(std::string(preset.argsTemplate));

    const std::string found = index < installedEditors_.size() ? installedEditors_[index] : std::string();
    if (found.empty()) return;
    const std::string typed = editorPathEdit.Text();
    if (typed.empty() || EqualsIgnoringAsciiCase(typed, found) ||
        desktop_.Question(ReplaceEditorPathQuestion(typed, found), ReplaceEditorPathCaption())) {
        editorPathEdit.SetText(found);
    }
}
