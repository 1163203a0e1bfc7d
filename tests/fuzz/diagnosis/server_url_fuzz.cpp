// The record server's URL as the user types it, on arbitrary bytes: what
// messages show of it is found without a crash in either form (URI or
// key/value text); what is shown never holds a password itself; and a
// password (with '/', '?', '@' or '%' in it) never shows, whether it is the
// URI's user's, a URI parameter or a keyword, whatever surrounds it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pg_db.h"

namespace {

void ExpectHidden(const std::string& url, const std::string& secret)
{
    if (!diag::ServerUrlHoldsPassword(url)) std::abort();
    if (diag::ServerUrlShown(url).find(secret) != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string shown = diag::ServerUrlShown(text);
    (void)diag::ServerUrlProblem(text);
    if (diag::ServerUrlHoldsPassword(shown)) std::abort();

    constexpr const char* kSecret = "Zq9/?@%pW";
    if (text.find("Zq9") != std::string::npos || text.find('@') != std::string::npos) return 0;
    ExpectHidden("postgresql://fitter:" + std::string(kSecret) + "@" + text, kSecret);
    if (text.find('&') == std::string::npos && text.find('?') == std::string::npos) {
        ExpectHidden("postgresql://records/db?" + text + "&password=" + kSecret, kSecret);
    }
    if (text.find_first_of(" \t\n\v\f\r'\\=") == std::string::npos && !text.empty()) {
        ExpectHidden("host=" + text + " password='" + std::string(kSecret) + "' dbname=x", kSecret);
    }
    return 0;
}
