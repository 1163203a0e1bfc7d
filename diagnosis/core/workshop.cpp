#include "workshop.h"

#include <initializer_list>

namespace diag {

namespace {

constexpr const char* kName = "Name";
constexpr const char* kAddress = "Address";
constexpr const char* kPhone = "Phone";

}  // namespace

Workshop ReadWorkshop(const ConfigFile& config)
{
    return {config.ReadString(kWorkshopSection, kName, ""), config.ReadString(kWorkshopSection, kAddress, ""),
            config.ReadString(kWorkshopSection, kPhone, "")};
}

void WriteWorkshop(ConfigFile& config, const Workshop& workshop)
{
    // Checked before the first key is written, so that a refused text
    // leaves the section as it was.
    for (const std::string* text : {&workshop.name, &workshop.address, &workshop.phone}) {
        if (text->find_first_of("\r\n") != std::string::npos) {
            throw ConfigError(ErrorCode::kWorkshopLineBreak, {*text});
        }
    }
    config.WriteString(kWorkshopSection, kName, workshop.name);
    config.WriteString(kWorkshopSection, kAddress, workshop.address);
    config.WriteString(kWorkshopSection, kPhone, workshop.phone);
}

}  // namespace diag
