#include "settings/toolchains.h"

#include "platform/ascii_case.h"
#include "platform/paths.h"

namespace {

AssemblerProfile Profile(std::string args, std::string listArgs, std::string listFile, std::string errorFile,
                         std::string deviceArgs, std::vector<AssemblerProfile::StoredMask> masks, FailureRule failure,
                         std::string product) {
    AssemblerProfile p;
    p.product = std::move(product);
    p.args = std::move(args);
    p.listArgs = std::move(listArgs);
    p.listFile = std::move(listFile);
    p.errorFile = std::move(errorFile);
    p.deviceArgs = std::move(deviceArgs);
    for (std::size_t i = 0; i < masks.size() && i < p.masks.size(); ++i) p.masks[i] = std::move(masks[i]);
    p.failure = static_cast<int>(failure);
    return p;
}

constexpr int kError = static_cast<int>(Severity::Error), kWarning = static_cast<int>(Severity::Warning),
              kMessage = static_cast<int>(Severity::Message);
constexpr FailureRule kExitCodeOrErrors = FailureRule::ExitCodeOrErrors, kErrorsOnly = FailureRule::ErrorsOnly;

// pic-as and xc8-cc: "main.s:12:5: error: (876) text", the column often empty; the older xc8
// driver leaves the column out.
const std::vector<AssemblerProfile::StoredMask> kMicrochipDriverMasks = {
    {"%F:%L:%C: error: *", kError},      {"%F:%L:%C: warning: *", kWarning}, {"%F:%L:%C: advisory: *", kMessage},
    {"%F:%L: error: *", kError},         {"%F:%L: warning: *", kWarning},    {"%F:%L: advisory: *", kMessage},
};

// A row of the table: a toolchain but for what its place in the table gives it.
struct Row {
    std::string_view name;
    std::vector<std::string_view> programs;
    AssemblerProfile profile;
    std::vector<std::string_view> earlierArgs;
};

std::vector<Toolchain> Numbered(std::vector<Row> rows) {
    std::vector<Toolchain> table;
    for (Row& row : rows) {
        const int place = static_cast<int>(table.size());
        table.push_back({static_cast<AssemblerKind>(static_cast<int>(AssemblerKind::FirstToolchain) + place),
                         static_cast<AssemblerChoice>(static_cast<int>(AssemblerChoice::FirstToolchain) + place),
                         row.name, std::move(row.programs), std::move(row.profile), std::move(row.earlierArgs)});
    }
    return table;
}

}  // namespace

const std::vector<Toolchain>& KnownToolchains() {
    // MPASM writes its listing and its diagnostics (the .ERR file) beside the source on every
    // run; run quietly it prints nothing, and its exit code says nothing of its errors. Its
    // options take a path joined to their letter, so it is left to name the files itself.
    // pic-as and xc8-cc write a.out and a.hex in the working folder unless -o names the base
    // of their products (only its base counts: -o x.elf gives x.hex too).
    // The rows' order is that of the stored choices (Settings::assemblerChoice): append, never
    // reorder.
    static const std::vector<Toolchain> table = Numbered({
        {"MPASM", {"mpasmwin.exe", "mpasmx.exe"},
         Profile("/q /e+ /l+ %F", "", "%B.LST", "%B.ERR", "/p%V",
                 {{"Error[*] %F %L : *", kError}, {"Warning[*] %F %L : *", kWarning}, {"Message[*] %F %L : *", kMessage}},
                 kErrorsOnly, "%B.HEX"),
         {}},
        {"pic-as", {"pic-as.exe"},
         Profile("-mcpu=%V -o %B.hex %F", "-mcpu=%V -Wa,-a -o %B.hex %F", "%B.lst", "", "", kMicrochipDriverMasks,
                 kExitCodeOrErrors, "%B.hex"),
         {}},
        // The older xc8.exe takes --chip= and is no entry: its name chooses QUELMAR's ways.
        {"XC8", {"xc8-cc.exe"},
         Profile("-mcpu=%V -o %B.elf %F", "", "", "", "", kMicrochipDriverMasks, kExitCodeOrErrors, "%B.hex"),
         {"-mcpu=%V %F"}},
        // SDCC names its products after the source, in the folder it runs in.
        {"SDCC", {"sdcc.exe"},
         Profile("-mpic14 -p%V %F", "", "", "", "",
                 {{"%F:%L: error *: *", kError},
                  {"%F:%L: warning *: *", kWarning},
                  {"%F:%L: syntax error: * ; column %C", kError},
                  {"%F:%L: syntax error: *", kError}},
                 kExitCodeOrErrors, "%B.hex"),
         {}},
    });
    return table;
}

const Toolchain* ToolchainOf(AssemblerKind kind) {
    for (const Toolchain& t : KnownToolchains()) {
        if (t.kind == kind) return &t;
    }
    return nullptr;
}

const Toolchain* ToolchainOfProgram(std::string_view assemblerPath) {
    const std::string name = ExtractFileName(assemblerPath);
    for (const Toolchain& t : KnownToolchains()) {
        for (std::string_view program : t.programs) {
            if (EqualsIgnoringAsciiCase(name, program)) return &t;
        }
    }
    return nullptr;
}

bool IsEntrysOwnProfile(const Toolchain& toolchain, const AssemblerProfile& profile) {
    AssemblerProfile same = profile;
    same.product = toolchain.profile.product;
    for (std::string_view earlier : toolchain.earlierArgs) {
        if (same.args == earlier) same.args = toolchain.profile.args;
    }
    return same == toolchain.profile;
}
