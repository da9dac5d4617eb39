#pragma once
// The stand-in assembler as a toolchain's program, with the stand-in as the programmer's tool
// after the make: what a build leaves in the pane, and whether the tool ran after it.
#include "stand_in_assembler.h"

#include <string>
#include <vector>

#include "pane_lines.h"
#include "platform/encoding.h"

// The exit line without its seconds, which vary.
inline std::string WithoutSeconds(const std::string& line) {
    const std::size_t open = line.find("（");
    return open == std::string::npos || line.rfind("終了コード", 0) != 0 ? line : line.substr(0, open);
}

class StandInToolchainTest : public StandInAssemblerTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StandInAssemblerTest::SetUp());
        window->settings.echoAssemblerCommand = false;
        // The stand-in as the programmer's tool after the make: its source is "tool".
        window->settings.tools[0] = {"書き込み", fake, "tool -F%H"};
        window->settings.afterMakeTool = 1;
        WriteFileBytes(prj + "\\tool.fake", "noobj\r\nout programmed\r\n");
    }
    // The stand-in as a toolchain's program, in a folder of its own.
    void UseProgram(const std::string& name) {
        const std::string folder = root + "\\toolchain";
        CreateDirectoryW(Widen(folder).c_str(), nullptr);
        const std::string program = folder + "\\" + name;
        ASSERT_TRUE(CopyFileW(Widen(fake).c_str(), Widen(program).c_str(), FALSE));
        window->settings.assemblerPath = program;
    }
    // Builds with the script; the pane's lines, the exit line without its seconds.
    std::vector<std::string> Build(const std::string& script) {
        DeleteFileW(Widen(record).c_str());
        Script(script);
        window->buildsAndTools.OnMake();
        WaitForBuild();
        std::vector<std::string> lines = PaneTextLines(window->outputPane.pane);
        for (std::string& line : lines) line = WithoutSeconds(line);
        return lines;
    }
    bool ToolRan() const { return ReadFileBytes(record).find("tool -F") != std::string::npos; }
};
