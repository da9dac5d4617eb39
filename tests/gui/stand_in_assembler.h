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

    std::string fake;    // the stand-in assembler
    std::string prj;     // the work folder
    std::string source;  // the registered source in it
    std::string record;  // what the stand-in writes of each run
};
