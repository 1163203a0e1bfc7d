#pragma once

// A main window against the simulated instrument: the real trip component
// library from the build, an in-process simulator on a pseudo-terminal,
// scripted dialogs, a fuel window that records its drawings, and a store and
// configuration file in a temporary folder.

#include "frm_main.h"
#include "hexor_sim.h"
#include "observed_trip.h"
#include "scripted_dialogs.h"
#include "scripted_search.h"
#include "zel_trip_client.h"

#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace diag::test {

class RecordingPlotter final : public FuelPlotter {
public:
    std::vector<SetupRecord> drawings;
    QPoint position{0, 0};
    void PlotFuelCalibration(const SetupRecord& s) override { drawings.push_back(s); }
    QPoint WindowPosition() const override { return position; }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the simulator with the given setup and points the component at
    // it. Its clock is held at 12:00:00, as is the window's PC clock.
    void StartInstrument(const std::array<int, 32>& setup = hexorsim::FactorySetup());
    // Points the component at a port that does not exist.
    void NoInstrument();
    // Creates the window; its start timer is stopped, so nothing is read
    // until the test says so.
    // A library list given replaces the program's own places to look.
    void CreateWindow(const QStringList& libraries = {});
    // Creates the window and links the recording fuel window, as the program
    // does before it shows the window; nothing more.
    void BuildWindow(const QStringList& libraries = {});
    // CreateWindow, then the start-up reading.
    void StartUp();

    template <class T = QLabel>
    T* Find(const char* name) const
    {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString Caption(const char* name) const;
    bool Shown(const char* name) const;
    bool ActionEnabled(const char* name) const;
    void Trigger(const char* action);
    // Requests the simulator received, without address, "b" and checksum.
    std::vector<std::string> Requests() const;
    std::vector<std::string> Writes() const;  // the "M1SE..." ones
    SetupRecord InstrumentSetup() const;

    QTemporaryDir tempDir;
    std::filesystem::path storeFolder;
    // The program's folder; the store's folder unless a test says otherwise.
    std::filesystem::path programFolder;
    std::filesystem::path configFile;
    ScriptedDialogs dialogs;
    RecordingPlotter plotter;
    TimeOfDay pcClock{12, 0, 0};
    // The window's steady clock; it moves only when a test moves it.
    std::chrono::steady_clock::time_point steadyClock{};
    int quitCount = 0;

    std::unique_ptr<hexorsim::Simulator> sim;
    std::unique_ptr<TZEL_Trip> trip;
    std::unique_ptr<ObservedTrip> observed;
    std::unique_ptr<ScriptedSearch> search;
    std::unique_ptr<TFrmMain> window;
};

SetupRecord ToRecord(const std::array<int, 32>& values);
std::array<int, 32> WithRegisters(std::array<int, 32> setup,
                                  std::initializer_list<std::pair<int, int>> changes);

}  // namespace diag::test
