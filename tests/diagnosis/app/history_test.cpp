// The workshop's record in the window: every write leaves an entry with the
// setup before and after; a history that cannot be written stops the write
// unless the user lets it go without a record; the vehicle; View > History.

#include "window_fixture.h"

#include "core/history.h"
#include "history_window.h"

#include <sqlite3.h>

#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>

namespace diag::test {
namespace {

// A connected state whose number tells one finding of the instrument from the next: tests go from
// Connected(1) to Connected(2) to have the same device found anew. Port, device and identification
// are fixed, and the entries are later checked against them.
ConnectionState Connected(std::uint64_t number)
{
    ConnectionState s;
    s.number = number;
    s.connected = true;
    s.port = 1;
    s.device = "/dev/ttyUSB0";
    s.identification = "3.0b,Hexor";
    return s;
}

// Reads the whole file in binary, so two readings can be compared byte for byte. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tests act on the window through the fixture and then judge by two things: the commands the
// simulator received, and the history file read back from the store folder. The replies to dialogs
// are queued before the step that asks.
class HistoryTest : public WindowTest {
protected:
    // Brings the window to the point where the instrument's setup has been read and no dialog has
    // come up. The ASSERTs end this helper, not the calling test, because a fatal failure in a
    // void function returns from that function alone.
    void StartUpConnected(const std::array<int, 32>& setup = hexorsim::FactorySetup())
    {
        StartInstrument(setup);
        CreateWindow();
        // Has to be set before the start timer runs, since that run looks for the instrument and
        // reads its setup.
        search->state = Connected(1);
        window->TmrStartTimer();
        ASSERT_TRUE(window->TripSetupRead());
        ASSERT_TRUE(dialogs.shown.empty());
        // Drops the traffic of the start-up, so that Writes() later shows what the test itself
        // caused.
        sim->clearReceived();
    }
    // Opens the history anew on each call, so the result is what was stored and not what the
    // window holds. The newest entry comes first: after two sends, entry 0 is the second. No file
    // yet means no entries.
    std::vector<HistoryEntry> Entries() const
    {
        std::error_code error;
        if (!std::filesystem::exists(storeFolder / kHistoryFileName, error)) return {};
        return History::Open(storeFolder, History::Mode::kRead).List({});
    }
    std::filesystem::path HistoryFile() const { return storeFolder / kHistoryFileName; }
};

TEST_F(HistoryTest, ASendMakesOneEntryWithBeforeAndAfter)
{
    StartUpConnected();
    window->LblDistUnitClick();  // memory: Meter -> Miles
    dialogs.shown.clear();
    Trigger("MnuUnits");
    // One register differs, so one command goes out: it ends in 12001, register 12 with value 001,
    // which is the after[12] = 1 expected below.
    ASSERT_EQ(Writes(), std::vector<std::string>{"M1SE12001"});

    const std::vector<HistoryEntry> entries = Entries();
    ASSERT_EQ(entries.size(), 1U);
    const HistoryEntry& e = entries[0];
    EXPECT_EQ(e.tool, "Diagnosis");
    EXPECT_EQ(e.request, "Send selective setup from memory to Hexor > Units for distance and speed");
    // Made from port 1 of the connection state.
    EXPECT_EQ(e.port, "COM1");
    EXPECT_EQ(e.device, "/dev/ttyUSB0");
    EXPECT_EQ(e.identification, "3.0b,Hexor");
    EXPECT_EQ(e.before, FactoryDefaults());
    // The expected "after" is the setup before with the one written register replaced: 12 goes
    // from 0 to 1 and the other 31 stay.
    SetupRecord after = FactoryDefaults();
    after[12] = 1;
    EXPECT_EQ(e.after, after);
    EXPECT_EQ(e.outcome, Outcome::kSet);

    // A send that has nothing to write writes no entry either.
    Trigger("MnuUnits");
    // Memory and instrument agree after the first send, so the count stays at 1.
    EXPECT_EQ(Entries().size(), 1U);

    // The factory defaults: before is what the last send left.
    Trigger("MnuSetallDefaultFactorySettings");
    const std::vector<HistoryEntry> two = Entries();
    ASSERT_EQ(two.size(), 2U);
    EXPECT_EQ(two[0].request, "Send all default factory settings to Hexor");
    EXPECT_EQ(two[0].before, after);
    EXPECT_EQ(two[0].after, FactoryDefaults());
}

// Found anew while memory holds changes: what the program read belongs to
// the earlier connection, so the entry does not claim it.
TEST_F(HistoryTest, ASendAfterTheInstrumentWasFoundAnewHasNoBefore)
{
    StartUpConnected();
    window->LblDistUnitClick();
    search->state = Connected(2);
    window->ConnectionTimerTick();
    // Makes sure the test has reached the case it is about: the reading of connection 1 no longer
    // counts for connection 2, so there is nothing to compare memory with and all registers are
    // due.
    ASSERT_TRUE(window->SendingEveryRegister());
    Trigger("MnuUnits");
    const std::vector<HistoryEntry> entries = Entries();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_FALSE(entries[0].before.has_value());
    // Without a "before" there is no full setup to apply the writes to, so "after" is missing too,
    // although the send itself succeeded.
    EXPECT_FALSE(entries[0].after.has_value());
    EXPECT_EQ(entries[0].outcome, Outcome::kSet);
}

TEST_F(HistoryTest, AFailedWriteAndLostContactShowInTheOutcome)
{
    StartUpConnected();
    window->LblDistUnitClick();
    // Answers Send with "False" as a refused write would be; nullopt leaves other calls to their
    // usual answer.
    observed->answer = [](const TripCall& call) -> std::optional<std::string> {
        if (call.method == "Send") return "False";
        return std::nullopt;
    };
    Trigger("MnuUnits");
    std::vector<HistoryEntry> entries = Entries();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].outcome, Outcome::kFailed);
    EXPECT_EQ(entries[0].failedRegisters, std::vector<int>{12});
    EXPECT_EQ(entries[0].after, FactoryDefaults());  // the instrument kept its value

