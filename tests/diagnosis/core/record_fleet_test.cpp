// Who sees what on the record server: two PCs (members of hexor_pc) send
// their entries with their fleets; two fleet owners (members of
// hexor_fleet_owner, made as the README says) each read only the entries
// of the fleets listed for them in hexor_fleet_member, and write nothing;
// the PCs read all. Against a PostgreSQL the program starts itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "check_code.h"
#include "core_test_support.h"
#include "pg_test_server.h"
#include "record_server.h"

namespace diag {
namespace {

using testing_support::PgTestServer;
using testing_support::TempFolder;

HistoryRequest Request(const std::string& vehicle, const std::string& fleet)
{
    HistoryRequest request;
    request.tool = "tripctl";
    request.toolVersion = "1.0.0";
    request.port = "COM1";
    request.device = "/dev/ttyUSB0";
    request.identification = "Hexor 3.0b";
    request.vehicle = vehicle;
    request.fleet = fleet;
    request.request = "apply fleet.s_u";
    request.before = FactoryDefaults();
    return request;
}

std::set<std::string> Vehicles(const std::vector<ServerEntry>& entries)
{
    std::set<std::string> vehicles;
    for (const ServerEntry& e : entries) vehicles.insert(e.entry.vehicle);
    return vehicles;
}

// The SQL state of the statement's failure; "" when it was taken.
std::string Refusal(const std::string& url, const std::string& sql)
{
    pg::Connection connection = pg::Connection::Open(url, 3);
    try {
        connection.Exec(sql);
    } catch (const RecordServerError& e) {
        return e.sqlState();
    }
    return {};
}

class RecordFleetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server_ = std::make_unique<PgTestServer>();
        ASSERT_TRUE(server_->running()) << "PostgreSQL could not be started (see tests/pg_server.sh)";
        RecordServer::Connect(server_->Url()).Setup();
        // Two PCs, and two fleet owners with their accounts as the README
        // gives them.
        ASSERT_TRUE(server_->Sql("CREATE ROLE bay1 LOGIN IN ROLE hexor_pc; CREATE ROLE bay2 LOGIN IN ROLE hexor_pc;"
                                 " CREATE ROLE owner_a LOGIN PASSWORD 'a-secret' IN ROLE hexor_fleet_owner;"
                                 " CREATE ROLE owner_b LOGIN PASSWORD 'b-secret' IN ROLE hexor_fleet_owner;"
                                 " INSERT INTO hexor_fleet_member VALUES ('owner_a', 'North Fleet');"
                                 " INSERT INTO hexor_fleet_member VALUES ('owner_b', 'South Fleet');"
                                 // A fleet listed empty is nobody's: it shows no entry without a fleet.
                                 " INSERT INTO hexor_fleet_member VALUES ('owner_b', '')"));
        pc1_ = std::make_unique<TempFolder>();
        pc2_ = std::make_unique<TempFolder>();
        History first = History::Open(pc1_->path());
        first.Complete(first.Begin(Request("VAN-1", "North Fleet")), {FactoryDefaults(), Outcome::kSet, {}, {}});
        first.Begin(Request("VAN-2", "south fleet"));  // the fleet typed in another case
        first.Begin(Request("VAN-3", ""));
        first.Begin(Request("VAN-5", "North Fleet 2"));
        History second = History::Open(pc2_->path());
        second.Begin(Request("VAN-4", "North Fleet"));
        ASSERT_EQ(UploadSummary(UploadWaiting(first, server_->Url("bay1"))), "sent 4, waiting 0, refused 0");
        ASSERT_EQ(UploadSummary(UploadWaiting(second, server_->Url("bay2"))), "sent 1, waiting 0, refused 0");
    }
    static void TearDownTestSuite()
    {
        pc1_.reset();
        pc2_.reset();
        server_.reset();
    }
    static std::string Url(const std::string& role) { return server_->Url(role); }
    static std::string UuidOf(const std::string& vehicle)
    {
        for (const ServerEntry& e : RecordServer::Connect(Url("bay1")).List({})) {
            if (e.entry.vehicle == vehicle) return e.entry.uuid;
        }
        return {};
    }

