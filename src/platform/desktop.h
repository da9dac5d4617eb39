#pragma once
// Everything modal or outward that the handlers do goes through this one interface, so that
// tests can replace it with a scripted fake. Texts are code page 932.
#include <cstdint>
#include <functional>
#include <string>

struct FileDialogSetup {
    std::string title;
    std::string initialDir;
    std::string fileName;
    std::string filter;       // "desc|mask|desc|mask"
    std::string defaultExt;   // without the dot; empty for none
    int filterIndex = 1;      // 1-based; the dialog writes back the position the user chose
};

struct FontChoice {
    std::string face;
    int sizePoints = 10;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    uint32_t color = 0;       // 0x00BBGGRR
    int charset = 128;        // SHIFTJIS_CHARSET
    int pitch = 0;            // DEFAULT_PITCH, FIXED_PITCH (1) or VARIABLE_PITCH (2)
    bool operator==(const FontChoice&) const = default;
};

// The answer to a question that can also be called off.
enum class Answer { Yes, No, Cancel };

enum class FontDialogKind {
    OutputPane,  // effects offered, fixed-pitch scalable fonts only
    ListSize,    // no effects, no face selected at the start
};

class Desktop {
public:
    virtual ~Desktop() = default;

    // Default beep, then a modal OK box captioned with the application title.
    virtual void Notice(const std::string& text) = 0;
    // Modal Yes/No box with the information icon; true only for Yes.
    virtual bool Question(const std::string& text, const std::string& caption) = 0;
    // The same with a third button, キャンセル, which calls off what asked (as does Esc).
    virtual Answer QuestionWithCancel(const std::string& text, const std::string& caption) = 0;
    // The application's default error box: error icon, application title, the text.
    virtual void ErrorBox(const std::string& text) = 0;
    virtual void Beep() = 0;
    // Flashes the main window's taskbar button until the window is activated.
    virtual void FlashTaskbarButton() = 0;
    // Stops that flashing at once.
    virtual void StopFlashingTaskbarButton() = 0;

    virtual bool OpenFileDialog(FileDialogSetup& setup, std::string& chosen) = 0;
    virtual bool SaveFileDialog(FileDialogSetup& setup, std::string& chosen) = 0;
    virtual bool FontDialog(FontChoice& font, FontDialogKind kind) = 0;
    virtual bool ColorDialog(uint32_t& color) = 0;

    // Shell "open" with normal show state; nothing is waited for, and the shell shows no box
    // of its own. Empty when it started, else the system's reason why not.
    virtual std::string ShellOpen(const std::string& file, const std::string& parameters,
                           const std::string& directory, bool ownedByMainWindow) = 0;

    // While reason is not empty, a log-off or shutdown that the program refuses shows it
    // beside the program's name, for the user to decide there; empty takes it back.
    virtual void ExplainRefusedSessionEnd(const std::string& reason) = 0;

    // Runs a modal window until it closes (the real one runs a modal message loop).
    virtual void RunModal(const std::function<void()>& show, const std::function<bool()>& isOpen) = 0;

    virtual bool LeftShiftDown() = 0;
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    // The primary screen without the task bar.
    virtual int WorkAreaWidth() = 0;
    virtual int WorkAreaHeight() = 0;
    virtual int PixelsPerInch() = 0;
};