    // The instrument goes away during the send.
    observed->before = [&](const TripCall& call) {
        // Contact is dropped as the Send is made. The "False" answer from above is still in force,
        // so this also shows that lost contact takes precedence over a failed register in the
        // outcome.
        if (call.method == "Send") search->state->connected = false;
    };
    Trigger("MnuUnits");
    entries = Entries();
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].outcome, Outcome::kContactLost);
    EXPECT_EQ(OutcomeText(entries[0]), "contact lost");
}

TEST_F(HistoryTest, AResetOfTheChecksIsRecorded)
{
    // Register 12 at 6 is no unit code: the units check offers its reset.
    StartInstrument(WithRegisters(hexorsim::FactorySetup(), {{12, 6}}));
    CreateWindow();
    search->state = Connected(1);
    // The question comes up during the start timer, so the Yes must be queued before it.
    dialogs.confirms = {true};
    window->TmrStartTimer();
    const std::vector<HistoryEntry> entries = Entries();
    ASSERT_EQ(entries.size(), 1U) << dialogs.Log().size();
    // rfind with position 0 tests for a prefix; the text after it is left open and printed on
    // failure.
    EXPECT_EQ(entries[0].request.rfind("Reset to default values: ", 0), 0U) << entries[0].request;
    EXPECT_EQ((*entries[0].before)[12], 6);
    EXPECT_EQ((*entries[0].after)[12], 0);
    EXPECT_EQ(entries[0].outcome, Outcome::kSet);
}

TEST_F(HistoryTest, SetTimeRecordsTheInstrumentsTimeAndThePcTimeSet)
{
    StartUpConnected();
    // 9:05:07, which is recorded as "090507": two digits for each part, without separators. The
    // instrument's own time keeps the form in which it was read, with dots.
    pcClock = {9, 5, 7};
    Trigger("SetTime");
    const std::vector<HistoryEntry> entries = Entries();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].request, "Set time");
    EXPECT_EQ(entries[0].instrumentTime, "12.00.00");
    EXPECT_EQ(entries[0].timeSet, "090507");
    EXPECT_EQ(entries[0].before, FactoryDefaults());
    EXPECT_EQ(entries[0].outcome, Outcome::kSet);
}