    static std::unique_ptr<PgTestServer> server_;
    static std::unique_ptr<TempFolder> pc1_;
    static std::unique_ptr<TempFolder> pc2_;
};

std::unique_ptr<PgTestServer> RecordFleetTest::server_;
std::unique_ptr<TempFolder> RecordFleetTest::pc1_;
std::unique_ptr<TempFolder> RecordFleetTest::pc2_;

TEST_F(RecordFleetTest, EveryPcReadsEveryEntryWithItsFleet)
{
    for (const char* pc : {"bay1", "bay2"}) {
        const std::vector<ServerEntry> all = RecordServer::Connect(Url(pc)).List({});
        EXPECT_EQ(Vehicles(all), (std::set<std::string>{"VAN-1", "VAN-2", "VAN-3", "VAN-4", "VAN-5"})) << pc;
    }
    const std::optional<ServerEntry> van2 = RecordServer::Connect(Url("bay2")).Get(UuidOf("VAN-2"));
    ASSERT_TRUE(van2.has_value());
    EXPECT_EQ(van2->entry.fleet, "south fleet");
    // The fleet filter of history --server: the whole name, any case, '*'.
    RecordServer pc = RecordServer::Connect(Url("bay2"));
    EXPECT_EQ(Vehicles(pc.List({.fleet = "NORTH FLEET"})), (std::set<std::string>{"VAN-1", "VAN-4"}));
    EXPECT_EQ(Vehicles(pc.List({.fleet = "north*"})), (std::set<std::string>{"VAN-1", "VAN-4", "VAN-5"}));
    EXPECT_EQ(Vehicles(pc.List({.vehicle = "VAN-4", .fleet = "North Fleet"})), (std::set<std::string>{"VAN-4"}));
    EXPECT_TRUE(pc.List({.fleet = "North"}).empty());
}

TEST_F(RecordFleetTest, AFleetOwnerReadsOnlyItsFleetsEntries)
{
    RecordServer a = RecordServer::Connect(Url("owner_a"));
    EXPECT_EQ(Vehicles(a.List({})), (std::set<std::string>{"VAN-1", "VAN-4"}));
    EXPECT_EQ(Vehicles(a.List({.fleet = "*"})), (std::set<std::string>{"VAN-1", "VAN-4"}));
    RecordServer b = RecordServer::Connect(Url("owner_b"));
    EXPECT_EQ(Vehicles(b.List({})), (std::set<std::string>{"VAN-2"}));  // any case; no entry without a fleet

    EXPECT_FALSE(a.Get(UuidOf("VAN-2")).has_value());
    EXPECT_FALSE(b.Get(UuidOf("VAN-1")).has_value());
    EXPECT_FALSE(a.Get(UuidOf("VAN-3")).has_value());
    ASSERT_TRUE(a.Get(UuidOf("VAN-1")).has_value());
    EXPECT_FALSE(a.Revisions(UuidOf("VAN-1")).empty());
    EXPECT_TRUE(a.Revisions(UuidOf("VAN-2")).empty());
    EXPECT_TRUE(b.Revisions(UuidOf("VAN-1")).empty());

    // Its own memberships only.
    pg::Connection owner = pg::Connection::Open(Url("owner_a"), 3);
    EXPECT_EQ(owner.Exec("SELECT string_agg(fleet, ',') FROM hexor_fleet_member").Text(0, 0), "North Fleet");
    EXPECT_EQ(owner.Exec("SELECT count(*) FROM hexor_record_revision").Text(0, 0),
              std::to_string(a.Revisions(UuidOf("VAN-1")).size() + a.Revisions(UuidOf("VAN-4")).size()));
}

