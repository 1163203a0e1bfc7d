// Calls that start from an event running inside another call's pause. The
// inner call may rebuild every piece of link state; the outer one must not
// be left reading what was replaced (run under AddressSanitizer to see it).
#include "instrument_line.h"

#include <QTimer>

#include <optional>

namespace trip::testing {
namespace {

using ReentryTest = InstrumentLineFixture;

TEST_F(ReentryTest, SearchStartedFromAnEventInsideTheFirstReadsOfASearch)
{
    // The first event to run inside Init_trip is in the pauses between the
    // first reads of the named registers.
    std::optional<ZEL_Trip> inner;
    std::string innerResult;
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        inner.emplace();
        innerResult = inner->Init_trip("COM1 .HOUR..1 ..SPEED. .DIST..1");
    });
    ZEL_Trip outer;
    EXPECT_EQ(outer.Init_trip("COM1 ..FUEL. .CAL.DIS"), kModelRegisters);
    EXPECT_EQ(innerResult, kModelRegisters);
    EXPECT_TRUE(outer.tripFound());
    EXPECT_TRUE(inner->tripFound());
    // The inner search's polling list is the one in force.
    EXPECT_EQ(link().sSpec_RegCodes, "HAD" + std::string(22, ' '));
}

}  // namespace
}  // namespace trip::testing