TEST_F(HistoryTest, TheBlindWritesOfTheYesPathHaveNoBeforeOrAfter)
{
    NoInstrument();
    CreateWindow();
    // Yes to the question asked when no instrument answers, which lets the writes go out blind.
    // With nothing read there is no setup to record on either side, and registers 7, 8 and 9 are
    // listed as failed.
    dialogs.confirms = {true};
    window->TmrStartTimer();
    const std::vector<HistoryEntry> entries = Entries();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_FALSE(entries[0].before.has_value());
    EXPECT_FALSE(entries[0].after.has_value());
    // Which failure it is stays open here; what matters is that blind writes are not recorded as
    // set.
    EXPECT_NE(entries[0].outcome, Outcome::kSet);
    EXPECT_EQ(entries[0].failedRegisters, (std::vector<int>{7, 8, 9}));
}

// The window closes during a write: the command ends there, and so does
// its entry.
TEST_F(HistoryTest, ACommandEndedDuringAWriteIsInterrupted)
{
    StartUpConnected();
    window->LblDistUnitClick();
    observed->before = [&](const TripCall& call) {
        // Closes the window from inside the running command. The check of quitCount keeps later
        // Sends from closing it again.
        if (call.method == "Send" && quitCount == 0) window->close();
    };
    Trigger("MnuUnits");
    const std::vector<HistoryEntry> entries = Entries();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].outcome, Outcome::kInterrupted);
}

// Another program holds the history's lock from the first write on: the
// entry cannot be completed, which is said, and it stays unfinished.
TEST_F(HistoryTest, AnEntryThatCannotBeCompletedIsReportedAndStaysUnfinished)
{
    StartUpConnected();
    window->LblDistUnitClick();
    dialogs.shown.clear();
    sqlite3* holder = nullptr;
    // The lock is taken at the first Send, when the entry has already been begun. Taken earlier,
    // it would stop the entry from being made at all and lead to the question about sending
    // without a record instead.
    observed->before = [&](const TripCall& call) {
        if (call.method != "Send" || holder != nullptr) return;
        sqlite3_open(HistoryFile().c_str(), &holder);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first change,
        // and other connections cannot write until it is released.
        sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    };
    Trigger("MnuUnits");
    // Frees the lock before the history is read back below; the rollback leaves no change of its
    // own in the file.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(Writes(), std::vector<std::string>{"M1SE12001"});
    ASSERT_EQ(dialogs.Texts("Error").size(), 1U) << dialogs.Log().size();
    EXPECT_TRUE(dialogs.Texts("Error")[0].contains("stays unfinished"));
    const std::vector<HistoryEntry> entries = Entries();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].outcome, Outcome::kUnfinished);
    // The send still reports its own outcome.
    EXPECT_EQ(dialogs.Texts("Message"), std::vector<QString>{"Units for distance/speed has been set"});
}

// While alive, this thread reaches files as an ordinary user would, even
// when the tests run as the superuser.
class OrdinaryFileAccess {
public:
    // The superuser passes over permission bits, so a read-only folder would not stop a write. On
    // Linux, moving the file system user ID away from 0 takes that privilege from this thread's
    // file access, while the process keeps its real and effective IDs. For an ordinary user
    // nothing needs changing.
    OrdinaryFileAccess()
    {
        if (geteuid() != 0) return;
        setfsgid(65534);
        setfsuid(65534);
        active_ = true;
    }
    // Must run on the thread that made the object, since these IDs belong to a single thread.
    ~OrdinaryFileAccess()
    {
        if (!active_) return;
        setfsuid(0);
        setfsgid(0);
    }
    // A copy would put the superuser's access back as soon as it was destroyed, while the first
    // object was still in use.
    OrdinaryFileAccess(const OrdinaryFileAccess&) = delete;
    OrdinaryFileAccess& operator=(const OrdinaryFileAccess&) = delete;

private:
    bool active_ = false;
};

struct Unwritable {
    // Becomes part of the test's name, so it may hold letters and digits but no spaces.
    const char* name;
    const char* why;  // in the warning
    // Makes the history unwritable; returns what undoes it.
    std::function<std::function<void()>(const std::filesystem::path& folder)> make;
};

class UnwritableHistoryTest : public HistoryTest, public ::testing::WithParamInterface<Unwritable> {};

