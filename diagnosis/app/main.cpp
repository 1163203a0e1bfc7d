// Diagnosis: the desktop program for the Hexor tripmeter.

#include "assets/assets.h"
#include "core/config_file.h"
#include "core/setup_store.h"
#include "frm_fuel.h"
#include "frm_main.h"
#include "fuel_window_link.h"
#include "qt_dialogs.h"
#include "zel_trip_client.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Diagnosis"));
    QApplication::setApplicationDisplayName(QStringLiteral("Diagnostics for Hexor"));
    diag::InitAssets();
    QApplication::setWindowIcon(QIcon(diag::ProgramIconPath()));

    const QString executableFolder = QCoreApplication::applicationDirPath();
    diag::QtDialogs dialogs;
    diag::TZEL_Trip trip(diag::TZEL_Trip::DefaultCandidates(executableFolder));

    diag::AppEnvironment environment;
    environment.programFolder = executableFolder + QLatin1Char('/');
    environment.storeFolder = diag::ChooseStoreFolder(executableFolder.toStdString());
    environment.configFile = diag::ConfigFile::DefaultPath();
    environment.dialogs = &dialogs;
    environment.trip = &trip;

    diag::TFrmMain frmMain(environment);
    dialogs.SetParent(&frmMain);
    TFrmFuel frmFuel(frmMain.MemorySetup(), environment.configFile);
    diag::FuelWindowLink fuelLink(frmFuel);
    frmMain.SetFuelWindow(&fuelLink);
    frmMain.show();
    return QApplication::exec();
}
