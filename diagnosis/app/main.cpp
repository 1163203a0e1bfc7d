// Diagnosis: the desktop program for the Hexor tripmeter.

#include "application_setup.h"
#include "core/config_file.h"
#include "core/setup_store.h"
#include "error_handler.h"
#include "frm_fuel.h"
#include "frm_main.h"
#include "fuel_window_link.h"
#include "qt_dialogs.h"
#include "zel_trip_client.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    diag::SetUpApplication();

    const QString executableFolder = QCoreApplication::applicationDirPath();
    diag::QtDialogs dialogs;
    diag::TZEL_Trip trip(diag::TZEL_Trip::DefaultCandidates(executableFolder));

    diag::AppEnvironment environment;
    environment.programFolder = executableFolder + QLatin1Char('/');
    // Without a writable folder for the store the program still opens: the
    // instrument can be read and set, and each store command reports that
    // its files cannot be written.
    environment.storeFolder = executableFolder.toStdString();
    diag::RunGuarded(dialogs, [&] {
        environment.storeFolder = diag::ChooseStoreFolder(executableFolder.toStdString());
    });
    environment.configFile = diag::ConfigFile::DefaultPath();
    environment.dialogs = &dialogs;
    environment.trip = &trip;

    diag::TFrmMain frmMain(environment);
    dialogs.SetParent(&frmMain);
    TFrmFuel frmFuel(frmMain.MemorySetup(), environment.configFile);
    diag::FuelWindowLink fuelLink(frmFuel);
    frmMain.SetFuelWindow(&fuelLink);
    // Showing the window starts its start-up reading, so the fuel window
    // must be linked first.
    frmMain.show();
    return QApplication::exec();
}