// Runs the same send twice against a history that cannot be written, first answering No and then
// Yes. The file must come out of both with the same bytes.
TEST_P(UnwritableHistoryTest, NothingIsWrittenAndTheFileIsLeftAsItWas)
{
    StartUpConnected();
    window->LblDistUnitClick();
    dialogs.shown.clear();
    // Comes after the start-up, so that the window starts with a usable folder and meets the
    // obstacle at the send.
    const std::function<void()> undo = GetParam().make(storeFolder);
    // Read after the history was made unwritable: the damaged or empty file is what has to be
    // preserved.
    const std::string before = ReadBytes(HistoryFile());
    dialogs.confirms = {false};  // "Send without a record?" No
    Trigger("MnuUnits");
    EXPECT_TRUE(Writes().empty());
    // The simulator still has Meter, so nothing reached the instrument by another way.
    EXPECT_EQ(sim->parameter(12), 0);
    ASSERT_EQ(dialogs.Texts("Warning").size(), 1U);
    const QString warning = dialogs.Texts("Warning")[0];
    EXPECT_TRUE(warning.endsWith("Send without a record?")) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QString::fromLatin1(GetParam().why))) << warning.toStdString();
    EXPECT_EQ(ReadBytes(HistoryFile()), before);
    EXPECT_EQ(window->TripSetup(), FactoryDefaults());
    // The refused command must also take down its wait notice, or the window would look busy.
    EXPECT_FALSE(Shown("LblWait"));

    // Yes: the send goes without a record.
    dialogs.confirms = {true};
    Trigger("MnuUnits");
    EXPECT_EQ(Writes(), std::vector<std::string>{"M1SE12001"});
    EXPECT_EQ(ReadBytes(HistoryFile()), before);
    undo();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableHistoryTest,
    ::testing::Values(
        Unwritable{"CorruptFile", "damaged",
                   [](const std::filesystem::path& folder) -> std::function<void()> {
                       // 4096 bytes of 'x' lack the header that a SQLite database begins with, so
                       // the file is refused as not being a database.
                       std::ofstream(folder / kHistoryFileName, std::ios::binary) << std::string(4096, 'x');
                       return [] {};
                   }},
        Unwritable{"ReadOnlyFolder", "read-only",
                   [](const std::filesystem::path& folder) -> std::function<void()> {
                       namespace fs = std::filesystem;
                       std::ofstream(folder / kHistoryFileName, std::ios::binary);  // an empty history
                       // The ordinary user must be able to pass through the parent folder to reach
                       // this one; execute permission is enough for that.
                       fs::permissions(folder.parent_path(), fs::perms::others_exec, fs::perm_options::add);
                       // Replaces the permissions with read and enter, no writing. SQLite creates
                       // its journal beside the database, so this blocks a write even where the
                       // file's own bits would allow it.
                       fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                                   fs::perms::others_read | fs::perms::others_exec);
                       // Starts last, because the ordinary user may not change the permissions of
                       // a folder owned by the superuser. It is held by a shared_ptr since
                       // std::function needs a copyable lambda and the object cannot be copied.
                       auto access = std::make_shared<OrdinaryFileAccess>();
                       return [access, folder]() mutable {
                           // The reverse order of the setup: first the superuser's access comes
                           // back, then the folder's permissions can be changed.
                           access.reset();
                           fs::permissions(folder, fs::perms::owner_all);
                       };
                   }}),
    [](const ::testing::TestParamInfo<Unwritable>& info) { return info.param.name; });

TEST_F(HistoryTest, TheVehicleGoesIntoEachEntryAndIsForgottenForAnotherInstrument)
{
    StartUpConnected();
    // The blanks around the name are trimmed, and the ones inside it stay: "Van 12".
    dialogs.inputs = {QStringLiteral("  Van 12  ")};
    window->VehicleClick();
    ASSERT_EQ(dialogs.inputRequests.size(), 1U);
    EXPECT_EQ(dialogs.inputRequests[0].maxLength, 64);
    EXPECT_EQ(window->Vehicle(), "Van 12");
    const auto* label = Find("LblVehicle");
    EXPECT_EQ(label->text(), "Vehicle: Van 12");
    EXPECT_FALSE(label->isHidden());

    window->LblDistUnitClick();
    Trigger("MnuUnits");
    ASSERT_EQ(Entries().size(), 1U);
    EXPECT_EQ(Entries()[0].vehicle, "Van 12");

    // Kept while the same instrument stays; forgotten when one is found anew.
    window->ConnectionTimerTick();
    EXPECT_EQ(window->Vehicle(), "Van 12");
    search->state = Connected(2);
    dialogs.confirms = {false};  // the reading of the instrument found: keep its units
    window->ConnectionTimerTick();
    EXPECT_EQ(window->Vehicle(), "");
    EXPECT_TRUE(label->isHidden());
}

