// The fleet reference in the window: File > Fleet reference... keeps a
// set-up file in DiagIniFile.ini; a reading neither asks nor resets the
// checks whose registers hold the file's values, the Setup table says so,
// and Communicate > Apply fleet reference writes only what differs and
// records it, or records the instrument as verified.

#include "window_fixture.h"

#include "core/fleet_reference.h"
#include "core/history.h"
#include "core/setup_file.h"
#include "frm_setup_table.h"

#include <QStatusBar>

#include <fstream>

namespace diag::test {
namespace {

ConnectionState Connected()
{
    ConnectionState s;
    s.number = 1;
    s.connected = true;
    s.port = 1;
    s.device = "/dev/ttyUSB0";
    s.identification = "3.0b,Hexor";
    return s;
}

// The fleet's choice: miles, a time calibration of 130 and a 2:nd basic
// setup of its own.
const std::array<int, 32> kFleet = WithRegisters(hexorsim::FactorySetup(), {{11, 130}, {12, 1}, {13, 1}});

const std::string kVehiclePrompt = "Input: The vehicle Hexor sits in (registration, VIN or fleet number):";

class FleetReferenceTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        reference = storeFolder / "van.s_u";
        WriteSetupFile(reference, "Fleet vans", ToRecord(kFleet));
    }
    // The reference kept in the configuration before the window starts.
    void KeepReference()
    {
        ConfigFile config(configFile);
        WriteFleetReference(config, reference.string());
    }
    // With a reference kept, the reading first asks for the vehicle:
    // `vehicle` answers, Esc without one.
    void StartUpConnected(const std::array<int, 32>& setup, std::optional<QString> vehicle = std::nullopt)
    {
        StartInstrument(setup);
        CreateWindow();
        search->state = Connected();
        if (window->FleetReference()) dialogs.inputs = {vehicle};
        window->TmrStartTimer();
        ASSERT_TRUE(window->TripSetupRead());
        sim->clearReceived();
    }
    std::vector<HistoryEntry> Entries() const
    {
        std::error_code error;
        if (!std::filesystem::exists(storeFolder / kHistoryFileName, error)) return {};
        return History::Open(storeFolder, History::Mode::kRead).List({});
    }
    std::vector<std::string> FailedChecks(int address)
    {
        Trigger("MnuSetupTable");
        auto* table = window->findChild<TFrmSetupTable*>(QStringLiteral("FrmSetupTable"));
        EXPECT_NE(table, nullptr);
        if (table == nullptr) return {};
        return table->Table().rows[static_cast<std::size_t>(address)].failedChecks;
    }

    std::filesystem::path reference;
};

// The instrument holds the fleet's values and a serial port of its own:
// only the serial port is asked about, and nothing of the fleet's is reset.
TEST_F(FleetReferenceTest, AReadingAsksOnlyAboutChecksThatDifferFromTheReference)
{
    KeepReference();
    dialogs.confirms = {false};
    StartUpConnected(WithRegisters(kFleet, {{10, 71}}));
    EXPECT_EQ(dialogs.Log(), (std::vector<std::string>{kVehiclePrompt, "Confirm: Serial port configuration: not as in the fleet reference van.s_u. Set to configuration 70?"}));
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(Find("LblFleetReference")->text(), "Fleet reference: van.s_u");
    EXPECT_TRUE(Shown("LblFleetReference"));

    EXPECT_EQ(FailedChecks(11), std::vector<std::string>{"Time calibration not default: as in van.s_u"});
    EXPECT_EQ(FailedChecks(12), std::vector<std::string>{"Units not default: as in van.s_u"});
    EXPECT_EQ(FailedChecks(13), std::vector<std::string>{"Basic setup not default: as in van.s_u"});
    EXPECT_EQ(FailedChecks(10), std::vector<std::string>{"Serial port not default"});
}

// A check whose registers differ from the reference asks whether to set the
// fleet's value, named; Yes writes that value, not the factory's, also where
// the instrument holds the factory's.
struct FleetQuestionCase {
    const char* name;
    std::vector<std::pair<int, int>> instrument;  // registers apart from the fleet's
    bool answer;
    std::string question;
    int register11After;
    bool clockWarning;  // LblChangeClockCal after the reading
};

