// What was asked, as a request code with arguments: the texts Diagnosis
// records map to their codes and back to the same English, a language
// words them, other texts are kept, and an older record's entries get the
// codes their texts stand for when the file is migrated.
#include "request_code.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "certificate.h"
#include "core_test_support.h"
#include "history.h"

namespace diag {
namespace {

using testing_support::TempFolder;

struct Mapping {
    const char* text;
    const char* code;
    std::vector<std::string> args;
};

const std::vector<Mapping>& Mappings()
{
    static const std::vector<Mapping> kMappings = {
        {"Send complete setup from memory to Hexor", "send-complete", {}},
        {"Send all default factory settings to Hexor", "send-factory", {}},
        {"Send selective setup from memory to Hexor > Fuel calibration", "send-selective", {"Fuel calibration"}},
        {"Send selective setup from memory to Hexor > Properties for serial port", "send-selective", {"Properties for serial port"}},
        {"Set time", "set-time", {}},
        {"Apply fleet reference", "apply-fleet-reference", {}},
        {"Reset to default values: Measuring units not default", "reset-to-default", {"Measuring units not default"}},
        {"No contact, \"Is Hexor connected?\" Yes: 1:st basic setup written blind", "blind-write", {}},
        {"Record the instrument as it is", "record-as-is", {}},
        // Kept as text: tripctl's command lines, near misses, nothing.
        {"apply van.s_u", "", {}},
        {"set-clock", "", {}},
        {"Set time ", "", {}},
        {"set time", "", {}},
        {"Send selective setup from memory to Hexor > ", "", {}},
        {"Send complete setup from memory to Hexor!", "", {}},
        {"Send > Calibration", "", {}},
        {"", "", {}},
    };
    return kMappings;
}

CertificateLanguage Marking()
{
    CertificateLanguage l;
    l.translate = [](const char* context, const char* english) { return std::string("[") + context + "]" + english; };
    return l;
}

TEST(RequestCodeTest, DiagnosisTextsMapToCodesAndBackToTheSameEnglish)
{
    for (const Mapping& m : Mappings()) {
        const RequestWords words = RequestOf(m.text);
        EXPECT_EQ(words.code, m.code) << m.text;
        EXPECT_EQ(words.args, m.args) << m.text;
        EXPECT_EQ(RequestText(words, m.text, {}), m.text);
        EXPECT_EQ(SplitRequestArgs(JoinRequestArgs(words.args)), words.args) << m.text;
    }
}

TEST(RequestCodeTest, ALanguageWordsTheCodeAndItsArgument)
{
    HistoryEntry e;
    e.request = "Send selective setup from memory to Hexor > Fuel calibration";
    EXPECT_EQ(RequestInLanguage(e, Marking()), "[Request]Send selective setup from memory to Hexor > [TFrmMain]Fuel calibration");
    e.requestCode = "reset-to-default";
    e.requestArgs = {"Measuring units not default"};
    EXPECT_EQ(RequestInLanguage(e, Marking()), "[Request]Reset to default values: [Checks]Measuring units not default");
    // A code this program does not know, or one with the wrong arguments,
    // shows the text recorded.
    e.requestCode = "odometer-reset";
    EXPECT_EQ(RequestInLanguage(e, Marking()), e.request);
    e.requestCode = "send-complete";
    EXPECT_EQ(RequestInLanguage(e, Marking()), e.request);
    e = {};
    e.request = "apply van.s_u";
    EXPECT_EQ(RequestInLanguage(e, Marking()), "apply van.s_u");
    e.request = "Set time";
    e.instrumentTime = "10:00:00";
    EXPECT_EQ(MakeCertificate(e, {}, Marking()).sections[0].fields.back().value, "[Request]Set time");
}

TEST(RequestCodeTest, ArgumentsKeepEmptyOnesAndTheirOrder)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"a"}, {"a", ""}, {"", "b", ""}, {"x y", "z"}}) {
        const std::string column = JoinRequestArgs(args);
        if (args.size() == 1 && args[0].empty()) continue;  // one empty argument reads as none
        EXPECT_EQ(SplitRequestArgs(column), args) << column;
    }
}

// A record of the first schema with an entry for each text.
void MakeOldRecord(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    std::string sql =
        "CREATE TABLE entries (id INTEGER PRIMARY KEY AUTOINCREMENT, time_ms INTEGER NOT NULL,"
        " utc_offset INTEGER NOT NULL, tool TEXT NOT NULL, tool_version TEXT NOT NULL, user TEXT NOT NULL,"
        " host TEXT NOT NULL, port TEXT NOT NULL, device TEXT NOT NULL, identification TEXT NOT NULL,"
        " vehicle TEXT NOT NULL, request TEXT NOT NULL, before TEXT, after TEXT, outcome TEXT,"
        " failed_registers TEXT NOT NULL DEFAULT '');";
    int id = 0;
    for (const Mapping& m : Mappings()) {
        char* text = sqlite3_mprintf("%Q", m.text);
        sql += "INSERT INTO entries VALUES (" + std::to_string(++id) +
               ", 1700000000000, 0, 'Diagnosis', '0.9', 'anna', 'bench', 'COM1', '/dev/ttyUSB0', 'Hexor', 'Van',"
               " " +
               text + ", NULL, NULL, 'set', '');";
        sqlite3_free(text);
    }
    sql += "PRAGMA user_version=1;";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST(RequestCodeTest, AnOlderRecordsEntriesGetTheCodesOfTheirTexts)
{
    const TempFolder folder;
    MakeOldRecord(folder / kHistoryFileName);
    // Read as it is: no code stored yet, the text stands for it.
    for (const HistoryEntry& e : History::Open(folder.path(), History::Mode::kRead).List({})) {
        EXPECT_TRUE(e.requestCode.empty()) << e.request;
        EXPECT_EQ(RequestInLanguage(e, {}), e.request);
    }
    History history = History::Open(folder.path());
    const std::vector<HistoryEntry> entries = history.List({});
    ASSERT_EQ(entries.size(), Mappings().size());
    for (const HistoryEntry& e : entries) {
        const Mapping& m = Mappings()[static_cast<std::size_t>(e.id - 1)];
        EXPECT_EQ(e.request, m.text);
        EXPECT_EQ(e.requestCode, m.code) << m.text;
        EXPECT_EQ(e.requestArgs, m.args) << m.text;
    }
    // A new entry stores the code of its text, or the code it is given.
    HistoryRequest request;
    request.request = "Reset to default values: Units have been set to default";
    const std::int64_t reset = history.Begin(request);
    EXPECT_EQ(history.Get(reset)->requestCode, "reset-to-default");
    EXPECT_EQ(history.Get(reset)->requestArgs, std::vector<std::string>{"Units have been set to default"});
    request.request = "apply van.s_u";
    EXPECT_TRUE(history.Get(history.Begin(request))->requestCode.empty());
}

}  // namespace
}  // namespace diag