// Control and bidirectional characters are refused, naming the character;
// the vehicle named before stays.
TEST_F(HistoryTest, AVehicleNameWithAControlCharacterIsRefused)
{
    StartUpConnected();
    dialogs.inputs = {QStringLiteral("Van 12")};
    window->VehicleClick();
    const struct {
        QString typed;
        const char* said;
    } cases[] = {{QStringLiteral("Van\n12"), "U+000A"},
                 {QStringLiteral("Van\t12"), "U+0009"},
                 {QStringLiteral("Van \x1b[2J"), "U+001B"},
                 {QString::fromUtf8("gnp.exe\u202e VAN"), "U+202E"},
                 {QString::fromUtf8("VAN\u2066"), "U+2066"}};
    for (const auto& c : cases) {
        dialogs.inputs = {c.typed};
        window->VehicleClick();
        ASSERT_FALSE(dialogs.Texts("Error").empty()) << c.said;
        // The errors pile up over the loop, so the last one is looked at. Each case names another
        // code point, so a message left from the case before cannot pass for this one.
        EXPECT_TRUE(dialogs.Texts("Error").back().contains(QLatin1String(c.said))) << dialogs.Texts("Error").back().toStdString();
        EXPECT_EQ(window->Vehicle(), "Van 12") << c.said;
    }
}

// The fleet is named with the vehicle, goes into each entry beside it, is
// shown with it and forgotten with it; a fleet's name takes the vehicle's
// rules, and needs a vehicle.
TEST_F(HistoryTest, TheFleetGoesWithTheVehicle)
{
    StartUpConnected();
    dialogs.inputs = {QStringLiteral("Van 12")};
    dialogs.fleets = {QStringLiteral("  North Fleet ")};
    window->VehicleClick();
    ASSERT_EQ(dialogs.vehicleRequests.size(), 1U);
    EXPECT_EQ(dialogs.vehicleRequests[0].maxLength, 64);
    EXPECT_EQ(window->Fleet(), "North Fleet");
    EXPECT_EQ(Find("LblVehicle")->text(), "Vehicle: Van 12 (fleet North Fleet)");
    window->LblDistUnitClick();
    Trigger("MnuUnits");
    ASSERT_EQ(Entries().size(), 1U);
    EXPECT_EQ(Entries()[0].fleet, "North Fleet");

    // Offered again as it is; refused names leave both as they were.
    const struct {
        QString vehicle;
        QString fleet;
        const char* said;
    } refused[] = {{QStringLiteral("Van 12"), QStringLiteral("North\nFleet"), "U+000A"},
                   {QStringLiteral("Van 12"), QString::fromUtf8("North\u202eFleet"), "U+202E"},
                   {QString(), QStringLiteral("North Fleet"), "name the vehicle too"}};
    for (const auto& c : refused) {
        dialogs.inputs = {c.vehicle};
        dialogs.fleets = {c.fleet};
        window->VehicleClick();
        EXPECT_EQ(dialogs.vehicleRequests.back().initial.fleet, "North Fleet");
        ASSERT_FALSE(dialogs.Texts("Error").empty()) << c.said;
        EXPECT_TRUE(dialogs.Texts("Error").back().contains(QLatin1String(c.said))) << dialogs.Texts("Error").back().toStdString();
        EXPECT_EQ(window->Vehicle(), "Van 12");
        EXPECT_EQ(window->Fleet(), "North Fleet");
    }

    // The History window shows the fleet in its last column.
    window->findChild<QAction*>(QStringLiteral("MnuHistory"))->trigger();
    auto* grid = window->findChild<THistoryWindow*>(QStringLiteral("FrmHistory"))->findChild<QTableWidget*>(QStringLiteral("GridEntries"));
    ASSERT_EQ(grid->columnCount(), 6);
    EXPECT_EQ(grid->horizontalHeaderItem(5)->text(), "Fleet");
    EXPECT_EQ(grid->item(0, 5)->text(), "North Fleet");

    // Another instrument found: vehicle and fleet are forgotten together.
    search->state = Connected(2);
    dialogs.confirms = {false};
    window->ConnectionTimerTick();
    EXPECT_EQ(window->Fleet(), "");
    dialogs.inputs = {QStringLiteral("Bus 3")};
    window->VehicleClick();
    EXPECT_EQ(Find("LblVehicle")->text(), "Vehicle: Bus 3");
}

