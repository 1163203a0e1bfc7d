#include "application_setup.h"

#include "assets/assets.h"
#include "core/setup_store.h"
#include "error_handler.h"

#include <QApplication>
#include <QIcon>

namespace diag {

void SetUpApplication()
{
    QApplication::setApplicationName(kApplicationName);
    InitAssets();
    QApplication::setWindowIcon(QIcon(ProgramIconPath()));
}

std::filesystem::path StoreFolderFor(const std::filesystem::path& programFolder, Dialogs& dialogs)
{
    std::filesystem::path folder = programFolder;
    RunGuarded(dialogs, [&] { folder = ChooseStoreFolder(programFolder); });
    return folder;
}

}  // namespace diag
