#pragma once
// The real Desktop: message boxes, common dialogs and the shell, through the W functions.
#include <windows.h>

#include "platform/desktop.h"

class Win32Desktop : public Desktop {
public:
    void SetOwner(HWND owner) { owner_ = owner; }

    void Notice(const std::string& text) override;
    bool Question(const std::string& text, const std::string& caption) override;
    Answer QuestionWithCancel(const std::string& text, const std::string& caption) override;
    void ErrorBox(const std::string& text) override;
    void Beep() override;
    void FlashTaskbarButton() override;
    void StopFlashingTaskbarButton() override;
    bool OpenFileDialog(FileDialogSetup& setup, std::string& chosen) override;
    bool SaveFileDialog(FileDialogSetup& setup, std::string& chosen) override;
    bool FontDialog(FontChoice& font, FontDialogKind kind) override;
    bool ColorDialog(uint32_t& color) override;
    std::string ShellOpen(const std::string& file, const std::string& parameters, const std::string& directory,
                   bool ownedByMainWindow) override;
    void ExplainRefusedSessionEnd(const std::string& reason) override;
    void RunModal(const std::function<void()>& show, const std::function<bool()>& isOpen) override;
    bool LeftShiftDown() override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    int WorkAreaWidth() override;
    int WorkAreaHeight() override;
    int PixelsPerInch() override;

private:
    bool FileDialog(FileDialogSetup& setup, std::string& chosen, bool save);
    HWND owner_ = nullptr;
};
