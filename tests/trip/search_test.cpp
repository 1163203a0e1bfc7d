// Init_trip, the port search and the identification, against the simulator.
#include "sim_fixture.h"

#include <QSerialPort>

#include <thread>

namespace trip::testing {
namespace {

using SearchTest = SimFixture;

// The argument is judged before a device is opened: a number outside the valid range, a COM with
// no number after it and a bad port token behind another token such as "x;" all give the same
// failure. The last check shows that the instrument on port 1 was not sent a single frame.
TEST_F(SearchTest, InvalidPortNumbersAreRefusedBeforeAnySearch)
{
    hexorsim::Simulator& sim = oneSim();
    for (const char* par : {"COM0", "COM20", "COM", "com-1", "COM 19.6", "x;COMy"}) {
        ZEL_Trip trip;
        EXPECT_EQ(trip.Init_trip(par), "Failure:Invalid COM-port") << par;
        EXPECT_FALSE(link().PortIsOpen()) << par;
        EXPECT_FALSE(trip.tripFound());
    }
    EXPECT_TRUE(sim.receivedFrames().empty());
}

TEST_F(SearchTest, NamedPortIsFoundAndIdentified)
{
    oneSim();
    // The port number is rounded to the nearest whole one: 1.4 and 0.6 both end as port 1. Cutting
    // off the fraction would turn 0.6 into port 0, which is refused as invalid.
    for (const char* par : {"COM1", "com1", "COM1.4", "|COM0.6|"}) {
        ZEL_Trip trip;
        EXPECT_EQ(trip.Init_trip(par), kHexorRegisters) << par;
        EXPECT_TRUE(trip.tripFound());
        EXPECT_EQ(trip.comPort(), 1);
        EXPECT_EQ(trip.tripIdent(), "3.0b,Hexor");
        EXPECT_EQ(trip.Get_trip_value("VER"), "3.0b,Hexor");
        EXPECT_TRUE(link().UpdateTimerEnabled());
    }
}

// Pins the exact conversation of one identification, so an added, dropped or reordered request
// fails here. It also pins what the answers leave behind in the link and the object.
TEST_F(SearchTest, IdentificationFramesInTheirOrder)
{
    hexorsim::Simulator& sim = oneSim();
    ZEL_Trip trip;
    ASSERT_EQ(trip.Init_trip(""), kHexorRegisters);
    // The first request goes to '@' because the instrument's address is not known yet; the others
    // carry 'A', the address kept in sZELaddress. The last six FT requests follow the register
    // list, one for each code in "ADEFGH", so G is asked for a second time.
    const std::vector<std::string> expected = {"@bRM?", "AbVE?", "AbM4?E07", "AbRV?G", "AbFT?G", "AbRS?",
                                               "AbFT?A", "AbFT?D", "AbFT?E", "AbFT?F", "AbFT?G", "AbFT?H"};
    EXPECT_EQ(bodies(sim), expected);
    // Element 0 holds the string of all codes, and the registers themselves count from 1. F is the
    // fourth code in "ADEFGH", hence index 4 for its interval below.
    EXPECT_EQ(link().sAvail_Regs[0], "ADEFGH");
    EXPECT_FLOAT_EQ(link().rUpdateInterval[4], 2.0F);  // "..FUEL.", interval character "D"
    EXPECT_EQ(link().sZELaddress, 'A');
    EXPECT_EQ(link().sZELdisplaymode, sim.displayMode());
    EXPECT_EQ(trip.calDis(), 10000);
    // The cache keeps the text as answered, with its leading blank, while calDis() gives the
    // number.
    EXPECT_EQ(link().sRegValue[static_cast<std::size_t>(link().RegIndexOf('G'))], " 10000");
}

// Names match without regard to case and are kept in capitals, in the order given. Their codes
// form the polling list, which is filled up with blanks to 25 characters.
TEST_F(SearchTest, NamedRegistersAreReadTwiceAndPolled)
{
    hexorsim::Simulator& sim = oneSim();
    ZEL_Trip trip;
    ASSERT_EQ(trip.Init_trip("COM1;..fuel.|.Hour..1"), kHexorRegisters);
    EXPECT_EQ(trip.specRegCount(), 2);
    EXPECT_EQ(trip.specRegs()[1], "..FUEL.");
    EXPECT_EQ(trip.specRegs()[2], ".HOUR..1");
    EXPECT_EQ(link().sSpec_RegCodes, "FH" + std::string(23, ' '));

    const std::vector<std::string> all = bodies(sim);
    // The identification takes the first 12 frames, so the named registers' reads are frames 12 to
    // 15. Without this check the iterators below could run past the end. More frames are allowed,
    // since polling may already have begun.
    ASSERT_GE(all.size(), 16U);
    EXPECT_EQ(std::vector<std::string>(all.begin() + 12, all.begin() + 16),
              (std::vector<std::string>{"AbRV?F", "AbRV?F", "AbRV?H", "AbRV?H"}));
    // The first reads reached the cache through the receive handler.
    EXPECT_TRUE(link().RegIsFresh(link().RegIndexOf('F')));
    EXPECT_NE(link().sRegValue[static_cast<std::size_t>(link().RegIndexOf('F'))], "n.a.");
}

TEST_F(SearchTest, ArgumentTokens)
{
    oneSim();
    struct Case {
        const char* par;
        std::vector<std::string> names;
    };
    // Commas, semicolons, bars and blanks all separate, and a run of them yields no empty name:
    // the first case leaves one register. COMPASS neither counts as a name nor spoils the port
    // already given by com1.
    const Case cases[] = {
        {",,;COM1|| ..FUEL. ;;", {"..FUEL."}},
        {"com1 .cal.dis COMPASS", {".CAL.DIS"}},  // a token beginning with COM names the port
        {"", {}},
    };
    for (const Case& c : cases) {
        ZEL_Trip trip;
        ASSERT_EQ(trip.Init_trip(c.par), kHexorRegisters) << c.par;
        EXPECT_EQ(trip.specRegCount(), static_cast<std::int32_t>(c.names.size())) << c.par;
        // The expected names count from 0, specRegs() from 1.
        for (std::size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(trip.specRegs()[i + 1], c.names[i]) << c.par;
    }
}

// The instrument itself was identified, yet one unknown name undoes the whole call: the port is
// closed again and no trip remains, although "..FUEL." exists.
TEST_F(SearchTest, MissingNamedRegisterFailsAndClosesThePort)
{
    oneSim();
    ZEL_Trip trip;
    EXPECT_EQ(trip.Init_trip("COM1 ..FUEL. NOPE"), "Failure:A specified register not available");
    EXPECT_FALSE(trip.tripFound());
    EXPECT_FALSE(link().PortIsOpen());
    EXPECT_FALSE(link().TripPresent());
}

// NOPE is the 26th name and still makes the call fail, so checking does not stop at twenty.
TEST_F(SearchTest, NamesBeyondTheTwentiethAreCheckedButNotPolled)
{
    oneSim();
    std::string par = "COM1";
    for (int i = 0; i < 25; ++i)
        par += " .CAL.DIS";
    {
        ZEL_Trip trip;
        EXPECT_EQ(trip.Init_trip(par + " NOPE"), "Failure:A specified register not available");
    }
    ZEL_Trip trip;
    std::string many = "COM1";
    for (int i = 0; i < 20; ++i)
        many += " .CAL.DIS";
    many += " .HOUR..1 ..FUEL.";
    EXPECT_EQ(trip.Init_trip(many), kHexorRegisters);
    EXPECT_EQ(trip.specRegCount(), 22);
    // The count is 22, but only the first twenty names enter the polling list. Repeated names are
    // not merged: twenty times .CAL.DIS gives twenty G's, leaving five blanks. .HOUR..1, the 21st
    // name, can still be read by asking for it.
    EXPECT_EQ(link().sSpec_RegCodes, std::string(20, 'G') + std::string(5, ' '));
    EXPECT_NE(trip.Get_trip_value(".HOUR..1"), "n.a.");
}

TEST_F(SearchTest, RegisterListWithoutAFirstName)
{
    hexorsim::Simulator& sim = oneSim();
    sim.addRegister('A', "", '5', "1");
    ZEL_Trip trip;
    // An empty name keeps its place in the list, so the result starts with a comma and the later
    // names do not move up.
    EXPECT_EQ(trip.Init_trip("COM1"), ",.Dist..1,.Dist..2,..FUEL.,.CAL.DIS,.Hour..1");
}

TEST_F(SearchTest, RegistersBeyondTheTwentyFifthAreLeftOut)
{
    hexorsim::Simulator& sim = oneSim();
    std::string expected = kHexorRegisters;
    // The simulator starts with six registers and gets twenty more, of which the last falls
    // outside the list.
    for (char code = 'I'; code < 'I' + 20; ++code) {  // 26 registers in all
        const std::string name = std::string("R.") + code;
        sim.addRegister(code, name, '5', "1");
        if (code < 'I' + 19)
            expected += "," + name;
    }
    ZEL_Trip trip;
    EXPECT_EQ(trip.Init_trip("COM1"), expected);
    EXPECT_EQ(link().sAvail_Regs[0].size(), 25U);
    // Index 0 means that the code is unknown, as real registers start at 1.
    EXPECT_EQ(link().RegIndexOf('I' + 19), 0);
    EXPECT_EQ(trip.Get_trip_value("R.J"), "1");
    EXPECT_EQ(trip.Get_trip_value(std::string("R.") + static_cast<char>('I' + 19)), "n.a.");
}

// Three ways to have no device give the same failure: a port past the end of the list, a port with
// an empty path and a path that does not exist.
TEST_F(SearchTest, NonExistingNamedPort)
{
    oneSim();
    ZEL_Trip trip;
    EXPECT_EQ(trip.Init_trip("COM2"), "Failure:Non-existing COM-port");
    setPorts({"", "/nonexistent/tty"});
    EXPECT_EQ(trip.Init_trip("COM1"), "Failure:Non-existing COM-port");
    EXPECT_EQ(trip.Init_trip("COM2"), "Failure:Non-existing COM-port");
}

TEST_F(SearchTest, SearchGoesOnToTheInstrumentOnALaterPort)
{
    hexorsim::Options oldFirmware;
    oldFirmware.version = "HX-2.9";
    hexorsim::Options unknownModel;
    unknownModel.typeCode = 6;
    hexorsim::Simulator& refused = addSim(oldFirmware);
    hexorsim::Simulator& unknown = addSim(unknownModel);
    hexorsim::Simulator& hexor = addSim();
    setPorts({"/nonexistent/tty", "", refused.devicePath(), unknown.devicePath(), hexor.devicePath()});

    ZEL_Trip trip;
    EXPECT_EQ(trip.Init_trip(""), kHexorRegisters);
    EXPECT_EQ(link().nCurPort, 5);
    // The array is indexed by port number, and ports that were passed over stay 0.
    EXPECT_EQ(link().bIsZELTrip[5], 129);
    EXPECT_EQ(link().bIsZELTrip[3], 0);
    EXPECT_EQ(link().bIsZELTrip[4], 0);
    // A refused version closes the port at once; an unknown model is asked twice.
    EXPECT_EQ(bodies(refused), (std::vector<std::string>{"@bRM?", "AbVE?"}));
    EXPECT_EQ(bodies(unknown), (std::vector<std::string>{"@bRM?", "AbVE?", "AbM4?E07", "@bRM?", "AbVE?", "AbM4?E07"}));
}

TEST_F(SearchTest, RefusedInstrumentsLeaveNoTrip)
{
    struct Case {
        const char* what;
        hexorsim::Options options;
    };
    hexorsim::Options oldFirmware;
    oldFirmware.version = "HX-2.9";
    hexorsim::Options model6;
    model6.typeCode = 6;
    hexorsim::Options model300;
    // 300 does not fit in a byte; cut down to one it would become 44, so the refusal has to hold
    // for the full number.
    model300.typeCode = 300;
    for (const Case& c : {Case{"version without 3.0", oldFirmware}, Case{"type code 6", model6},
                          Case{"type code beyond a byte", model300}}) {
        // The previous case's simulator must go first, so that port 1 is the one under test.
        sims.clear();
        oneSim(c.options);
        ZEL_Trip trip;
        EXPECT_EQ(trip.Init_trip("COM1"), "Failure:No Trip available") << c.what;
        EXPECT_FALSE(link().PortIsOpen()) << c.what;
        EXPECT_EQ(trip.Get_trip_value("VER"), "n.a.") << c.what;
    }
}

TEST_F(SearchTest, KnownModelsByTypeCode)
{
    hexorsim::Options kolvi;
    kolvi.typeCode = 133;
    oneSim(kolvi);
    ZEL_Trip trip;
    ASSERT_EQ(trip.Init_trip("COM1"), kHexorRegisters);
    EXPECT_EQ(trip.Get_trip_value("ver"), "3.0b,Kolvi/3");
}

// An open QSerialPort holds its device exclusively. Busy is the result only when no instrument
// turns up elsewhere; with a free one on port 2 the search passes over the held port.
TEST_F(SearchTest, PortHeldByAnotherProgram)
{
    hexorsim::Simulator& held = addSim();
    QSerialPort other;
    other.setPortName(QString::fromStdString(held.devicePath()));
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    setPorts({held.devicePath()});
    ZEL_Trip trip;
    EXPECT_EQ(trip.Init_trip("COM1"), "Failure:COM-port busy");
    EXPECT_EQ(trip.Init_trip(""), "Failure:COM-port busy");

    hexorsim::Simulator& free = addSim();
    setPorts({held.devicePath(), free.devicePath()});
    EXPECT_EQ(trip.Init_trip(""), kHexorRegisters);
    EXPECT_EQ(link().nCurPort, 2);
}

TEST_F(SearchTest, TestingChangesNothing)
{
    oneSim();
    ZEL_Trip trip;
    EXPECT_EQ(trip.Testing(), 0);
    ASSERT_EQ(trip.Init_trip("COM1"), kHexorRegisters);
    EXPECT_EQ(trip.Testing(), 0);
    EXPECT_TRUE(trip.tripFound());
    setPorts({""});
    EXPECT_EQ(trip.Init_trip(""), "Failure:No Trip available");
    EXPECT_EQ(trip.Testing(), 0);
    EXPECT_FALSE(trip.tripFound());
}

// Both objects share the link of their thread, and constructing the second closes its port. The
// first still believes it has a trip, so its read gives "n.a." instead of starting a search that
// would find the instrument again.
TEST_F(SearchTest, SecondObjectClosesThePortUnderTheFirst)
{
    oneSim();
    ZEL_Trip first;
    ASSERT_EQ(first.Init_trip("COM1"), kHexorRegisters);
    ZEL_Trip second;
    EXPECT_FALSE(link().PortIsOpen());
    EXPECT_TRUE(first.tripFound());
    EXPECT_EQ(first.Get_trip_value("M4?E0"), "n.a.");
}

// After the failure, reading a value searches all ports and finds the instrument on port 1.
// Nothing of the failed argument is carried over: comPort() is 0 because no port was named, and
// the polling list is blank.
TEST_F(SearchTest, AutomaticSearchAfterAFailedInitNamesNoPortAndNoRegister)
{
    hexorsim::Simulator& sim = oneSim();
    ZEL_Trip trip;
    EXPECT_EQ(trip.Init_trip("COM3;..FUEL.;.Hour..1"), "Failure:Non-existing COM-port");
    EXPECT_TRUE(sim.receivedFrames().empty());
    EXPECT_EQ(trip.Get_trip_value("VER"), "3.0b,Hexor");
    EXPECT_EQ(trip.comPort(), 0);
    EXPECT_EQ(trip.specRegCount(), 0);
    EXPECT_EQ(link().sSpec_RegCodes, std::string(25, ' '));
}

TEST_F(SearchTest, EachThreadHasItsOwnLink)
{
    hexorsim::Simulator& mine = addSim();
    hexorsim::Simulator& theirs = addSim();
    setPorts({mine.devicePath(), theirs.devicePath()});
    ZEL_Trip trip;
    ASSERT_EQ(trip.Init_trip("COM1 ..FUEL."), kHexorRegisters);

    std::string otherInit;
    std::string otherSetup;
    std::string otherFuel;
    // Only the address is compared after the thread has ended; the link behind it is not to be
    // used then.
    const SubMain* otherLink = nullptr;
    std::thread worker([&] {
        ZEL_Trip other;  // on its own thread: leaves this thread's port alone
        otherInit = other.Init_trip("COM2");
        otherSetup = other.Get_trip_value("M4?E0");
        otherFuel = other.Get_trip_value("..FUEL.");
        otherLink = &SubMain::current();
    });
    // The worker writes the strings above by reference, so they may be read only after the join.
    worker.join();

    EXPECT_EQ(otherInit, kHexorRegisters);
    EXPECT_EQ(otherSetup, "003232003232");
    EXPECT_NE(otherFuel, "n.a.");
    EXPECT_NE(otherLink, &link());
    EXPECT_TRUE(link().PortIsOpen());
    EXPECT_EQ(link().nCurPort, 1);
    EXPECT_EQ(link().sSpec_RegCodes[0], 'F');
    EXPECT_EQ(trip.Get_trip_value("M4?E0"), "003232003232");
}

}  // namespace
}  // namespace trip::testing
