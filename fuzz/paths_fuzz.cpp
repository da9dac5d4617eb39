// Path helpers on arbitrary code page 932 bytes, and JoinPath against the bounds of its
// 260-byte buffer.
//
// Input: a flag byte, two repeat counts, then NUL-separated fields: a path, an extension,
// a folder part and a name part (the folder and name are the parts repeated).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "path_buffer.h"
#include "platform/paths.h"

namespace {

using fuzz::CharLen;

struct Split {
    std::size_t pos = std::string_view::npos;  // last whole-character '\' or ':'
    bool afterSeparator = false;
};

bool IsSeparatorAt(std::string_view s, std::size_t i) {
    return CharLen(s, i) == 1 && (s[i] == '\\' || s[i] == ':');
}

Split LastSeparator(std::string_view s) {
    Split r;
    bool previous = false;
    for (std::size_t i = 0; i < s.size(); i += CharLen(s, i)) {
        const bool sep = IsSeparatorAt(s, i);
        if (sep) {
            r.pos = i;
            r.afterSeparator = previous;
        }
        previous = sep;
    }
    return r;
}

void CheckPath(std::string_view path, std::string_view ext) {
    const std::string dir = ExtractFileDir(path);
    const std::string name = ExtractFileName(path);
    const Split sp = LastSeparator(path);

    // The name holds no whole '\' or ':' and ends the path.
    FUZZ_CHECK(name.size() <= path.size());
    FUZZ_CHECK(path.substr(path.size() - name.size()) == name);
    for (std::size_t i = 0; i < name.size(); i += CharLen(name, i)) FUZZ_CHECK(!IsSeparatorAt(name, i));

    if (sp.pos == std::string_view::npos) {
        FUZZ_CHECK(dir.empty());
        FUZZ_CHECK(name == path);
    } else {
        FUZZ_CHECK(path.substr(0, dir.size()) == dir);
        FUZZ_CHECK(name == path.substr(sp.pos + 1));
        // The last backslash goes, except when it is a root's: after a colon or another
        // backslash, or at the very start.
        const bool keep = path[sp.pos] == ':' || sp.pos == 0 || sp.afterSeparator;
        FUZZ_CHECK(dir == path.substr(0, keep ? sp.pos + 1 : sp.pos));
        FUZZ_CHECK(dir.size() + 1 + name.size() >= path.size());
    }

    const std::string changed = ChangeFileExt(path, ext);
    FUZZ_CHECK(changed.size() >= ext.size() && changed.substr(changed.size() - ext.size()) == ext);
    const std::size_t nameStart = path.size() - name.size();
    const std::size_t dot = fuzz::LastWhole(name, '.');
    const std::string_view stem = dot == std::string::npos ? path : path.substr(0, nameStart + dot);
    FUZZ_CHECK(changed == std::string(stem) + std::string(ext));
    // Changing to the extension it already has gives the path back.
    if (dot != std::string::npos) FUZZ_CHECK(ChangeFileExt(path, name.substr(dot)) == path);
}

constexpr std::size_t kGuard = 64;
constexpr unsigned char kGuardByte = 0xA5;

void CheckJoin(const std::string& folderText, bool terminated, unsigned char filler,
               const std::string& nameText) {
    unsigned char memory[kGuard + kPathBuffer + kGuard];
    std::memset(memory, kGuardByte, sizeof memory);
    char* buffer = reinterpret_cast<char*>(memory + kGuard);
    std::memset(buffer, filler == 0 ? 'f' : filler, kPathBuffer);
    const std::string folder = folderText.substr(0, terminated ? kPathBuffer - 1 : kPathBuffer);
    std::memcpy(buffer, folder.data(), folder.size());
    if (terminated) buffer[folder.size()] = '\0';
    const bool hasZero = std::memchr(buffer, '\0', kPathBuffer) != nullptr;
    unsigned char before[sizeof memory];
    std::memcpy(before, memory, sizeof memory);

    const std::string name = fuzz::UpToNul(nameText);
    char* result = JoinPath(buffer, name.c_str());

    for (std::size_t i = 0; i < kGuard; ++i) {
        FUZZ_CHECK(memory[i] == kGuardByte);
        FUZZ_CHECK(memory[kGuard + kPathBuffer + i] == kGuardByte);
    }
    if (!hasZero) {
        FUZZ_CHECK(result == nullptr);
        FUZZ_CHECK(std::memcmp(before, memory, sizeof memory) == 0);
        return;
    }
    const std::string current(reinterpret_cast<const char*>(before + kGuard));
    bool endsInBackslash = false;
    for (std::size_t i = 0; i < current.size(); i += CharLen(current, i))
        endsInBackslash = CharLen(current, i) == 1 && current[i] == '\\';
    const std::string expected =
        current + (!current.empty() && !endsInBackslash ? "\\" : "") + name;
    if (expected.size() + 1 > kPathBuffer) {
        FUZZ_CHECK(result == nullptr);
        FUZZ_CHECK(std::memcmp(before, memory, sizeof memory) == 0);
        return;
    }
    FUZZ_CHECK(result == buffer);
    FUZZ_CHECK(std::memcmp(buffer, expected.c_str(), expected.size() + 1) == 0);
    // Nothing behind the new terminator is touched.
    FUZZ_CHECK(std::memcmp(buffer + expected.size() + 1, before + kGuard + expected.size() + 1,
                           kPathBuffer - expected.size() - 1) == 0);
}

std::string Repeat(const std::string& s, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times && out.size() < 2 * kPathBuffer; ++i) out += s;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const uint8_t flags = data[0];
    const std::size_t folderTimes = 1 + data[1] % 64;
    const std::size_t nameTimes = 1 + data[2] % 64;
    const std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);

    std::vector<std::string> fields;
    std::size_t pos = 0;
    while (fields.size() < 4) {
        const std::size_t end = rest.find('\0', pos);
        fields.emplace_back(rest.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    fields.resize(4);

    CheckPath(fields[0], fields[1]);
    CheckPath(rest, fields[0]);  // NUL bytes included
    CheckJoin(Repeat(fields[2], folderTimes), (flags & 1) == 0, static_cast<unsigned char>(flags >> 1),
              Repeat(fields[3], nameTimes));

    char folder[kPathBuffer] = "C:";
    FUZZ_CHECK(JoinPath(nullptr, "x") == nullptr);
    FUZZ_CHECK(JoinPath(folder, nullptr) == nullptr);
    return 0;
}
