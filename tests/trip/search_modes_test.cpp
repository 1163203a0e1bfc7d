// The search over all ports at once against the search one port after the
// other: on the same layouts of ports both end in the same state, the found
// port stays open for the link and every other port is free again.
#include "sim_fixture.h"

#include <QSerialPort>

#include <cstdlib>
#include <functional>

namespace trip::testing {
namespace {

// What a search leaves behind, for comparison.
struct SearchState {
    std::string result;
    bool found = false;
    std::string ident;
    std::int32_t calDis = 0;
    std::int32_t specRegCount = 0;
    std::string report;
    int curPort = 0;
    std::array<std::uint8_t, 20> typeCodes{};
    std::array<std::string, kMaxRegisters + 1> availRegs;
    std::array<float, kMaxRegisters + 1> intervals{};
    std::string specRegCodes;
    char address = 0;
    char displayMode = 0;
    std::string calDisCached;
    bool portOpen = false;
    bool polling = false;
    std::string version;

    bool operator==(const SearchState&) const = default;
};

void PrintTo(const SearchState& s, std::ostream* os)
{
    *os << "result=" << s.result << " found=" << s.found << " ident=" << s.ident << " curPort=" << s.curPort
        << " address=" << int(s.address) << " open=" << s.portOpen << " codes=[" << s.specRegCodes << "] report=\n"
        << s.report;
}

// A layout: simulators (or none) on ports 1.., and the Init_trip argument.
enum class Slot { Hexor,
                  HexorB,
                  Silent,
                  OldFirmware,
                  UnknownModel,
                  Held,
                  Missing };

struct Layout {
    const char* name;
    std::vector<Slot> ports;
    const char* par;
};

void PrintTo(const Layout& layout, std::ostream* os)
{
    *os << layout.name;
}

class SearchModesTest : public SimFixture, public ::testing::WithParamInterface<Layout> {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        std::vector<std::string> paths;
        for (const Slot slot : GetParam().ports) {
            hexorsim::Options options;
            switch (slot) {
            case Slot::Missing:
                paths.push_back("/nonexistent/tty");
                simOfPort.push_back(nullptr);
                continue;
            case Slot::HexorB: options.address = 'B'; break;
            case Slot::OldFirmware: options.version = "HX-2.9"; break;
            case Slot::UnknownModel: options.typeCode = 6; break;
            default: break;
            }
            hexorsim::Simulator& sim = addSim(options);
            if (slot == Slot::Silent)
                sim.setFault(hexorsim::Fault::Silent);
            if (slot == Slot::Held) {
                holder.setPortName(QString::fromStdString(sim.devicePath()));
                ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
            }
            paths.push_back(sim.devicePath());
            simOfPort.push_back(&sim);
        }
        setPorts(paths);
    }
    void TearDown() override
    {
        holder.close();
        unsetenv("TRIP_SEARCH");
        SimFixture::TearDown();
    }

    SearchState search(const char* mode)
    {
        setenv("TRIP_SEARCH", mode, 1);
        for (hexorsim::Simulator* sim : simOfPort)
            if (sim)
                sim->clearReceived();
        ZEL_Trip trip;
        SearchState s;
        s.result = trip.Init_trip(GetParam().par);
        s.found = trip.tripFound();
        s.ident = trip.tripIdent();
        s.calDis = trip.calDis();
        s.specRegCount = trip.specRegCount();
        s.report = trip.SearchReport();
        SubMain& l = link();
        s.curPort = l.nCurPort;
        s.typeCodes = l.bIsZELTrip;
        s.availRegs = l.sAvail_Regs;
        s.intervals = l.rUpdateInterval;
        s.specRegCodes = l.sSpec_RegCodes;
        s.address = l.sZELaddress;
        s.displayMode = l.sZELdisplaymode;
        if (const long g = l.RegIndexOf('G'); g > 0)
            s.calDisCached = l.sRegValue[static_cast<std::size_t>(g)];
        s.portOpen = l.PortIsOpen();
        s.polling = l.UpdateTimerEnabled();
        expectOtherPortsFree(s.found ? s.curPort : 0, mode);
        if (s.found) {
            // Answered through the port the link holds (without a tripmeter
            // these calls would start a search of their own).
            s.version = trip.Get_trip_value("VER");
            EXPECT_EQ(trip.Get_trip_value("M4?E0"), "003232003232") << mode;
        }
        return s;
    }

