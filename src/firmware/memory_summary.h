#pragma once
// The one line that sums up what a build takes of the device:
//     プログラム 123 / 1024 ワード（12%）、EEPROM 4 / 64 バイト、RAM 5 / 68 バイト（7%）
// PIC18 counts its program memory in bytes. The data EEPROM appears only when the image holds
// some, the RAM only when the toolchain's output reported it. A figure at 90 % or more puts
// "▲ " (which code page 932 holds) in front of the line.
#include <optional>
#include <string>

#include "firmware/devices.h"
#include "firmware/hex_image.h"
#include "firmware/toolchain_memory.h"

// device: nothing when the device is unknown; then the line begins "デバイス不明" and shows the
// toolchain's program figure, or else the bytes the image holds.
std::string MemorySummaryText(const std::optional<Device>& device, const HexImage& image,
                              const ToolchainMemory& reported);
