#pragma once
// The fixture of the make command's window tests against the stand-in assembler: the runs it
// recorded, and the pane's underline and selection read back from the control.
#include <richedit.h>

#include <string>
#include <vector>

#include "platform/encoding.h"
#include "stand_in_assembler.h"

struct RecordedRun {
    std::string cmdline;
    std::string cwd;
};

inline std::string Utf8ToCp932(const std::string& utf8) {
    // MultiByteToWideChar fails on a length of 0, so empty text returns early.
    if (utf8.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    return Narrow(w);
}

enum class Underline { All, None, Mixed };

// Reads the character format of [start, end) back from the control.
inline Underline UnderlineOf(RichEdit& pane, long start, long end, DWORD* effects = nullptr) {
    CHARRANGE cr{start, end};
    SendMessageW(pane.Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr));
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof cf;
    SendMessageW(pane.Handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    if (effects) *effects = cf.dwEffects;
    // The control clears this mask bit when underlining differs within the range, so the effect
    // bit means something only after this check.
    if (!(cf.dwMask & CFM_UNDERLINE)) return Underline::Mixed;
    return (cf.dwEffects & CFE_UNDERLINE) ? Underline::All : Underline::None;
}

inline CHARRANGE Selection(const RichEdit& pane) {
    CHARRANGE cr{};
    SendMessageW(pane.Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
    return cr;
}

class BuildsAndToolsTest : public StandInAssemblerTest {
protected:
    std::vector<RecordedRun> Runs() {
        std::vector<RecordedRun> runs;
        std::string bytes = ReadFileBytes(record);
        size_t pos = 0;
        while (pos < bytes.size()) {
            size_t end = bytes.find('\n', pos);
            // An unterminated last line still counts: pos becomes size + 1 and the loop ends.
            if (end == std::string::npos) end = bytes.size();
            std::string line = bytes.substr(pos, end - pos);
            pos = end + 1;
            // Each cmdline= line opens a run; a following cwd= line fills the newest one, and is
            // dropped if there is none.
            if (line.rfind("cmdline=", 0) == 0) runs.push_back({Utf8ToCp932(line.substr(8)), {}});
            if (line.rfind("cwd=", 0) == 0 && !runs.empty()) runs.back().cwd = Utf8ToCp932(line.substr(4));
        }
        return runs;
    }
};
