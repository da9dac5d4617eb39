#pragma once
// Running a console program hidden, with its standard output and error captured.
#include <cstdint>
#include <string>

// Starts commandLine (code page 932) hidden in its own console, in folder (the current one
// when empty), with standard output and error into one pipe and an input that is at its end
// at once, and collects what it writes until it closes the pipe, as a zero-terminated buffer
// of bufferSize bytes holds it (see CaptureOutput). Returns the bytes collected; empty when
// the program could not be started. A blank-holding program path must be quoted in the
// command line; it is then also named as the program, so C:\Program.exe never runs for it.
std::string RunHiddenCaptured(const std::string& commandLine, const std::string& folder, uint32_t bufferSize);