void PrintTo(const FleetQuestionCase& c, std::ostream* os) { *os << c.name; }

const FleetQuestionCase kFleetQuestions[] = {
    {"OtherTimeDeclined", {{11, 120}}, false, "Confirm: Time calibration: not as in the fleet reference van.s_u. Set to 130 (s/24 hrs)?", 120, true},
    {"OtherTimeAccepted", {{11, 120}}, true, "Confirm: Time calibration: not as in the fleet reference van.s_u. Set to 130 (s/24 hrs)?", 130, true},
    {"FactoryTimeAccepted", {{11, 0}}, true, "Confirm: Time calibration: not as in the fleet reference van.s_u. Set to 130 (s/24 hrs)?", 130, true},
};

class FleetQuestionTest : public FleetReferenceTest, public ::testing::WithParamInterface<FleetQuestionCase> {};

TEST_P(FleetQuestionTest, ACheckThatDiffersOffersTheFleetsValue)
{
    const FleetQuestionCase& c = GetParam();
    KeepReference();
    dialogs.confirms = {c.answer};
    std::array<int, 32> setup = kFleet;
    for (const auto& [n, v] : c.instrument) setup[static_cast<std::size_t>(n)] = v;
    StartUpConnected(setup);
    std::vector<std::string> log{kVehiclePrompt, c.question};
    if (c.answer) log.push_back("Message: Time calibration has been set as in van.s_u");
    EXPECT_EQ(dialogs.Log(), log);
    EXPECT_EQ(sim->parameter(11), c.register11After);
    EXPECT_EQ(window->MemorySetup()[11], c.register11After);
    EXPECT_EQ(Shown("LblChangeClockCal"), c.clockWarning);
    EXPECT_EQ(Caption("LblCalTime"), QStringLiteral("Time calibration constant:   %1 (s/24 hrs)").arg(c.register11After));
    if (c.answer) {
        const std::vector<HistoryEntry> entries = Entries();
        ASSERT_EQ(entries.size(), 1U);
        EXPECT_EQ(entries[0].request, "Set as in fleet reference: Time calibration");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FleetQuestionTest, ::testing::ValuesIn(kFleetQuestions),
                         [](const auto& info) { return std::string(info.param.name); });

// A new instrument's reading asks for the vehicle before any question, so
// that the entries the questions make name it; Esc reads on without one.
TEST_F(FleetReferenceTest, ANewInstrumentIsNamedBeforeAnyQuestion)
{
    KeepReference();
    dialogs.confirms = {true};
    StartUpConnected(WithRegisters(kFleet, {{11, 120}}), QStringLiteral("HX-123"));
    ASSERT_GE(dialogs.Log().size(), 2U);
    EXPECT_EQ(dialogs.Log()[0], kVehiclePrompt);
    EXPECT_EQ(window->Vehicle(), "HX-123");
    const std::vector<HistoryEntry> entries = Entries();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].vehicle, "HX-123");

    // Read again, the same instrument is not asked about anew.
    dialogs.shown.clear();
    Trigger("ReadSetupFromHexor");
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{});

    // Without a reference nothing is asked.
    window->NoFleetReferenceClick();
    window.reset();
    dialogs.shown.clear();
    dialogs.confirms = {false, false};
    StartUpConnected(kFleet);
    EXPECT_TRUE(dialogs.Texts("Input").empty());
}

