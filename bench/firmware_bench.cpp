// Case (h): a full PIC18 build's product checked as after a make: a PIC18F8722 .hex with all
// 128 KiB of program memory, its configuration bytes and its data EEPROM is read from the
// disk, checked against the device, summed up and its configuration read by name. Best of N
// (scripts/bench runs it; the argument is N, default 20).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cases.h"
#include "clock.h"
#include "assembler/firmware_report.h"
#include "hex_writer.h"

namespace {

constexpr const char* kDevice = "PIC18F8722";

std::string FullImageHex() {
    HexImageBuilder builder;
    std::vector<uint8_t> program(128 * 1024);
    for (std::size_t i = 0; i < program.size(); ++i) program[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
    builder.Add(0, program.data(), program.size());
    const uint8_t config[14] = {0xFF, 0x02, 0x1F, 0x1E, 0xFF, 0x83, 0x81, 0xFF, 0xFF, 0xC0, 0xFF, 0xE0, 0xFF, 0x40};
    builder.Add(0x300000, config, sizeof config);
    std::vector<uint8_t> eeprom(1024, 0x5A);
    builder.Add(0xF00000, eeprom.data(), eeprom.size());
    return WriteIntelHex(builder.Finish());
}

std::string ReadWholeFile(const std::wstring& path) {
    std::string text;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return text;
    LARGE_INTEGER size{};
    GetFileSizeEx(file, &size);
    text.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
    text.resize(read);
    CloseHandle(file);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (!CaseWanted('h')) return 0;
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"quelmar_firmware_bench.hex";
    const std::string hex = FullImageHex();
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, hex.data(), static_cast<DWORD>(hex.size()), &written, nullptr);
    CloseHandle(file);

    double best = 1e9;
    std::size_t lines = 0;
    for (int run = 0; run < runs; ++run) {
        const double start = Now();
        // As the end of a make decides it: read, checked, summed up, its configuration by name.
        const std::string text = ReadWholeFile(path);
        FirmwareFacts facts;
        facts.product = "bench.hex";
        facts.hex = text;
        facts.device = kDevice;
        const FirmwareReport report = ReportFirmware(facts);
        if (report.failed || report.summary.rfind("デバイス不明", 0) == 0) {
            std::printf("firmware_bench: the .hex did not read\n");
            DeleteFileW(path.c_str());
            return 1;
        }
        lines = report.paneLines.size();
        const double took = Now() - start;
        if (took < best) best = took;
    }
    DeleteFileW(path.c_str());
    std::printf("result firmware h %.6f runs %d bytes %u lines %u\n", best, runs, static_cast<unsigned>(hex.size()),
                static_cast<unsigned>(lines));
    return 0;
}
