#include "port_table.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace trip {
namespace {

TEST(PortTable, ListFromEnvironmentText)
{
    EXPECT_EQ(PortTableFromList("/dev/pts/3"), (std::vector<std::string>{"/dev/pts/3"}));
    EXPECT_EQ(PortTableFromList("/a::/c:"), (std::vector<std::string>{"/a", "", "/c", ""}));
    EXPECT_EQ(PortTableFromList(""), (std::vector<std::string>{""}));
}

TEST(PortTable, DevicesOrderedByFamilyAndNumber)
{
    const std::vector<std::string> names = {"ttyS10", "ttyS2", "ttyACM0", "tty0", "ttyUSB1",
                                            "null",   "ttyUSB0", "ttyS", "ttySx", "ttyS0"};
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
    ASSERT_EQ(table.size(), 19U);
    EXPECT_EQ(table.back(), "/dev/ttyS18");
}

TEST(PortTable, EnvironmentNamesThePorts)
{
    ASSERT_EQ(setenv("TRIP_PORTS", "/x/one::/x/three", 1), 0);
    EXPECT_EQ(DevicePathOfPort(1), "/x/one");
    EXPECT_EQ(DevicePathOfPort(2), "");
    EXPECT_EQ(DevicePathOfPort(3), "/x/three");
    EXPECT_EQ(DevicePathOfPort(4), "");
    EXPECT_EQ(DevicePathOfPort(0), "");
    ASSERT_EQ(unsetenv("TRIP_PORTS"), 0);
}

}  // namespace
}  // namespace trip