// After Apply, the main window shows what the instrument now holds, with
// its warnings, as the Setup table does: memory took what was written.
TEST_F(FleetReferenceTest, AfterApplyTheWindowShowsWhatTheInstrumentHolds)
{
    const std::filesystem::path factory = storeFolder / "factory.s_u";
    WriteSetupFile(factory, "Factory", ToRecord(hexorsim::FactorySetup()));
    struct Case {
        std::filesystem::path reference;
        std::array<int, 32> instrument;
        const char* calTime;
        const char* distUnit;
        bool clockWarning;
        bool unitsWarning;
    };
    const Case cases[] = {
        {reference, hexorsim::FactorySetup(), "Time calibration constant:   130 (s/24 hrs)", "Unit for distance:  Miles", true, true},
        {factory, kFleet, "Time calibration constant:   0 (s/24 hrs)", "Unit for distance:  Meter", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference.filename().string());
        window.reset();
        {
            ConfigFile config(configFile);
            WriteFleetReference(config, c.reference.string());
        }
        dialogs.confirms = {false, false};  // time and units, asked and declined
        StartUpConnected(c.instrument);
        dialogs.shown.clear();
        Trigger("MnuApplyFleetReference");
        const SetupRecord reference = ReadSetupFile(c.reference).registers;
        EXPECT_EQ(InstrumentSetup(), reference);
        EXPECT_EQ(window->MemorySetup(), reference);
        EXPECT_EQ(window->TripSetup(), reference);
        EXPECT_EQ(Caption("LblCalTime"), c.calTime);
        EXPECT_EQ(Caption("LblDistUnit"), c.distUnit);
        EXPECT_EQ(Shown("LblChangeClockCal"), c.clockWarning);
        EXPECT_EQ(Shown("LblChangeUnits"), c.unitsWarning);
        Trigger("MnuSetupTable");
        auto* table = window->findChild<TFrmSetupTable*>(QStringLiteral("FrmSetupTable"));
        ASSERT_NE(table, nullptr);
        for (const auto& row : table->Table().rows) EXPECT_EQ(std::optional(row.memory), row.instrument) << row.address;
        // A complete send now writes nothing back.
        sim->clearReceived();
        Trigger("MnuCompleteSetup");
        EXPECT_TRUE(Writes().empty());
    }
}

TEST_F(FleetReferenceTest, TheReferenceIsKeptInTheConfigurationAndNoneClearsIt)
{
    StartUpConnected(hexorsim::FactorySetup());
    EXPECT_FALSE(Shown("LblFleetReference"));

    // A file that does not read is refused, and nothing is kept.
    const std::filesystem::path broken = storeFolder / "broken.s_u";
    std::ofstream(broken) << "xy";
    dialogs.files = {QString::fromStdString(broken.string())};
    window->FleetReferenceClick();
    ASSERT_EQ(dialogs.Texts("Error").size(), 1U);
    EXPECT_TRUE(dialogs.Texts("Error")[0].startsWith("The fleet reference was not changed"));
    EXPECT_EQ(ReadFleetReference(ConfigFile(configFile)), "");
    EXPECT_FALSE(window->FleetReference().has_value());

    dialogs.files = {QString::fromStdString(reference.string())};
    window->FleetReferenceClick();
    EXPECT_EQ(ConfigFile(configFile).ReadString("Fleet", "Reference", ""), reference.string());
    EXPECT_EQ(window->FleetReference(), ToRecord(kFleet));
    EXPECT_TRUE(Shown("LblFleetReference"));

    // A window started anew takes it from the configuration.
    window.reset();
    CreateWindow();
    EXPECT_EQ(window->FleetReference(), ToRecord(kFleet));
    EXPECT_EQ(Find("LblFleetReference")->text(), "Fleet reference: van.s_u");

    window->NoFleetReferenceClick();
    EXPECT_EQ(ReadFleetReference(ConfigFile(configFile)), "");
    EXPECT_FALSE(window->FleetReference().has_value());
    EXPECT_FALSE(Shown("LblFleetReference"));
}

// Without a reference, an instrument as the fleet set it is offered the
// resets as designed.
TEST_F(FleetReferenceTest, WithoutAReferenceEveryQuestionIsAsked)
{
    dialogs.confirms = {false, false};
    StartUpConnected(kFleet);
    EXPECT_EQ(dialogs.Log(), (std::vector<std::string>{"Message: 1:st basic setup has been changed",
                                                       "Message: 2:nd basic setup has been changed",
                                                       "Confirm: Time calibration not default. Set to default?",
                                                       "Confirm: Measuring units not default. Set to default?"}));
}

