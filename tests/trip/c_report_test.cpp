// The search report of the C interface over layouts of ports, in both search
// modes: which ports get a line, and the outcome of each.
#include "answering_pty.h"
#include "hexor_sim.h"
#include "zel_trip.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds a row of ports from a layout, searches it once in each mode and compares the whole report
// with the expected text. A slot is the kind of thing found at one port: pathFor creates it and
// returns its path, and OutcomeOf gives the words the report must use for it. buildPorts joins the
// paths into TRIP_PORTS, and expectedReport walks the same paths, so the slot at index i is
// COM(i+1) in both. The fixture owns the simulated devices, which have to stay alive until the
// report has been read.
enum class Slot { Hexor,
                  OldFirmware,
                  Garbled,
                  HungUp,
                  OtherDevice,
                  PlainFile,
                  Folder,
                  NullDevice,
                  Missing,
                  Unnamed };

// The list must not be empty, and a Hexor may only stand last: the test looks at the last slot
// alone to decide whether the search should succeed.
struct Layout {
    const char* name;
    std::vector<Slot> ports;
};

// GoogleTest picks this up by its name and shows the layout's name in messages instead of its raw
// bytes.
void PrintTo(const Layout& layout, std::ostream* os)
{
    *os << layout.name;
}

// The outcome a port of `slot` gets; null for no line.
const char* OutcomeOf(Slot slot)
{
    // There is no default case, so a compiler that checks enum switches can point out a slot added
    // without an outcome.
    switch (slot) {
    case Slot::Hexor: return "tripmeter found";
    case Slot::OldFirmware: return "version not supported (HX-2.9)";
    case Slot::Garbled: return "garbled answers";
    case Slot::HungUp: return "hung up";
    case Slot::OtherDevice: return "not a tripmeter";
    case Slot::PlainFile:
    case Slot::Folder:
    case Slot::NullDevice: return "not a serial device";
    case Slot::Missing: return "absent";
    case Slot::Unnamed: return nullptr;
    }
    return nullptr;
}

class CReportTest : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Each search gets fresh devices: a device that hangs up does so once.
    void buildPorts()
    {
        sims.clear();
        others.clear();
        paths.clear();
        std::string list;
        for (std::size_t i = 0; i < GetParam().ports.size(); ++i) {
            paths.push_back(pathFor(GetParam().ports[i]));
            // An unnamed port adds nothing but its separator, which keeps the numbers of the later
            // ports. Unnamed, Missing, Unnamed, Hexor gives ":gone::hexor" (paths shortened), so
            // the report has lines for COM2 and COM4 only.
            list += (i ? ":" : "") + paths.back();
        }
        setenv("TRIP_PORTS", list.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("TRIP_PORTS");
        unsetenv("TRIP_SEARCH");
    }

    std::string pathFor(Slot slot)
    {
        switch (slot) {
        case Slot::Hexor: return addSim({}).devicePath();
        case Slot::OldFirmware: {
            hexorsim::Options old;
            old.version = "HX-2.9";
            return addSim(old).devicePath();
        }
        case Slot::Garbled: {
            hexorsim::Simulator& sim = addSim({});
            sim.setFault(hexorsim::Fault::BadChecksum);
            return sim.devicePath();
        }
        case Slot::HungUp: {
            hexorsim::Options hangingUp;
            hangingUp.hangUpOn = "VE?";  // during identification, after its first answer
            return addSim(hangingUp).devicePath();
        }
        case Slot::OtherDevice:
            others.push_back(std::make_unique<trip::testing::AnsweringPty>("OK\r\n"));
            return others.back()->devicePath();
        case Slot::PlainFile: {
            const std::string file = dir.filePath(QStringLiteral("ttyUSB0")).toStdString();
            // The temporary stream closes at the end of this statement, so the file is complete
            // before the search. Its name is that of a serial device, yet the expected outcome is
            // "not a serial device": the name must not decide.
            std::ofstream(file) << "not a device\n";
            return file;
        }
        case Slot::Folder: return dir.path().toStdString();
        case Slot::NullDevice: return "/dev/null";
        case Slot::Missing: return dir.filePath(QStringLiteral("gone")).toStdString();
        case Slot::Unnamed: return "";
        }
        return "";
    }

    // The reference stays valid when later slots make the vector grow, since only the pointers
    // move. It ends with the next buildPorts, which clears the vector.
    hexorsim::Simulator& addSim(const hexorsim::Options& options)
    {
        sims.push_back(std::make_unique<hexorsim::Simulator>(options));
        sims.back()->start();
        return *sims.back();
    }

    std::string expectedReport() const
    {
        std::string report;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (const char* outcome = OutcomeOf(GetParam().ports[i]))
                report += "COM" + std::to_string(i + 1) + "\t" + paths[i] + "\t" + outcome + "\n";
        }
        return report;
    }

    QTemporaryDir dir;
    std::vector<std::unique_ptr<hexorsim::Simulator>> sims;
    std::vector<std::unique_ptr<trip::testing::AnsweringPty>> others;
    std::vector<std::string> paths;
};

// Takes over a text from the C interface: copies it, then frees it, so callers must not use the
// pointer again. Null becomes an empty string.
std::string Take(char* text)
{
    std::string copy = text ? text : "";
    zel_trip_free_string(text);
    return copy;
}

TEST_P(CReportTest, EachPortWithADeviceHasItsOutcome)
{
    for (const char* mode : {"sequential", ""}) {
        setenv("TRIP_SEARCH", mode, 1);
        buildPorts();
        zel_trip* t = nullptr;
        ASSERT_EQ(zel_trip_create(&t), ZEL_TRIP_OK);
        char* text = nullptr;
        ASSERT_EQ(zel_trip_init(t, "", &text), ZEL_TRIP_OK);
        const std::string result = Take(text);
        const bool hexor = GetParam().ports.back() == Slot::Hexor;
        // Both sides are truth values: the text must begin with "Failure:" exactly when the last
        // slot is not a Hexor.
        EXPECT_EQ(result.rfind("Failure:", 0) == 0, !hexor) << mode << ": " << result;
        ASSERT_EQ(zel_trip_search_report(t, &text), ZEL_TRIP_OK);
        EXPECT_EQ(Take(text), expectedReport()) << "mode \"" << mode << "\"";
        zel_trip_release(t);
    }
}

const Layout kLayouts[] = {
    {"NamedAndUnnamedPorts", {Slot::Unnamed, Slot::Missing, Slot::Unnamed, Slot::Hexor}},
    {"OnlyUnnamedPorts", {Slot::Unnamed, Slot::Unnamed}},
    {"PathsThatAreNoSerialDevices", {Slot::PlainFile, Slot::Folder, Slot::NullDevice, Slot::Unnamed}},
    {"AnswersThatAreNoTripmeter", {Slot::Garbled, Slot::OldFirmware, Slot::OtherDevice, Slot::Hexor}},
    {"HangUpDuringIdentification", {Slot::HungUp, Slot::Unnamed, Slot::Hexor}},
    {"EverythingBeforeTheInstrument",
     {Slot::Missing, Slot::PlainFile, Slot::Unnamed, Slot::Garbled, Slot::OldFirmware, Slot::Hexor}},
};

// The layout's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, CReportTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

}  // namespace
