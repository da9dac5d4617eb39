#pragma once
// A main window whose assembler is the stand-in (tools/fake_quelmar.cpp), with a project
// folder holding one source, registered, and the stand-in's record of its runs.
#include "gui_support.h"

#include "platform/encoding.h"
#include "platform/paths.h"

class StandInAssemblerTest : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
        ASSERT_FALSE(ToolsDir().empty()) << "QUELMAR_TOOLS must name the folder of fake_quelmar.exe";
        fake = ToolsDir() + "\\fake_quelmar.exe";
        ASSERT_TRUE(PathExists(fake)) << fake;
        prj = root + "\\prj";
        CreateDirectoryW(Widen(prj).c_str(), nullptr);
        source = prj + "\\a.asm";
        WriteFileBytes(source, "\tnop\r\n");
        record = root + "\\record.txt";
        SetEnvironmentVariableW(L"FAKE_QUELMAR_RECORD", Widen(record).c_str());
        StartWindow();
        window->settings.assemblerPath = fake;
        MoveWorkFolder(prj);
        window->fileLists.Add(window->fileLists.sources, source, false);
    }
    void TearDown() override {
        SetEnvironmentVariableW(L"FAKE_QUELMAR_RECORD", nullptr);
        MainWindowTest::TearDown();
    }

    // What the stand-in does for the source at `path` (the registered one when empty).
    void Script(const std::string& lines, const std::string& path = "") {
        WriteFileBytes(ChangeFileExt(path.empty() ? source : path, ".fake"), lines);
    }

    // Pumps until the stand-in has come to its script's "mark <text>" line. A run seen to end
    // without it fails at once, and any failure says what the run did instead: a start that
    // did not happen or a stand-in that ended early is told apart from a slow machine.
    ::testing::AssertionResult WaitForMark(const std::string& text) {
        const std::string line = "mark=" + text + "\n";
        // A build on save starts a little after the save: only a run seen running can end.
        bool seenRunning = false;
        bool ended = false;
        const bool marked = PumpMessagesUntil(
            window->Handle(),
            [&] {
                // The record first: the stand-in marks before it ends, and the window sees
                // the end only while messages are pumped.
                if (ReadFileBytes(record).find(line) != std::string::npos) return true;
                const bool running = window->buildsAndTools.Running();
                ended = seenRunning && !running;
                seenRunning = seenRunning || running;
                return ended;
            },
            kHangGuardMs);
        if (marked && !ended) return ::testing::AssertionSuccess();
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << "no \"mark=" << text << "\" " << (ended ? "before the run ended" : "within the hang guard")
                << "\nthe record:\n" << ReadFileBytes(record) << "the pane:\n";
        for (const std::string& l : PaneTextLines(window->outputPane.pane)) failure << "  " << l << "\n";
        failure << "the desktop:\n";
        for (const DesktopCall& call : desktop.calls) failure << "  " << call.kind << " " << call.text << "\n";
        return failure;
    }

    std::string fake;    // the stand-in assembler
    std::string prj;     // the work folder
    std::string source;  // the registered source in it
    std::string record;  // what the stand-in writes of each run
};
