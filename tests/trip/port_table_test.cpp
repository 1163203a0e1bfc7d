/*
 * Checks how port numbers become device paths. The table comes from a colon-separated list, from
 * bare device names or from a scan of two directories, and DevicePathOfPort looks up a port in it,
 * counting from 1. The scan is run on a temporary tree, so the result does not depend on the
 * machine's own devices.
 */
#include "port_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace trip {
namespace {

// Empty entries keep their place, so "/a::/c:" has four entries and /c stays port 3. Empty text
// gives one empty entry, not an empty table.
TEST(PortTable, ListFromEnvironmentText)
{
    EXPECT_EQ(PortTableFromList("/dev/pts/3"), (std::vector<std::string>{"/dev/pts/3"}));
    EXPECT_EQ(PortTableFromList("/a::/c:"), (std::vector<std::string>{"/a", "", "/c", ""}));
    EXPECT_EQ(PortTableFromList(""), (std::vector<std::string>{""}));
}

// Numbers are compared as numbers, which puts ttyS2 before ttyS10. Names without a number after a
// known family, such as ttyS, ttySx and tty0, are left out.
TEST(PortTable, DevicesOrderedByFamilyAndNumber)
{
    const std::vector<std::string> names = {"ttyS10", "ttyS2", "ttyACM0", "tty0", "ttyUSB1",
                                            "null", "ttyUSB0", "ttyS", "ttySx", "ttyS0"};
    EXPECT_EQ(PortTableFromDeviceNames(names),
              (std::vector<std::string>{"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyS2",
                                        "/dev/ttyS10"}));
}

TEST(PortTable, AtMostNineteenPorts)
{
    std::vector<std::string> names;
    for (int i = 0; i < 32; ++i)
        names.push_back("ttyS" + std::to_string(i));
    const auto table = PortTableFromDeviceNames(names);
    // Must stop the test on failure, because back() on an empty table is undefined.
    ASSERT_EQ(table.size(), 19U);
    EXPECT_EQ(table.back(), "/dev/ttyS18");
}

TEST(PortTable, EnvironmentNamesThePorts)
{
    // The variable belongs to the whole process, so it is removed at the end to keep it from
    // reaching later tests. Port 0 and port 4 lie outside the three entries and give the same
    // empty path as the unnamed port 2.
    ASSERT_EQ(setenv("TRIP_PORTS", "/x/one::/x/three", 1), 0);
    EXPECT_EQ(DevicePathOfPort(1), "/x/one");
    EXPECT_EQ(DevicePathOfPort(2), "");
    EXPECT_EQ(DevicePathOfPort(3), "/x/three");
    EXPECT_EQ(DevicePathOfPort(4), "");
    EXPECT_EQ(DevicePathOfPort(0), "");
    ASSERT_EQ(unsetenv("TRIP_PORTS"), 0);
}

// A /dev and a /sys/class/tty of our own making.
class DeviceTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture's address in the name keeps the trees of fixtures alive at the same time in
        // one process apart.
        root = std::filesystem::temp_directory_path() /
               ("trip-ports-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(root / "dev");
        std::filesystem::create_directories(root / "tty");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // A device node; `type` is what the kernel's type attribute says, or
    // nothing when it has none.
    void node(const std::string& name, const char* type)
    {
        // A regular file stands in for the device node. Without a type, no directory is made under
        // tty either.
        std::ofstream(root / "dev" / name).put('\n');
        if (!type)
            return;
        std::filesystem::create_directories(root / "tty" / name);
        std::ofstream(root / "tty" / name / "type") << type << '\n';
    }
    std::string dev() const { return (root / "dev").string(); }
    std::string tty() const { return (root / "tty").string(); }

    std::filesystem::path root;
};

TEST_F(DeviceTree, LegacyUartsWithoutHardwareAreLeftOut)
{
    node("ttyS0", "4");
    node("ttyS1", "0");      // a node the kernel made for a UART that is not there
    node("ttyS2", nullptr);  // no type attribute: kept
    node("ttyS3", "0");
    node("ttyUSB0", "0");  // only ttyS nodes are judged by their type
    node("ttyACM1", nullptr);
    node("console", "0");
    // ttyS1 and ttyS3 go because of their type 0, console because of its name. ttyUSB0 stays
    // despite its 0.
    EXPECT_EQ(PortTableFromDirectories(dev(), tty()),
              (std::vector<std::string>{dev() + "/ttyUSB0", dev() + "/ttyACM1", dev() + "/ttyS0", dev() + "/ttyS2"}));
}

TEST_F(DeviceTree, MissingDirectoryGivesNoPorts)
{
    EXPECT_TRUE(PortTableFromDirectories((root / "none").string(), tty()).empty());
}

}  // namespace
}  // namespace trip
