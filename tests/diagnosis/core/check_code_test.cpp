// The check code of a certificate: it changes with every fact the
// certificate states, stays the same for the entry's copy on the record
// server, is the SHA-256 of the canonical form, and reads back from the
// address printed on the certificate.
#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "check_code.h"
#include "core_test_support.h"
#include "record_config.h"
#include "record_web.h"

namespace diag {
namespace {

using testing_support::With;

// Each call builds a fresh entry, so a test can alter its own copy without touching another's.
// Both register sets and both instrument times hold a value here. The changes below rely on that:
// some add to a register through the optional, which needs a value in it, and others reset it,
// which would change nothing if it were already empty.
HistoryEntry Entry()
{
    HistoryEntry e;
    e.id = 112;
    e.uuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    e.timeMs = 1700000000123;
    e.utcOffsetSeconds = 3600;
    e.tool = "tripctl";
    e.toolVersion = "1.0.0";
    e.user = "anna";
    e.host = "bay-2";
    e.port = "COM1";
    e.device = "/dev/ttyUSB0";
    e.identification = "Hexor 3.0b";
    e.vehicle = "YK21 ABX";
    e.fleet = "North Fleet";
    e.request = "apply fleet.s_u";
    e.before = FactoryDefaults();
    e.after = With({{7, 3}, {12, 21}});
    e.outcome = Outcome::kFailed;
    e.failedRegisters = {12};
    e.instrumentTime = "101500";
    e.timeSet = "101502";
    return e;
}

// One edit to a fresh entry. The field text only labels a failed expectation; apply does the work
// and must leave the entry different from what Entry() returns, or the test that runs the list
// fails.
struct Change {
    const char* field;
    std::function<void(HistoryEntry&)> apply;
};

// Every fact the certificate states, changed one at a time.
const std::vector<Change> kChanges = {
    {"uuid", [](HistoryEntry& e) { e.uuid = "0f8fad5b-d9cb-469f-a165-70867728950f"; }},
    {"entry", [](HistoryEntry& e) { e.id = 113; }},
    {"time", [](HistoryEntry& e) { e.timeMs += 1000; }},
    {"offset", [](HistoryEntry& e) { e.utcOffsetSeconds = 7200; }},
    {"tool", [](HistoryEntry& e) { e.tool = "Diagnosis"; }},
    {"version", [](HistoryEntry& e) { e.toolVersion = "1.0.1"; }},
    {"user", [](HistoryEntry& e) { e.user = "bert"; }},
    {"host", [](HistoryEntry& e) { e.host = "bay-3"; }},
    {"port", [](HistoryEntry& e) { e.port = "COM2"; }},
    {"device", [](HistoryEntry& e) { e.device = "/dev/ttyUSB1"; }},
    {"identification", [](HistoryEntry& e) { e.identification = "Hexor 3.0c"; }},
    {"vehicle", [](HistoryEntry& e) { e.vehicle = "YK21 ABY"; }},
    {"vehicle case", [](HistoryEntry& e) { e.vehicle = "yk21 abx"; }},
    {"fleet", [](HistoryEntry& e) { e.fleet = "South Fleet"; }},
    {"fleet emptied", [](HistoryEntry& e) { e.fleet.clear(); }},
    {"request", [](HistoryEntry& e) { e.request = "apply other.s_u"; }},
    {"before register", [](HistoryEntry& e) { (*e.before)[31] += 1; }},
    {"before unknown", [](HistoryEntry& e) { e.before.reset(); }},
    {"before damaged", [](HistoryEntry& e) {
         // Emptied first, so that this entry differs from the one of "before unknown" in the flag
         // alone. The two must still give different codes, since damaged registers are not the
         // same statement as unknown ones.
         e.before.reset();
         e.beforeDamaged = true;
     }},
    {"after register", [](HistoryEntry& e) { (*e.after)[0] += 1; }},
    {"after unknown", [](HistoryEntry& e) { e.after.reset(); }},
    {"outcome", [](HistoryEntry& e) { e.outcome = Outcome::kSet; }},
    {"failed registers", [](HistoryEntry& e) { e.failedRegisters = {12, 13}; }},
    {"instrument time", [](HistoryEntry& e) { e.instrumentTime = "101501"; }},
    {"instrument time unknown", [](HistoryEntry& e) { e.instrumentTime.reset(); }},
    {"time set", [](HistoryEntry& e) { e.timeSet = "101503"; }},
    {"time set empty", [](HistoryEntry& e) { e.timeSet = ""; }},
    // Text moved from one field to the next: the lengths keep them apart.
    {"text moved between fields", [](HistoryEntry& e) {
         // Joined together, the two texts read the same before and after: "YK21 ABX" + "North
         // Fleet" equals "YK21 ABXN" + "orth Fleet". Only the split moves, from 8 and 11 bytes to
         // 9 and 10.
         e.vehicle = "YK21 ABXN";
         e.fleet = "orth Fleet";
     }},
    {"field lines forged in a text", [](HistoryEntry& e) { e.vehicle = "YK21 ABX\nfleet:5:Other"; }},
};

TEST(CheckCodeTest, ChangesWithEveryFactTheCertificateStates)
{
    const std::string form = CertificateCanonicalForm(Entry());
    const std::string code = CheckCode(Entry());
    // Starts with the unchanged entry's code, so the final count also covers a change that falls
    // back to it.
    std::set<std::string> codes = {code};
    for (const Change& change : kChanges) {
        // Taken anew on each pass; otherwise the changes would pile up and a fact missing from the
        // form could hide behind an earlier one.
        HistoryEntry changed = Entry();
        change.apply(changed);
        EXPECT_NE(CertificateCanonicalForm(changed), form) << change.field;
        EXPECT_NE(CheckCode(changed), code) << change.field;
        EXPECT_FALSE(CheckCodeMatches(changed, code)) << change.field;
        codes.insert(CheckCode(changed));
    }
    // Comparing with the original code alone would not show two changes that collide with each
    // other. A set drops duplicates, so its size is the number of changes plus one only if all
    // codes differ pairwise.
    EXPECT_EQ(codes.size(), kChanges.size() + 1) << "two changes gave one code";
    EXPECT_TRUE(CheckCodeMatches(Entry(), code));
}

// What the certificate does not state, and what only the server's copy
// differs in, leaves the code as it is.
TEST(CheckCodeTest, SameForTheServersCopyOfTheEntry)
{
    HistoryEntry local = Entry();
    // The NUL is added as a single char because a string literal converted to std::string would
    // end at it.
    local.vehicle = std::string("VAN\xff") + '\0' + "12";
    local.host = "bay\xed\xa0\x80";  // a surrogate's bytes
    local.before.reset();
    local.beforeDamaged = true;
    // Copied once the damage is set, so the two entries differ only in the vehicle, host and uuid
    // assigned below. The vehicle literal is split before "12" because a hex escape takes in all
    // hex digits that follow it.
    HistoryEntry server = local;
    // As the server keeps them: U+FFFD for each byte of no character, no NUL.
    server.vehicle = "VAN\xEF\xBF\xBD"
                     "12";
    // The surrogate's three bytes become three replacement characters, one for each byte and not
    // one for the sequence.
    server.host = "bay\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD";
    // Letter case does not count in the uuid, whereas in the vehicle it does: "yk21 abx" is among
    // the changes that must alter the code.
    server.uuid = "0F8FAD5B-D9CB-469F-A165-70867728950E";
    EXPECT_EQ(CertificateCanonicalForm(server), CertificateCanonicalForm(local));
    EXPECT_EQ(CheckCode(server), CheckCode(local));
    EXPECT_NE(CertificateCanonicalForm(server).find("\nbefore:7:damaged\n"), std::string::npos);
}

TEST(CheckCodeTest, IsTheUuidAndTheStartOfTheSha256OfTheCanonicalForm)
{
    HistoryEntry e = Entry();
    // An empty list and an unknown time, to show how the form writes each: the list as length 0,
    // the time as a dash.
    e.failedRegisters.clear();
    e.instrumentTime.reset();
    const std::string form = CertificateCanonicalForm(e);
    // Each line is name, length, text, as in "vehicle:8:YK21 ABX". The comparison stops where the
    // register values begin.
    EXPECT_EQ(form.substr(0, form.find("before:")),
              "hexor-certificate 1\n"
              "uuid:36:0f8fad5b-d9cb-469f-a165-70867728950e\n"
              "entry:3:112\n"
              "time_ms:13:1700000000123\n"
              "utc_offset:4:3600\n"
              "tool:7:tripctl\n"
              "tool_version:5:1.0.0\n"
              "user:4:anna\n"
              "host:5:bay-2\n"
              "port:4:COM1\n"
              "device:12:/dev/ttyUSB0\n"
              "identification:10:Hexor 3.0b\n"
              "vehicle:8:YK21 ABX\n"
              "fleet:11:North Fleet\n"
              "request:15:apply fleet.s_u\n");
    // "0:" is an empty text and "-" a value that is not there, which keeps an empty time apart
    // from an unknown one.
    EXPECT_NE(form.find("\noutcome:6:failed\nfailed_registers:0:\ninstrument_time:-\ntime_set:6:101502\n"),
              std::string::npos)
        << form;
    const QByteArray sha = QCryptographicHash::hash(QByteArray::fromStdString(form), QCryptographicHash::Sha256);
    // Sixteen hex digits are the first 8 of the hash's 32 bytes.
    const std::string expected = sha.toHex().left(16).toStdString();
    EXPECT_EQ(CheckDigest(e), expected);
    EXPECT_EQ(CheckCode(e), "0f8fad5b-d9cb-469f-a165-70867728950e-" + expected);
    // 36 characters of uuid, a hyphen and 16 of digest make 53.
    EXPECT_EQ(CheckCode(e).size(), kCheckCodeLength);
}

TEST(CheckCodeTest, ParsesOnlyAWholeCode)
{
    const std::string uuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    // The digest is well formed but not that of Entry(): parsing looks at the shape alone, and the
    // comparison with an entry comes later.
    const std::string code = uuid + "-3a7bd3e2360a3d29";
    const std::optional<CheckCodeParts> parts = ParseCheckCode(code);
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->uuid, uuid);
    EXPECT_EQ(parts->digest, "3a7bd3e2360a3d29");
    // Capitals are accepted, and both parts come back in lower case.
    const std::optional<CheckCodeParts> upper = ParseCheckCode("0F8FAD5B-D9CB-469F-A165-70867728950E-3A7BD3E2360A3D29");
    ASSERT_TRUE(upper.has_value());
    EXPECT_EQ(upper->uuid, uuid);
    EXPECT_EQ(upper->digest, "3a7bd3e2360a3d29");
    // Among these, the one with "z" has the right total length of 53: its uuid part is one
    // character too long and its digest one too short, so a length check alone would let it
    // through.
    for (const std::string& bad : std::vector<std::string>{std::string(), uuid, uuid + "-", uuid + "-3a7bd3e2360a3d2", code + "0",
                                                           " " + code, code + "\n", uuid + "_3a7bd3e2360a3d29", uuid + "-3a7bd3e2360a3d2g",
                                                           "0f8fad5bxd9cb-469f-a165-70867728950e-3a7bd3e2360a3d29",
                                                           "0f8fad5b-d9cb-469f-a165-7086772895z0e-3a7bd3e2360a3d2",
                                                           "../../../../../../../../../../../../etc/passwd/3a7bd3e2360a3d29"}) {
        EXPECT_FALSE(ParseCheckCode(bad).has_value()) << bad;
    }
    EXPECT_FALSE(CheckCodeMatches(Entry(), code));
    HistoryEntry other = Entry();
    other.uuid = "1f8fad5b-d9cb-469f-a165-70867728950e";
    EXPECT_FALSE(CheckCodeMatches(other, CheckCode(Entry())));  // another entry, though the digest were equal
}

TEST(CheckCodeTest, PublicAddressAndTheAddressThatChecks)
{
    const std::vector<std::pair<std::string, bool>> addresses = {
        {"https://records.example", true},
        {"https://records.example/", true},
        {"http://192.168.10.5:8080/hexor", true},
        {"https://records.example/a b", false},
        {"https://records.example/\x1b[2J", false},
        {"https://records.example/?x=1", false},
        {"https://records.example/#top", false},
        {"https://records.example/\"onload", false},
        {"ftp://records.example", false},
        {"records.example", false},
        {"https://", false},
        {"https:///verify", false},
        {"https://records.example/" + std::string(kWebAddressMaxLength - 24, 'a'), true},
        {"https://records.example/" + std::string(kWebAddressMaxLength - 23, 'a'), false},
        {"", false},
    };
    for (const auto& [address, fine] : addresses) {
        EXPECT_EQ(WebAddressProblem(address).empty(), fine) << address << ": " << WebAddressProblem(address);
    }
    EXPECT_EQ(VerifyAddress("https://records.example", "CODE"), "https://records.example/verify/CODE");
    // Trailing slashes, however many, give way to a single one before "verify".
    EXPECT_EQ(VerifyAddress("https://records.example/hexor//", "CODE"), "https://records.example/hexor/verify/CODE");
}

// [Record] Web= as Communicate > Workshop... keeps it: an address that
// cannot be printed is refused before anything is written, and one put in
// the file by hand is not printed.
TEST(CheckCodeTest, TheRecordsWebAddressInTheConfigurationFile)
{
    testing_support::TempFolder folder;
    ConfigFile config(folder / "DiagIniFile.ini");
    // Spaces around the address are dropped before it is kept.
    WriteRecordWeb(config, "  https://records.example/hexor ");
    EXPECT_EQ(ReadRecordWeb(config), "https://records.example/hexor");
    EXPECT_THROW(WriteRecordWeb(config, "records.example"), ConfigError);
    EXPECT_THROW(CheckRecordWeb("https://records.example/\n"), ConfigError);
    EXPECT_EQ(ReadRecordWeb(config), "https://records.example/hexor");
    // Written past the address check, as a hand edit would be, so the reader has to refuse it
    // itself.
    config.WriteString(kRecordSection, kRecordWebKey, "javascript:alert(1)");
    EXPECT_EQ(ReadRecordWeb(config), "");
    WriteRecordWeb(config, "");
    // Read directly, because ReadRecordWeb would also answer "" for the refused text above. The
    // empty address is accepted here and clears the setting, though WebAddressProblem reports one
    // for it.
    EXPECT_EQ(config.ReadString(kRecordSection, kRecordWebKey, "none"), "");
}

}  // namespace
}  // namespace diag
