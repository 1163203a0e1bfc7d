// The connection through the C interface: texts longer than their fields
// are cut to fit and always end in NUL.
#include "hexor_sim.h"
#include "zel_trip.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(CConnectionTest, DevicePathLongerThanItsFieldIsCutToFit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A device path of over 300 characters: the simulator behind a link deep
    // down in folders with long names.
    QString folder = dir.path();
    for (int i = 0; i < 3; ++i)
        folder += "/" + QString(100, QChar('a' + i));
    ASSERT_TRUE(QDir().mkpath(folder));
    hexorsim::Options options;
    options.linkPath = (folder + "/hexor").toStdString();
    ASSERT_GT(options.linkPath.size(), sizeof(zel_trip_connection::device));
    hexorsim::Simulator sim(options);
    sim.start();
    setenv("TRIP_PORTS", options.linkPath.c_str(), 1);

    zel_trip* t = nullptr;
    ASSERT_EQ(zel_trip_create(&t), ZEL_TRIP_OK);
    char* names = nullptr;
    ASSERT_EQ(zel_trip_init(t, "COM1", &names), ZEL_TRIP_OK);
    EXPECT_NE(std::string(names).rfind("Failure:", 0), 0U) << names;
    zel_trip_free_string(names);
    zel_trip_connection c;
    std::memset(&c, 'x', sizeof c);
    ASSERT_EQ(zel_trip_get_connection(t, &c), ZEL_TRIP_OK);
    EXPECT_EQ(c.number, 1U);
    EXPECT_EQ(c.connected, 1);
    EXPECT_EQ(c.port, 1);
    EXPECT_EQ(std::string(c.device), options.linkPath.substr(0, sizeof c.device - 1));
    EXPECT_EQ(std::string(c.identification), "Hexor 3.0b");
    zel_trip_release(t);
    unsetenv("TRIP_PORTS");
}

// The traffic counts the requests written and every line heard from the
// tripmeter; the answers stop when it falls silent while its port stays
// open (connected stays 1), the requests do not.
TEST(CConnectionTest, TrafficTellsASilentTripmeter)
{
    hexorsim::Simulator sim;
    sim.start();
    setenv("TRIP_PORTS", sim.devicePath().c_str(), 1);
    zel_trip* t = nullptr;
    ASSERT_EQ(zel_trip_create(&t), ZEL_TRIP_OK);
    uint64_t sent = 99;
    uint64_t heard = 99;
    ASSERT_EQ(zel_trip_get_traffic(t, &sent, &heard), ZEL_TRIP_OK);
    EXPECT_EQ(sent, 0U);  // nothing found yet
    EXPECT_EQ(heard, 0U);
    int taken = 0;
    ASSERT_EQ(zel_trip_send_command(t, "M1SE12001", "", &taken), ZEL_TRIP_OK);
    EXPECT_EQ(taken, 1);
    uint64_t sentBefore = 0;
    uint64_t heardBefore = 0;
    ASSERT_EQ(zel_trip_get_traffic(t, &sentBefore, &heardBefore), ZEL_TRIP_OK);
    EXPECT_GE(sentBefore, 2U);   // at least the write and its read-back
    EXPECT_GE(heardBefore, 2U);  // and their answers

    sim.setFault(hexorsim::Fault::Silent);
    ASSERT_EQ(zel_trip_get_traffic(t, &sentBefore, &heardBefore), ZEL_TRIP_OK);
    ASSERT_EQ(zel_trip_send_command(t, "M1SE12000", "", &taken), ZEL_TRIP_OK);
    EXPECT_EQ(taken, 0);
    ASSERT_EQ(zel_trip_get_traffic(t, &sent, &heard), ZEL_TRIP_OK);
    EXPECT_GT(sent, sentBefore);
    EXPECT_EQ(heard, heardBefore);
    zel_trip_connection c{};
    ASSERT_EQ(zel_trip_get_connection(t, &c), ZEL_TRIP_OK);
    EXPECT_EQ(c.connected, 1);
    EXPECT_EQ(zel_trip_get_traffic(nullptr, &sent, &heard), ZEL_TRIP_E_INVALID_ARGUMENT);
    EXPECT_EQ(zel_trip_get_traffic(t, nullptr, &heard), ZEL_TRIP_E_INVALID_ARGUMENT);
    zel_trip_release(t);
    unsetenv("TRIP_PORTS");
}

}  // namespace
