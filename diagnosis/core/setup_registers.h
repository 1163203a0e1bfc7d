#pragma once
// The register table of the setup model: for each of the 32 setup registers
// the group it belongs to and what it holds, in words a user can read.

#include <string_view>

namespace diag {

struct RegisterDescription {
    std::string_view group;  // empty for the registers that belong to no group
    std::string_view meaning;
};

// Throws std::out_of_range for an address outside 0..31.
const RegisterDescription& DescribeRegister(int address);

}  // namespace diag
