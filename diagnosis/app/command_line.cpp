/*
 * Answers the options that need no window by printing to standard output and returning exit status
 * 0. The arguments are scanned in order and the first one known here decides; the help text is
 * followed by the folders this run would use, which takes a short-lived QCoreApplication to find
 * out. With no known option the result is nullopt and nothing has been printed or constructed.
 */
#include "command_line.h"

#include "application_setup.h"
#include "core/config_file.h"
#include "core/setup_store.h"

#include <QCoreApplication>

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace diag {

namespace {

constexpr const char* kUsage = R"(Usage: Diagnosis [--help | --version]

Reads the setup of a Hexor tripmeter on a serial port, checks it, and lets
you change it, send it, keep it in a store, export and import it, set the
instrument's clock and see the fuel calibration. Without options the main
window opens; Qt's own options (-platform, -style, ...) are passed on.

Options:
  --help           show this text and exit
  --version        show the version and exit

Environment:
  LANGUAGE         with LC_ALL, LC_MESSAGES and LANG: the language of the
                   window, German (de), French (fr) or Spanish (es), English
                   otherwise or under the C locale; View > Language overrides
                   it from the next start on
  TRIP_PORTS       the serial devices that stand for COM1, COM2, ...: paths
                   separated by ':' (the first is COM1); without it, the
                   devices /dev/ttyUSB*, /dev/ttyACM*, /dev/ttyS* that exist,
                   in this order; names under /dev/serial/by-id keep their
                   COM number when an adapter is plugged in again
  TRIP_SEARCH      "sequential": the port search tries one port at a time
  XDG_CONFIG_HOME  the configuration folder (default ~/.config)
  XDG_DATA_HOME    the user's data folder (default ~/.local/share); its
                   folder Diagnosis holds the setup store of an installed
                   program, and of a copy whose own folder cannot be written

)";

// Needs a living QCoreApplication with its name set: applicationDirPath() depends on the first,
// the user's data folder on the second.
void PrintFolders()
{
    // The folders of this run, as the program would choose them, but
    // without creating any.
    const std::filesystem::path programFolder = QCoreApplication::applicationDirPath().toStdString();
    const QString dataFolder = QString::fromStdString(UserStoreFolder().string());
    const QString configFile = QString::fromStdString(ConfigFile::DefaultPath().string());
    std::printf("Setup store (setup.rnd and setup.txt):\n");
    // An installed program gets the data folder as its only place; any other copy gets its own
    // folder first and the data folder as the fallback.
    if (IsInstalledProgramFolder(programFolder)) {
        std::printf("  %s\n"
                    "  (the program is installed in %s and writes nothing there)\n",
                    qPrintable(dataFolder), programFolder.c_str());
    } else {
        std::printf("  %s\n"
                    "  or, when that folder cannot be written, %s\n",
                    programFolder.c_str(), qPrintable(dataFolder));
    }
    std::printf("Configuration file (window positions):\n"
                "  %s\n",
                qPrintable(configFile));
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[])
{
    // Starts at 1 to pass over the program's name. Unknown arguments are skipped, not refused:
    // "-style fusion --version" still prints the version, and "--help --version" prints only the
    // help.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--version") {
            std::printf("Diagnosis %s\n", HEXOR_VERSION);
            return 0;
        }
        if (argument == "--help" || argument == "-h") {
            // A core application names the folders; it opens no window.
            QCoreApplication core(argc, argv);
            // Must come before PrintFolders, because the name is part of the data folder's path.
            QCoreApplication::setApplicationName(kApplicationName);
            // The text ends with an empty line, which sets it apart from the folders printed next;
            // fputs adds no newline of its own.
            std::fputs(kUsage, stdout);
            PrintFolders();
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace diag
