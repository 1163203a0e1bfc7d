// How the component reads a parameter write: every character between the
// type and the three-digit value is a digit of the number, no digits are
// number 0, and what it refuses is refused before anything is sent.
#include <gtest/gtest.h>

#include <string>

#include "parameter_write.h"

namespace trip {
namespace {

using Reading = ParameterWrite::Reading;

struct Case {
    const char* request;
    Reading reading;
    char type;
    std::int32_t number;
    std::int32_t value;
};

class ParameterWriteTest : public ::testing::TestWithParam<Case> {};

TEST_P(ParameterWriteTest, ReadsAsTheComponentSends)
{
    const Case& c = GetParam();
    const ParameterWrite write = ReadParameterWriteOf(c.request);
    EXPECT_EQ(write.reading, c.reading) << c.request;
    // For the other readings the type, number and value in the table are only fillers, so they are
    // not compared.
    if (c.reading != Reading::kWrite) return;
    EXPECT_EQ(write.type, c.type) << c.request;
    EXPECT_EQ(write.number, c.number) << c.request;
    EXPECT_EQ(write.value, c.value) << c.request;
}

// The last three characters are split off as the value first: M1SE12021 gives number 12 and value
// 21, M1SE3100 gives 3 and 100, and M1SE123 leaves nothing for the number. Number 255 passes and
// 256 is refused for type I, as is value 256 for type E. M1SE12 has a type but only two characters
// after it, so it is too short, while M1S has no type and is refused. A number too large for 32
// bits has a reading of its own, kOverflow.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterWriteTest,
    ::testing::Values(Case{"M1SE12021", Reading::kWrite, 'E', 12, 21}, Case{"m1se12021", Reading::kWrite, 'E', 12, 21},
                      Case{"M1SE012003", Reading::kWrite, 'E', 12, 3},
                      Case{"M1SE000000012005", Reading::kWrite, 'E', 12, 5},
                      Case{"M1SE123", Reading::kWrite, 'E', 0, 123}, Case{"M1SE3100", Reading::kWrite, 'E', 3, 100},
                      Case{"M1SE31255", Reading::kWrite, 'E', 31, 255}, Case{"M1SE40001", Reading::kWrite, 'E', 40, 1},
                      Case{"M1SX5007", Reading::kWrite, 'X', 5, 7}, Case{"M1SI255001", Reading::kWrite, 'I', 255, 1},
                      Case{"M1SI256001", Reading::kRefused, 0, 0, 0}, Case{"M1SE12256", Reading::kRefused, 0, 0, 0},
                      Case{"M1SE12X01", Reading::kRefused, 0, 0, 0}, Case{"M1SP12001", Reading::kRefused, 0, 0, 0},
                      Case{"M1SE 12001", Reading::kRefused, 0, 0, 0}, Case{"M1S", Reading::kRefused, 0, 0, 0},
                      Case{"M1SE12", Reading::kTooShort, 0, 0, 0}, Case{"M1SE", Reading::kTooShort, 0, 0, 0},
                      Case{"M1SE99999999999001", Reading::kOverflow, 0, 0, 0}, Case{"M4?E12", Reading::kNotAWrite, 0, 0, 0},
                      Case{".Hour..1", Reading::kNotAWrite, 0, 0, 0}, Case{"", Reading::kNotAWrite, 0, 0, 0}));

}  // namespace
}  // namespace trip