TEST_F(HistoryTest, AVehicleNamedWithoutContactBelongsToTheNextInstrumentFound)
{
    StartInstrument();
    CreateWindow();
    // A default state is not connected, so the name is given while there is no instrument it could
    // belong to.
    search->state = ConnectionState{};
    dialogs.inputs = {QStringLiteral("Bus 3")};
    window->VehicleClick();
    search->state = Connected(1);
    window->TmrStartTimer();
    ASSERT_TRUE(window->TripSetupRead());
    // Finding the first instrument does not clear the name, unlike the change from connection 1 to
    // 2, where another instrument may be attached.
    EXPECT_EQ(window->Vehicle(), "Bus 3");
}

// Makes two entries, Van 12 with the units changed to Miles and Bus 3 with the defaults restored,
// then checks the list, the filter, the details and the loading against them.
TEST_F(HistoryTest, TheHistoryWindowListsFiltersAndLoadsIntoMemory)
{
    StartUpConnected();
    dialogs.inputs = {QStringLiteral("Van 12")};
    window->VehicleClick();
    window->LblDistUnitClick();
    Trigger("MnuUnits");
    dialogs.inputs = {QStringLiteral("Bus 3")};
    window->VehicleClick();
    Trigger("MnuSetallDefaultFactorySettings");

    window->findChild<QAction*>(QStringLiteral("MnuHistory"))->trigger();
    auto* history = window->findChild<THistoryWindow*>(QStringLiteral("FrmHistory"));
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(history->isVisible());
    auto* grid = history->findChild<QTableWidget*>(QStringLiteral("GridEntries"));
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Entry");
    // Newest on top: row 0 is entry 2, the factory defaults for Bus 3.
    EXPECT_EQ(grid->item(0, 0)->text(), "2");
    EXPECT_EQ(grid->item(1, 0)->text(), "1");
    EXPECT_EQ(grid->item(0, 2)->text(), "Bus 3");
    EXPECT_EQ(grid->item(0, 3)->text(), "Send all default factory settings to Hexor");
    EXPECT_EQ(grid->item(0, 4)->text(), "set");

    // The filter takes the whole name, in any case; '*' for any text.
    auto* filter = history->findChild<QLineEdit*>(QStringLiteral("EdtVehicle"));
    // Part of a name is no match: "van" finds nothing, whereas "VAN 12" below finds "Van 12".
    filter->setText(QStringLiteral("van"));
    EXPECT_EQ(grid->rowCount(), 0);
    filter->setText(QStringLiteral("*3"));
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 2)->text(), "Bus 3");
    filter->setText(QStringLiteral("VAN 12"));
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 2)->text(), "Van 12");

    // Rows count within the filtered list, so row 0 is now the Van 12 entry, number 1 in the
    // history.
    history->SelectRow(0);
    auto* registers = history->findChild<QTableWidget*>(QStringLiteral("GridRegisters"));
    ASSERT_EQ(registers->rowCount(), 32);
    for (int n = 0; n < 32; ++n) {
        EXPECT_EQ(registers->item(n, 4)->text(), n == 12 ? "Changed" : "") << n;
    }
    // Column 2 holds the value before and column 3 the value after; column 4 marks a row where
    // they differ.
    EXPECT_EQ(registers->item(12, 2)->text(), "0");
    EXPECT_EQ(registers->item(12, 3)->text(), "1");
    // Beside the registers, what they mean.
    auto* words = history->findChild<QTableWidget*>(QStringLiteral("GridWords"));
    ASSERT_EQ(words->rowCount(), 12);
    EXPECT_EQ(words->item(1, 0)->text(), "Unit for distance");
    EXPECT_EQ(words->item(1, 1)->text(), "Meter");
    EXPECT_EQ(words->item(1, 2)->text(), "Miles");
    // Bold marks a meaning that changed. Row 0 reads the same on both sides and stays plain.
    EXPECT_TRUE(words->item(1, 2)->font().bold());
    EXPECT_EQ(words->item(0, 1)->text(), words->item(0, 2)->text());
    EXPECT_FALSE(words->item(0, 2)->font().bold());

    // The instrument is back at the defaults; the entry's "after" goes into
    // memory, which the user then sends as usual.
    history->LoadBeforeClick();
    EXPECT_EQ(window->MemorySetup(), FactoryDefaults());
    history->LoadAfterClick();
    // Memory has 1 in register 12 while the instrument is back at 0, hence the "Changed" caption.
    EXPECT_EQ(window->MemorySetup()[12], 1);
    EXPECT_EQ(Caption("LblMemChanged"), "Changed");
    // The two writes are those of the units and the factory defaults sent above.
    EXPECT_TRUE(Writes().size() == 2U);  // loading wrote nothing
}

