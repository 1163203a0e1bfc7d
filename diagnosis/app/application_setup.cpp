/*
 * Prepares a starting program in three separate steps: the application's name, pictures and icon;
 * the folder for the setup store; and a warning about a configuration file that will not be read.
 * The two steps that can fail or warn speak to the user through the given Dialogs and then return,
 * so the start goes on either way.
 */
#include "application_setup.h"

#include "assets/assets.h"
#include "core/config_file.h"
#include "core/setup_store.h"
#include "error_handler.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>

namespace diag {

void SetUpApplication()
{
    QApplication::setApplicationName(kApplicationName);
    InitAssets();
    QApplication::setWindowIcon(QIcon(ProgramIconPath()));
}

std::filesystem::path StoreFolderFor(const std::filesystem::path& programFolder, Dialogs& dialogs,
                                     const std::filesystem::path& installedFolder)
{
    // The program's folder is the starting value. If ChooseStoreFolder throws within RunGuarded,
    // the assignment never happens and this value is returned.
    std::filesystem::path folder = programFolder;
    RunGuarded(dialogs, [&] { folder = ChooseStoreFolder(programFolder, installedFolder); });
    return folder;
}

void ReportOversizedConfig(const std::filesystem::path& configFile, Dialogs& dialogs)
{
    const ConfigFile config(configFile);
    // Asked first and ended with a return, so one call shows at most one message.
    if (config.NotARegularFile()) {
        dialogs.Message(QCoreApplication::translate("Diagnosis", "The configuration file %1 is not a regular file (it is a folder, a pipe or a "
                                                                 "device), so it is not read: the windows open at their default places. "
                                                                 "It is left as it is; remove it to have the places remembered again.")
                            .arg(QString::fromStdString(configFile.string())));
        return;
    }
    // A file within the limit gives no message.
    if (!config.TooLarge()) return;
    dialogs.Message(QCoreApplication::translate("Diagnosis", "The configuration file %1 is larger than %2 KiB, more than this program "
                                                             "ever writes, so it is not read: the windows open at their default places. "
                                                             "The file is left as it is; remove or shorten it to have the places "
                                                             "remembered again.")
                        .arg(QString::fromStdString(configFile.string()))
                        .arg(kMaxConfigBytes / 1024));
}

}  // namespace diag