// A record set up before the fleet owners' policy used the index holds it
// as a subquery per row; setup replaces it, once, and who sees what stays.
TEST_F(RecordFleetTest, SetupBringsAnEarlierFleetOwnersPolicyToItsIndexedForm)
{
    ASSERT_TRUE(server_->Sql("ALTER POLICY hexor_fleet_owner_read ON hexor_record USING (fleet <> '' AND"
                             " hexor_fold(fleet) IN (SELECT hexor_fold(m.fleet) FROM hexor_fleet_member m"
                             " WHERE m.role = current_user))"));
    EXPECT_EQ(RecordServer::Connect(server_->Url()).Setup(),
              std::vector<std::string>{"indexed form of the row policy of hexor_record for fleet owners"});
    EXPECT_EQ(RecordServer::Connect(server_->Url()).Setup(), std::vector<std::string>{});

    pg::Connection owner = pg::Connection::Open(Url("owner_a"), 3);
    const std::string plan =
        owner.Exec("EXPLAIN SELECT uuid FROM hexor_record WHERE hexor_fold(fleet) > ''").Text(0, 0) +
        owner.Exec("SELECT qual FROM pg_policies WHERE tablename = 'hexor_record'"
                   " AND policyname = 'hexor_fleet_owner_read'")
            .Text(0, 0);
    EXPECT_EQ(plan.find("SubPlan"), std::string::npos) << plan;
    EXPECT_NE(plan.find("= ANY (ARRAY("), std::string::npos) << plan;

    EXPECT_EQ(Vehicles(RecordServer::Connect(Url("owner_a")).List({})), (std::set<std::string>{"VAN-1", "VAN-4"}));
    EXPECT_EQ(Vehicles(RecordServer::Connect(Url("owner_b")).List({})), (std::set<std::string>{"VAN-2"}));
    EXPECT_FALSE(RecordServer::Connect(Url("owner_a")).Get(UuidOf("VAN-3")).has_value());
}

TEST_F(RecordFleetTest, AFleetOwnerWritesNothing)
{
    const std::string van1 = UuidOf("VAN-1");
    const std::vector<std::string> writes = {
        "UPDATE hexor_record SET vehicle = 'VAN-9' WHERE uuid = '" + van1 + "'",
        "DELETE FROM hexor_record WHERE uuid = '" + van1 + "'",
        "INSERT INTO hexor_record (uuid, local_id, time_ms, utc_offset, tool, tool_version, \"user\", host, port,"
        " device, identification, vehicle, request, failed_registers, revision, fleet) VALUES"
        " ('0f8fad5b-d9cb-469f-a165-70867728950e', 1, 0, 0, 't', 'v', 'u', 'h', 'p', 'd', 'i', 'VAN-9', 'r', '', 1,"
        " 'North Fleet')",
        // No owner can give itself another fleet.
        "INSERT INTO hexor_fleet_member VALUES ('owner_a', 'South Fleet')",
        "UPDATE hexor_fleet_member SET fleet = 'South Fleet'",
        "DELETE FROM hexor_record_revision",
        "UPDATE hexor_record_schema SET version = 1",
    };
    for (const std::string& sql : writes) EXPECT_EQ(Refusal(Url("owner_a"), sql), "42501") << sql;
    // An upload as a fleet owner goes nowhere either.
    TempFolder pc;
    History history = History::Open(pc.path());
    history.Begin(Request("VAN-7", "North Fleet"));
    const UploadOutcome outcome = UploadWaiting(history, Url("owner_a"));
    EXPECT_EQ(outcome.sent, 0);
    EXPECT_EQ(Vehicles(RecordServer::Connect(Url("bay1")).List({.vehicle = "VAN-7"})), std::set<std::string>{});
    EXPECT_EQ(RecordServer::Connect(Url("bay1")).Get(van1)->entry.vehicle, "VAN-1");
}

// What the owner reads is what the PC recorded: the certificate's check
// code made from the local entry is the one its owner's copy gives.
TEST_F(RecordFleetTest, TheOwnersCopyHasTheLocalEntrysCheckCode)
{
    const History history = History::Open(pc1_->path(), History::Mode::kRead);
    const std::vector<HistoryEntry> local = history.List({.vehicle = "VAN-1"});
    ASSERT_EQ(local.size(), 1u);
    ASSERT_TRUE(local[0].uploaded);
    const std::optional<ServerEntry> copy = RecordServer::Connect(Url("owner_a")).Get(local[0].uuid);
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(CheckCode(copy->entry), CheckCode(local[0]));
    EXPECT_TRUE(CheckCodeMatches(copy->entry, CheckCode(local[0])));
}

}  // namespace
}  // namespace diag
