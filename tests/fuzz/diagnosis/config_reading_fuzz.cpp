// The configuration file reader on arbitrary file contents: no crash, no
// undefined behaviour, whole numbers only where integers are read, and a
// write of one setting changes that setting alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "config_file.h"
#include "run_folder.h"

namespace {

const std::filesystem::path& File()
{
    static const RunFolder folder("config-fuzz");
    static const std::filesystem::path file = folder.path() / "DiagIniFile.ini";
    return file;
}

const char* const kPlacementKeys[] = {"FrmMainLeft", "FrmMainTop", "FrmFuelLeft", "FrmFuelTop"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    diag::ConfigFile config(File());
    int before[4] = {};
    for (int i = 0; i < 4; ++i) {
        // Two different defaults tell a missing value from a stored one.
        const int a = config.ReadInteger(diag::kConfigSection, kPlacementKeys[i], 1);
        const int b = config.ReadInteger(diag::kConfigSection, kPlacementKeys[i], 2);
        if (a != b && (a != 1 || b != 2)) std::abort();
        before[i] = a;
    }
    (void)config.ReadString(diag::kDefaultSection, "InitialDir", "");
    const std::string fileName = config.ReadString(diag::kDefaultSection, "Filename", "");

    try {
        config.WriteString(diag::kDefaultSection, "InitialDir", "/set-up files/");
    } catch (const diag::ConfigError&) {
        return 0;  // contents the reader cannot take are not rewritten
    }
    if (config.ReadString(diag::kDefaultSection, "InitialDir", "") != "/set-up files/") std::abort();
    if (config.ReadString(diag::kDefaultSection, "Filename", "") != fileName) std::abort();
    for (int i = 0; i < 4; ++i) {
        if (config.ReadInteger(diag::kConfigSection, kPlacementKeys[i], 1) != before[i]) std::abort();
    }
    return 0;
}
