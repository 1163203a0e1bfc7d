// Releasing an object of the C interface from an event that runs inside one
// of its own calls: the release waits for the call to return. Run under
// AddressSanitizer, the object's memory must not be touched after it is gone.
#include "hexor_sim.h"
#include "zel_trip.h"

#include <QSerialPort>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class ReleaseInsideACall : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim.start();
        setenv("TRIP_PORTS", sim.devicePath().c_str(), 1);
        ASSERT_EQ(zel_trip_create(&t), ZEL_TRIP_OK);
        char* names = nullptr;
        ASSERT_EQ(zel_trip_init(t, "COM1", &names), ZEL_TRIP_OK);
        ASSERT_NE(std::string(names).rfind("Failure:", 0), 0U) << names;
        zel_trip_free_string(names);
    }
    void TearDown() override { unsetenv("TRIP_PORTS"); }

    // True when another program can take the device, i.e. the object that
    // held it has been released.
    bool deviceIsFree()
    {
        QSerialPort other;
        other.setPortName(QString::fromStdString(sim.devicePath()));
        return other.open(QIODevice::ReadWrite);
    }

    hexorsim::Simulator sim;
    zel_trip* t = nullptr;
};

TEST_F(ReleaseInsideACall, KeyPressFinishesThenTheObjectGoes)
{
    QTimer::singleShot(5, [this] { zel_trip_release(t); });
    int pressed = 0;
    // The press pauses 30 ms after its key-down frame; the release runs there.
    EXPECT_EQ(zel_trip_send_command(t, "B3", "PRESS", &pressed), ZEL_TRIP_OK);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(deviceIsFree());
}

TEST_F(ReleaseInsideACall, ValueReadFinishesThenTheObjectGoes)
{
    QTimer::singleShot(5, [this] { zel_trip_release(t); });
    char* value = nullptr;
    ASSERT_EQ(zel_trip_get_value(t, "..FUEL.", &value), ZEL_TRIP_OK);
    EXPECT_NE(std::string(value), "n.a.");
    zel_trip_free_string(value);
    EXPECT_TRUE(deviceIsFree());
}

}  // namespace
