// The record server's tables, roles and row policies, made or brought up
// to date by its owner (tripctl record-server-setup). The PCs only read,
// insert and update; they never create anything.
//
// What the server holds:
//   hexor_record           one row per entry, its newest revision; pc_role
//                          is the role that first sent the entry and
//                          sent_by the one that sent this revision, both
//                          set by the server (a trigger), never by a PC
//   hexor_record_revision  every revision the server took, appended by a
//                          trigger that the PCs cannot bypass (they may
//                          only read this table)
//   hexor_record_schema    the version of all of it
//   hexor_fleet_member     which fleet owner role sees which fleet
// Row policies: a member of hexor_pc reads every entry, inserts entries as
// itself and updates only the entries it sent; nobody but the owner may
// delete. A member of hexor_fleet_owner reads its own fleet memberships,
// and only the entries (and their revisions) whose fleet is one of them:
// the whole name, any case of ASCII letters, as the history's filter
// compares; an entry without a fleet is no fleet's. It writes nothing.
#include "record_server.h"

#include <array>

namespace diag {

namespace {

struct Step {
    const char* what;    // what setup reports as created
    const char* exists;  // SQL returning one row, "t" when it is there already
    const char* make;    // SQL making it
};

constexpr const char* kColumns =
    "uuid, local_id, time_ms, utc_offset, tool, tool_version, \"user\", host, port, device, identification,"
    " vehicle, request, before, after, outcome, failed_registers, instrument_time, time_set, revision, fleet";

// The entries a fleet owner reads: those of its own fleets (a macro, as it
// is joined to the statements that make and mend the policy as they are
// compiled).
#define HEXOR_FLEET_OWNER_READS /* NOLINT(cppcoreguidelines-macro-usage) */                               \
    "fleet <> '' AND hexor_fold(fleet) = ANY (ARRAY(SELECT hexor_fold(m.fleet) FROM hexor_fleet_member m" \
    " WHERE m.role = current_user))"

// The order matters: tables before the policies and grants on them.
constexpr std::array<Step, 21> kSteps = {{
    {"role hexor_pc", "SELECT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'hexor_pc')",
     "CREATE ROLE hexor_pc NOLOGIN"},
    {"role hexor_fleet_owner", "SELECT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'hexor_fleet_owner')",
     "CREATE ROLE hexor_fleet_owner NOLOGIN"},
    {"table hexor_record_schema", "SELECT to_regclass('hexor_record_schema') IS NOT NULL",
     "CREATE TABLE hexor_record_schema (version integer NOT NULL)"},
    {"table hexor_record", "SELECT to_regclass('hexor_record') IS NOT NULL",
     "CREATE TABLE hexor_record ("
     " uuid uuid PRIMARY KEY,"
     " local_id bigint NOT NULL,"
     " time_ms bigint NOT NULL, utc_offset integer NOT NULL,"
     " tool text NOT NULL, tool_version text NOT NULL,"
     " \"user\" text NOT NULL, host text NOT NULL,"
     " port text NOT NULL, device text NOT NULL, identification text NOT NULL,"
     " vehicle text NOT NULL, request text NOT NULL,"
     " before text, after text, outcome text, failed_registers text NOT NULL,"
     " instrument_time text, time_set text,"
     " revision bigint NOT NULL,"
     " received timestamptz NOT NULL DEFAULT now())"},
    // A record of the first version gets the columns naming the PCs; its
    // rows are the owner's.
    {"column hexor_record.pc_role",
     "SELECT EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = 'hexor_record'::regclass"
     " AND attname = 'pc_role' AND NOT attisdropped)",
     "ALTER TABLE hexor_record ADD COLUMN pc_role name NOT NULL DEFAULT current_user,"
     " ADD COLUMN sent_by name NOT NULL DEFAULT current_user"},
    // The fleet the vehicle belongs to (its owner); entries sent before
    // name none.
    {"column hexor_record.fleet",
     "SELECT EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = 'hexor_record'::regclass"
     " AND attname = 'fleet' AND NOT attisdropped)",
     "ALTER TABLE hexor_record ADD COLUMN fleet text NOT NULL DEFAULT ''"},
    {"table hexor_record_revision", "SELECT to_regclass('hexor_record_revision') IS NOT NULL",
     "CREATE TABLE hexor_record_revision ("
     " uuid uuid NOT NULL, revision bigint NOT NULL, sent_by name NOT NULL,"
     " received timestamptz NOT NULL, entry jsonb NOT NULL);"
     "CREATE INDEX hexor_record_revision_entry ON hexor_record_revision (uuid, revision);"
     "INSERT INTO hexor_record_revision (uuid, revision, sent_by, received, entry)"
     " SELECT r.uuid, r.revision, r.sent_by, r.received, to_jsonb(r) FROM hexor_record r"},
    {"table hexor_fleet_member", "SELECT to_regclass('hexor_fleet_member') IS NOT NULL",
     "CREATE TABLE hexor_fleet_member (role name NOT NULL, fleet text NOT NULL, PRIMARY KEY (role, fleet))"},
    // The vehicle filter ignores the case of ASCII letters only, as the
    // local history's does: both list the same entries.
    {"function hexor_fold",
     "SELECT EXISTS (SELECT 1 FROM pg_proc WHERE proname = 'hexor_fold' AND pronamespace = current_schema()::regnamespace)",
     "CREATE OR REPLACE FUNCTION hexor_fold(text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE"
     " AS $$SELECT translate($1, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz')$$"},
    {"index hexor_record_newest", "SELECT to_regclass('hexor_record_newest') IS NOT NULL",
     "DROP INDEX IF EXISTS hexor_record_time;"
     "CREATE INDEX hexor_record_newest ON hexor_record (time_ms DESC, host, local_id DESC)"},
    {"index hexor_record_vehicle", "SELECT to_regclass('hexor_record_vehicle') IS NOT NULL",
     "CREATE INDEX hexor_record_vehicle ON hexor_record (hexor_fold(vehicle) text_pattern_ops, time_ms DESC)"},
    // A fleet owner's entries are found by their fleet, newest first.
    {"index hexor_record_fleet", "SELECT to_regclass('hexor_record_fleet') IS NOT NULL",
     "CREATE INDEX hexor_record_fleet ON hexor_record (hexor_fold(fleet) text_pattern_ops, time_ms DESC)"},
    // Each van's newest entry, van after van (the web's list of vans): by
    // folded fleet first, so that a fleet owner's row policy enters it at
    // its own fleets.
    {"index hexor_record_van", "SELECT to_regclass('hexor_record_van') IS NOT NULL",
     "CREATE INDEX hexor_record_van ON hexor_record (hexor_fold(fleet), fleet, vehicle, time_ms DESC, uuid)"},
    // The stamp runs as the sender (current_user is the PC's role); the
    // keeper as the owner, so that the PCs need no right on the revisions.
    {"trigger hexor_record_stamp",
     "SELECT EXISTS (SELECT 1 FROM pg_trigger WHERE tgname = 'hexor_record_stamp'"
     " AND tgrelid = 'hexor_record'::regclass)",
     "CREATE OR REPLACE FUNCTION hexor_record_stamp() RETURNS trigger LANGUAGE plpgsql AS $$"
     "BEGIN"
     "  IF TG_OP = 'INSERT' THEN NEW.pc_role := current_user; ELSE NEW.pc_role := OLD.pc_role; END IF;"
     "  NEW.sent_by := current_user; NEW.received := now(); RETURN NEW;"
     " END$$;"
     "CREATE TRIGGER hexor_record_stamp BEFORE INSERT OR UPDATE ON hexor_record"
     " FOR EACH ROW EXECUTE FUNCTION hexor_record_stamp()"},
    {"trigger hexor_record_keep",
     "SELECT EXISTS (SELECT 1 FROM pg_trigger WHERE tgname = 'hexor_record_keep'"
     " AND tgrelid = 'hexor_record'::regclass)",
     "CREATE OR REPLACE FUNCTION hexor_record_keep() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER"
     " SET search_path FROM CURRENT AS $$"
     "BEGIN"
     "  INSERT INTO hexor_record_revision (uuid, revision, sent_by, received, entry)"
     "   VALUES (NEW.uuid, NEW.revision, NEW.sent_by, NEW.received, to_jsonb(NEW));"
     "  RETURN NULL;"
     " END$$;"
     "REVOKE ALL ON FUNCTION hexor_record_keep() FROM PUBLIC;"
     "CREATE TRIGGER hexor_record_keep AFTER INSERT OR UPDATE ON hexor_record"
     " FOR EACH ROW EXECUTE FUNCTION hexor_record_keep()"},
    {"row policies of hexor_record",
     "SELECT EXISTS (SELECT 1 FROM pg_policies WHERE tablename = 'hexor_record' AND policyname = 'hexor_pc_read'"
     " AND schemaname = current_schema())",
     "ALTER TABLE hexor_record ENABLE ROW LEVEL SECURITY;"
     "CREATE POLICY hexor_pc_read ON hexor_record FOR SELECT TO hexor_pc USING (true);"
     "CREATE POLICY hexor_pc_insert ON hexor_record FOR INSERT TO hexor_pc WITH CHECK (pc_role = current_user);"
     "CREATE POLICY hexor_pc_update ON hexor_record FOR UPDATE TO hexor_pc"
     " USING (pc_role = current_user) WITH CHECK (pc_role = current_user)"},
    {"row policies of hexor_record_revision",
     "SELECT EXISTS (SELECT 1 FROM pg_policies WHERE tablename = 'hexor_record_revision'"
     " AND policyname = 'hexor_pc_read' AND schemaname = current_schema())",
     "ALTER TABLE hexor_record_revision ENABLE ROW LEVEL SECURITY;"
     "CREATE POLICY hexor_pc_read ON hexor_record_revision FOR SELECT TO hexor_pc USING (true)"},
    // Its own fleets' entries, and nothing for a fleet listed empty. The
    // fleets are gathered once per statement into an array, so that the
    // entries are found through hexor_record_fleet; as a subquery per row
    // (IN (SELECT ...)) every entry of the record was read and filtered.
    {"row policy of hexor_record for fleet owners",
     "SELECT EXISTS (SELECT 1 FROM pg_policies WHERE tablename = 'hexor_record'"
     " AND policyname = 'hexor_fleet_owner_read' AND schemaname = current_schema())",
     "CREATE POLICY hexor_fleet_owner_read ON hexor_record FOR SELECT TO hexor_fleet_owner USING (" HEXOR_FLEET_OWNER_READS ")"},
    // A record set up with the subquery form gets the indexed one; who sees
    // what stays the same.
    {"indexed form of the row policy of hexor_record for fleet owners",
     "SELECT NOT EXISTS (SELECT 1 FROM pg_policies WHERE tablename = 'hexor_record'"
     " AND policyname = 'hexor_fleet_owner_read' AND schemaname = current_schema()"
     " AND qual NOT LIKE '%= ANY (ARRAY(%')",
     "ALTER POLICY hexor_fleet_owner_read ON hexor_record USING (" HEXOR_FLEET_OWNER_READS ")"},
    // The revisions of the entries it may read (hexor_record's policy
    // applies within the condition).
    {"row policy of hexor_record_revision for fleet owners",
     "SELECT EXISTS (SELECT 1 FROM pg_policies WHERE tablename = 'hexor_record_revision'"
     " AND policyname = 'hexor_fleet_owner_read' AND schemaname = current_schema())",
     "CREATE POLICY hexor_fleet_owner_read ON hexor_record_revision FOR SELECT TO hexor_fleet_owner"
     " USING (EXISTS (SELECT 1 FROM hexor_record r WHERE r.uuid = hexor_record_revision.uuid))"},
    {"row policies of hexor_fleet_member",
     "SELECT EXISTS (SELECT 1 FROM pg_policies WHERE tablename = 'hexor_fleet_member'"
     " AND policyname = 'hexor_fleet_owner_own' AND schemaname = current_schema())",
     "ALTER TABLE hexor_fleet_member ENABLE ROW LEVEL SECURITY;"
     "CREATE POLICY hexor_fleet_owner_own ON hexor_fleet_member FOR SELECT TO hexor_fleet_owner"
     " USING (role = current_user)"},
}};

// Granted every time (GRANT is idempotent), so that a right taken away by
// hand comes back. The PCs may write the entry's own columns, never pc_role, sent_by or
// received (and the trigger sets those whatever is sent).
std::string Grants()
{
    const std::string columns = kColumns;
    return "DO $$BEGIN EXECUTE format('GRANT USAGE ON SCHEMA %I TO hexor_pc, hexor_fleet_owner', current_schema());"
           " END$$;"
           "REVOKE ALL ON hexor_record, hexor_record_revision, hexor_record_schema, hexor_fleet_member FROM PUBLIC;"
           "GRANT SELECT ON hexor_record, hexor_record_revision, hexor_record_schema TO hexor_pc;"
           "GRANT INSERT (" +
           columns + "), UPDATE (" + columns +
           ") ON hexor_record TO hexor_pc;"
           "GRANT SELECT ON hexor_record, hexor_record_revision, hexor_record_schema, hexor_fleet_member"
           " TO hexor_fleet_owner;"
           "GRANT EXECUTE ON FUNCTION hexor_fold(text) TO hexor_pc, hexor_fleet_owner";
}

constexpr const char* kSetupLock = "SELECT pg_advisory_xact_lock(7406516)";

}  // namespace

std::vector<std::string> RecordServer::Setup()
{
    std::vector<std::string> created;
    connection_.Exec("BEGIN");
    try {
        connection_.Exec(kSetupLock);
        connection_.Exec("SET LOCAL client_min_messages = warning");  // "does not exist, skipping"

        const std::int64_t found = SchemaVersion();
        if (found > kRecordServerSchemaVersion) ThrowNewer(found);
        for (const Step& step : kSteps) {
            if (connection_.Exec(step.exists).Text(0, 0) == "t") continue;
            connection_.Exec(step.make);
            created.emplace_back(step.what);
        }
        connection_.Exec(Grants());
        connection_.Exec("DELETE FROM hexor_record_schema");
        connection_.Exec("INSERT INTO hexor_record_schema (version) VALUES ($1::integer)",
                         {std::to_string(kRecordServerSchemaVersion)});
        connection_.Exec("COMMIT");
    } catch (const RecordServerError&) {
        try {
            connection_.Exec("ROLLBACK");
        } catch (const RecordServerError&) {  // NOLINT(bugprone-empty-catch): the connection is gone with it
        }
        throw;
    }
    return created;
}

}  // namespace diag
