#pragma once
// The settings dialog: four pages (editor, assembler, other settings, tools) over a copy of the
// settings, run modally; every close hands the edited values back, none discards them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls_win.h"
#include "platform/desktop.h"
#include "settings/editor_presets.h"
#include "settings/settings.h"

class SettingsDialog {
public:
    enum Page { EditorPage = 0, AssemblerPage = 1, OtherPage = 2, ToolsPage = 3 };

    explicit SettingsDialog(Desktop& desktop);

    // Creates the hidden dialog, owned by the main window.
    void Create(Form& owner);
    // Opens beside the owner on page with the values of settings, and runs until the dialog
    // closes; returns settings with what the dialog shows applied. workFolder becomes the
    // current directory again after each file dialog, which moves it.
    Settings Run(Page page, const Settings& settings, const std::string& workFolder);
    // The open dialog for a program, starting in the folder of current and on the first type
    // of filter that shows it (else on the type at fallbackType, 1-based); the project's folder
    // is the current one again afterwards, however the dialog ends. True, with chosen set,
    // when one was picked.
    bool ChooseProgram(const std::string& current, const char* title, const char* filter, std::string& chosen,
                       int fallbackType = 1);

    // The controls from settings, and back.
    void Fill(const Settings& settings);
    void ApplyTo(Settings& settings) const;
    // Whether the values can be kept; otherwise a notice has said why.
    bool CheckValues();

    // Controls that parts above add to a page, filled, applied and checked with the rest.
    class Extension {
    public:
        virtual ~Extension() = default;
        virtual void Fill(const Settings& settings) = 0;
        virtual void ApplyTo(Settings& settings) const = 0;
        // Whether the values can be kept; otherwise a notice has said why.
        virtual bool Check() = 0;
    };
    void AddExtension(Extension& extension) { extensions_.push_back(&extension); }
    // The panel of a page, for an extension's controls.
    Panel& PagePanel(Page page) { return *pagePanels_[page]; }

    void OnBrowseEditor();
    void OnBrowseAssembler();
    void OnOk();
    // An entry of the editor list was chosen: its template and launch mode, and the editor's
    // path when it was found installed (asking first before a different typed path goes).
    void OnEditorChosen();
    // Looks once per opening where the listed editors are installed, and marks them in the list.
    void LookForEditors();
    // The list shows the entry of the template and launch mode that the page shows, else その他.
    void ShowMatchingEditor();

    // The launch mode that the radio buttons show, and showing one.
    EditorLaunchMode LaunchMode() const;
    void SetLaunchMode(EditorLaunchMode mode);

    // The file-names-only box was clicked: the lists show the new form at once.
    std::function<void(bool fileNamesOnly)> onFileNamesOnlyClicked;

    Form form;
    PageControl pages;
    Button browseEditorButton;
    StaticText editorChoiceLabel;
    ComboBox editorChoice;
    Edit editorPathEdit;
    Memo templateHint;
    StaticText editorArgsLabel;
    Edit editorArgsEdit;
    GroupBox launchModeGroup;
    RadioButton standardRadio;
    RadioButton hidemaruRadio;
    RadioButton mifesRadio;
    Button browseAssemblerButton;
    Edit assemblerPathEdit;
    CheckBox renameObjCheck;
    CheckBox echoCommandCheck;
    CheckBox fileNamesOnlyCheck;
    CheckBox exitCodeCheck;
    CheckBox buildOnSaveCheck;
    Button okButton;

private:
    // The dialog's window, its fonts and its four pages, each an empty panel yet.
    void CreateFrame(Form& owner);
    void CreateEditorPage(Control& page);
    void CreateLaunchModeGroup(Control& page);
    void CreateAssemblerPage(Control& page);
    void CreateOtherPage(Control& page);
    // Created last, over the page control's corner; with the close that hands the values back.
    void CreateOkButton();
    void Browse(Edit& edit, const std::string& stored, const char* title, const char* filter, int fallbackType = 1);

    Desktop& desktop_;
    Form* owner_ = nullptr;
    FileDialogSetup fileDialog_;
    // While the dialog runs: the values it was opened with, what it hands back at close.
    Settings* editing_ = nullptr;
    std::string workFolder_;
    bool open_ = false;
    // The exit-code box as it was filled: left alone, the stored choice stays (none follows
    // the assembler).
    bool exitCodeShown_ = false;
    std::vector<Extension*> extensions_;
    Panel* pagePanels_[4] = {};
    // Where each listed editor was found (empty: not found), looked for at this opening.
    std::vector<std::string> installedEditors_;
    bool lookedForEditors_ = false;
    std::unique_ptr<ScaledFont> font_;
    std::unique_ptr<ScaledFont> fixedFont_;
};