TEST_F(FleetReferenceTest, ApplyWritesOnlyWhatDiffersAndRecordsIt)
{
    KeepReference();
    dialogs.confirms = {false};
    StartUpConnected(WithRegisters(hexorsim::FactorySetup(), {{11, 130}}));
    ASSERT_EQ(dialogs.Log(), (std::vector<std::string>{kVehiclePrompt, "Confirm: Measuring units: not as in the fleet reference van.s_u. Set to Miles and km/h?"}));
    dialogs.shown.clear();
    Trigger("MnuApplyFleetReference");
    EXPECT_EQ(Writes(), (std::vector<std::string>{"M1SE12001", "M1SE13001"}));
    EXPECT_EQ(InstrumentSetup(), ToRecord(kFleet));
    EXPECT_EQ(dialogs.Texts("Message"), std::vector<QString>{"Hexor has been set as in van.s_u"});
    const std::vector<HistoryEntry> entries = Entries();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].request, "Apply fleet reference");
    EXPECT_EQ(entries[0].outcome, Outcome::kSet);
    EXPECT_EQ(entries[0].before, ToRecord(WithRegisters(hexorsim::FactorySetup(), {{11, 130}})));
    EXPECT_EQ(entries[0].after, ToRecord(kFleet));
}

TEST_F(FleetReferenceTest, ApplyWithNothingToWriteRecordsAVerifiedEntry)
{
    KeepReference();
    StartUpConnected(kFleet);
    ASSERT_EQ(dialogs.Log(), std::vector<std::string>{kVehiclePrompt});
    dialogs.shown.clear();
    Trigger("MnuApplyFleetReference");
    EXPECT_TRUE(Writes().empty());
    const std::vector<HistoryEntry> entries = Entries();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].request, "Apply fleet reference");
    EXPECT_EQ(entries[0].outcome, Outcome::kVerified);
    EXPECT_EQ(entries[0].before, ToRecord(kFleet));
    EXPECT_EQ(entries[0].after, ToRecord(kFleet));
    ASSERT_EQ(dialogs.Texts("Message").size(), 1U);
    EXPECT_TRUE(dialogs.Texts("Message")[0].contains("Recorded as verified in entry"));
}

// Without a reference, or without a reading, nothing is written or recorded.
TEST_F(FleetReferenceTest, ApplyNeedsAReferenceAndAReading)
{
    StartUpConnected(hexorsim::FactorySetup());
    Trigger("MnuApplyFleetReference");
    EXPECT_EQ(dialogs.Texts("Message"),
              std::vector<QString>{"Choose a fleet reference first: File > Fleet reference..."});
    dialogs.files = {QString::fromStdString(reference.string())};
    window->FleetReferenceClick();
    search->state = ConnectionState{};
    Trigger("MnuApplyFleetReference");
    EXPECT_TRUE(Writes().empty());
    EXPECT_TRUE(Entries().empty());
}

// A reference file damaged after it was chosen: the status bar says so, the
// reading asks as without a reference, and Apply writes nothing.
TEST_F(FleetReferenceTest, ADamagedReferenceIsNamedAndNeitherSkipsQuestionsNorWrites)
{
    KeepReference();
    std::ofstream(reference, std::ios::binary | std::ios::trunc) << "xy";
    dialogs.confirms = {false};
    StartUpConnected(WithRegisters(hexorsim::FactorySetup(), {{11, 130}}));
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"Confirm: Time calibration not default. Set to default?"});
    EXPECT_EQ(Find("LblFleetReference")->text(), "Fleet reference: van.s_u cannot be read");
    EXPECT_FALSE(window->FleetReference().has_value());

    dialogs.shown.clear();
    Trigger("MnuApplyFleetReference");
    ASSERT_EQ(dialogs.Texts("Error").size(), 1U);
    EXPECT_TRUE(dialogs.Texts("Error")[0].startsWith("Nothing was written: the fleet reference cannot be read"));
    EXPECT_TRUE(Writes().empty());
    EXPECT_TRUE(Entries().empty());
}

}  // namespace
}  // namespace diag::test