// "Record the instrument as it is": a verified entry of the setup read,
// for the vehicle named (asked for when none is), and no write.
TEST_F(HistoryTest, RecordingTheInstrumentAsItIsAddsAVerifiedEntry)
{
    StartUpConnected();
    window->findChild<QAction*>(QStringLiteral("MnuHistory"))->trigger();
    auto* history = window->findChild<THistoryWindow*>(QStringLiteral("FrmHistory"));
    ASSERT_NE(history, nullptr);
    auto* button = history->findChild<QPushButton*>(QStringLiteral("BtnRecordAsItIs"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());

    // No vehicle named and none given: nothing is recorded.
    dialogs.inputs = {QString()};
    history->RecordAsItIsClick();
    EXPECT_TRUE(Entries().empty());

    dialogs.inputs = {QStringLiteral("VAN-3")};
    dialogs.shown.clear();
    history->RecordAsItIsClick();
    const std::vector<HistoryEntry> entries = Entries();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].outcome, Outcome::kVerified);
    EXPECT_EQ(entries[0].vehicle, "VAN-3");
    EXPECT_EQ(entries[0].request, "Record the instrument as it is");
    ASSERT_TRUE(entries[0].before.has_value());
    // Nothing was written between the two, so both sides hold the same setup, the one the program
    // last read.
    EXPECT_EQ(entries[0].before, entries[0].after);
    EXPECT_EQ(*entries[0].after, window->TripSetup());
    EXPECT_TRUE(Writes().empty());
    auto* grid = history->findChild<QTableWidget*>(QStringLiteral("GridEntries"));
    // The history window was open all along and shows the new entry without being opened again.
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 4)->text(), "verified");
}

TEST_F(HistoryTest, RecordingTheInstrumentAsItIsNeedsAReading)
{
    StartInstrument();
    CreateWindow();
    search->state = ConnectionState{};
    window->findChild<QAction*>(QStringLiteral("MnuHistory"))->trigger();
    auto* history = window->findChild<THistoryWindow*>(QStringLiteral("FrmHistory"));
    ASSERT_NE(history, nullptr);
    EXPECT_FALSE(history->findChild<QPushButton*>(QStringLiteral("BtnRecordAsItIs"))->isEnabled());
    // A name is ready, so the missing reading is the one thing that can prevent the entry.
    dialogs.inputs = {QStringLiteral("VAN-3")};
    // Called directly, past the disabled button: the handler has to refuse by itself as well.
    history->RecordAsItIsClick();
    EXPECT_TRUE(Entries().empty());
}

// A history that cannot be written is said so, and no entry is made.
TEST_F(HistoryTest, RecordingTheInstrumentAsItIsIntoADamagedHistoryIsReported)
{
    StartUpConnected();
    {
        // The inner block closes the stream, so the bytes are in the file before it is read back
        // as the reference.
        std::ofstream damaged(HistoryFile(), std::ios::binary);
        damaged << std::string(8192, 'x');
    }
    const std::string kept = ReadBytes(HistoryFile());
    dialogs.inputs = {QStringLiteral("VAN-3")};
    // With the vehicle named beforehand, recording goes straight to the history and fails there,
    // not at the question for a name.
    window->VehicleClick();
    dialogs.shown.clear();
    window->RecordInstrumentAsItIsClick();
    ASSERT_EQ(dialogs.Texts("Error").size(), 1U);
    EXPECT_TRUE(dialogs.Texts("Error")[0].contains("the instrument was not recorded"));
    // The failure must not be followed by a message of success.
    EXPECT_TRUE(dialogs.Texts("Message").empty());
    EXPECT_EQ(ReadBytes(HistoryFile()), kept);
}

}  // namespace
}  // namespace diag::test