    // Every simulated port but the found one and the held one opens again.
    void expectOtherPortsFree(int foundPort, const char* mode)
    {
        for (std::size_t i = 0; i < simOfPort.size(); ++i) {
            if (!simOfPort[i] || static_cast<int>(i) + 1 == foundPort || GetParam().ports[i] == Slot::Held)
                continue;
            QSerialPort probe;
            probe.setPortName(QString::fromStdString(simOfPort[i]->devicePath()));
            EXPECT_TRUE(probe.open(QIODevice::ReadWrite)) << mode << " COM" << i + 1;
        }
    }

    std::vector<hexorsim::Simulator*> simOfPort;
    QSerialPort holder;
};

TEST_P(SearchModesTest, BothModesEndInTheSameState)
{
    const SearchState inTurn = search("sequential");
    std::vector<std::vector<std::string>> framesInTurn;
    for (hexorsim::Simulator* sim : simOfPort)
        framesInTurn.push_back(sim ? bodies(*sim) : std::vector<std::string>{});
    const SearchState atOnce = search("");
    EXPECT_EQ(atOnce, inTurn);
    // The found instrument heard one identification in either mode.
    if (inTurn.found && inTurn.curPort >= 1) {
        const auto port = static_cast<std::size_t>(inTurn.curPort - 1);
        EXPECT_EQ(bodies(*simOfPort[port]), framesInTurn[port]);
    }
}

const Layout kLayouts[] = {
    {"InstrumentOnTheFirstPort", {Slot::Hexor, Slot::Silent, Slot::Missing}, ""},
    {"InstrumentOnTheLastPort", {Slot::Missing, Slot::Silent, Slot::OldFirmware, Slot::Hexor}, ""},
    {"BusyPortBeforeTheInstrument", {Slot::Held, Slot::Hexor}, ""},
    {"BusyPortAndNoInstrument", {Slot::Held, Slot::Missing, Slot::OldFirmware}, ""},
    {"SilentPortOnly", {Slot::Silent}, ""},
    {"WrongVersionAndUnknownModel", {Slot::OldFirmware, Slot::UnknownModel}, ""},
    {"UnknownModelBeforeTheInstrument", {Slot::UnknownModel, Slot::Hexor}, ""},
    {"TwoInstruments", {Slot::HexorB, Slot::Hexor}, ""},
    {"NamedRegisters", {Slot::UnknownModel, Slot::Hexor}, "..FUEL.;.Hour..1"},
    {"MissingNamedRegister", {Slot::Missing, Slot::Hexor}, "..FUEL. NOPE"},
};

INSTANTIATE_TEST_SUITE_P(Layouts, SearchModesTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

// Once the instrument on a lower port is known, the probes of the higher
// ports are called off: a silent port behind it stops being asked long
// before a whole identification of a silent port has run.
class CallOffTest : public SimFixture {
protected:
    std::size_t framesHeardBySilentPort(const std::vector<hexorsim::Simulator*>& layout)
    {
        std::vector<std::string> paths;
        for (hexorsim::Simulator* sim : layout)
            paths.push_back(sim->devicePath());
        setPorts(paths);
        layout.back()->clearReceived();
        ZEL_Trip trip;
        trip.Init_trip("");
        return bodies(*layout.back()).size();
    }
};

TEST_F(CallOffTest, ProbesOfHigherPortsStopOnceTheInstrumentIsKnown)
{
    hexorsim::Simulator& hexor = addSim();
    hexorsim::Simulator& silent = addSim();
    silent.setFault(hexorsim::Fault::Silent);

    const std::size_t wholeProbe = framesHeardBySilentPort({&silent});
    ASSERT_GE(wholeProbe, 2U) << "a silent port is asked more than once";
    const std::size_t calledOff = framesHeardBySilentPort({&hexor, &silent});
    EXPECT_LT(calledOff, wholeProbe);
}

}  // namespace
}  // namespace trip::testing
