// Diagnosis: the desktop program for the Hexor tripmeter.

#include "application_setup.h"
#include "command_line.h"
#include "core/config_file.h"
#include "frm_fuel.h"
#include "frm_main.h"
#include "fuel_window_link.h"
#include "qt_dialogs.h"
#include "translations.h"
#include "trip_thread.h"
#include "zel_trip_client.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (const std::optional<int> status = diag::AnswerCommandLine(argc, argv)) return *status;
    QApplication app(argc, argv);
    diag::SetUpApplication();
    // Before any window: every text is shown in this language.
    const diag::InstalledLanguage language(diag::LanguageToShow(diag::ConfigFile::DefaultPath()));

    const QString executableFolder = QCoreApplication::applicationDirPath();
    diag::QtDialogs dialogs;
    // The component runs on a thread of its own; the window waits for each
    // call with its events running.
    diag::TripThread trip([executableFolder] {
        return diag::TripObject::Own(
            std::make_unique<diag::TZEL_Trip>(diag::TZEL_Trip::DefaultCandidates(executableFolder)));
    });

    diag::AppEnvironment environment;
    environment.storeFolder = diag::StoreFolderFor(executableFolder.toStdString(), dialogs);
    environment.configFile = diag::ConfigFile::DefaultPath();
    diag::ReportOversizedConfig(environment.configFile, dialogs);
    environment.dialogs = &dialogs;
    environment.trip = &trip;
    environment.search = &trip;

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
