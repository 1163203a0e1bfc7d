// The vehicle named for a connection: kept while that instrument is the
// one reached, taken by the first found when named without contact, and
// forgotten when another is found.

#include "vehicle_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace diag {
namespace {

TEST(VehicleModelTest, TheNameFollowsTheConnectionItWasGivenFor)
{
    struct Step {
        const char* what;
        std::uint64_t seen;  // the connection an instrument was reached on
        bool forgotten;
        std::string vehicle;
        std::uint64_t connection;
    };
    struct Case {
        const char* name;
        std::uint64_t namedOn;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"named on connection 3",
         3,
         {{"the same instrument read again", 3, false, "VAN-1", 3},
          {"no contact seen", 0, false, "VAN-1", 3},
          {"another instrument", 4, true, "", 0},
          {"and the next", 5, false, "", 0}}},
        {"named without contact",
         0,
         {{"the first instrument found takes it", 7, false, "VAN-1", 7}, {"then another", 8, true, "", 0}}},
    };
    for (const Case& c : cases) {
        VehicleModel model;
        model.Name("VAN-1", "Vans", c.namedOn);
        EXPECT_EQ(model.Connection(), c.namedOn) << c.name;
        for (const Step& s : c.steps) {
            EXPECT_EQ(model.SeesInstrument(s.seen), s.forgotten) << c.name << ": " << s.what;
            EXPECT_EQ(model.Vehicle(), s.vehicle) << c.name << ": " << s.what;
            EXPECT_EQ(model.Fleet(), s.vehicle.empty() ? "" : "Vans") << c.name << ": " << s.what;
            EXPECT_EQ(model.Connection(), s.connection) << c.name << ": " << s.what;
        }
    }
}

TEST(VehicleModelTest, AnEmptyNameIsNoneAndKeepsNoConnection)
{
    VehicleModel model;
    EXPECT_FALSE(model.SeesInstrument(2));
    model.Name("", "", 2);
    EXPECT_FALSE(model.Named());
    EXPECT_EQ(model.Connection(), 0U);
    EXPECT_FALSE(model.SeesInstrument(3));
}

}  // namespace
}  // namespace diag
