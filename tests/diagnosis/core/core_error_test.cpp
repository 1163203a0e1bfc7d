// The core's errors as codes with arguments: the English wording the tools
// print stays as it always was, a language words the same code in its own
// way, and the store, the setup table and the number conversion report
// their errors so.
#include "core_error.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>

#include "config_file.h"
#include "core_test_support.h"
#include "file_lock.h"
#include "history.h"
#include "setup_file.h"
#include "setup_store.h"
#include "setup_table.h"
#include "text_helpers.h"

namespace diag {
namespace {

using testing_support::TempFolder;

// A language that marks every text it was asked for, so that a text that
// did not go through it shows.
CertificateLanguage Marking()
{
    // Each lookup answers with its context in brackets before the English text, so a text looked
    // up under the wrong context fails as plainly as one not looked up at all: the pattern for an
    // entry number comes back as "[CoreError]There is no entry ..." with the number filled in
    // afterwards.
    CertificateLanguage l;
    l.translate = [](const char* context, const char* english) { return std::string("[") + context + "]" + english; };
    return l;
}

// Each row is checked by three routes: what() of a CoreError, ErrorText in English, and ErrorText
// through the marking language. The expected texts are written out in full, so a change to a
// pattern or to the order of its arguments shows here. A new code needs its own row to be covered.
TEST(CoreErrorTest, EachCodeIsWordedInEnglishAsBeforeAndThroughALanguage)
{
    // The arguments are listed by their number, not by where they appear in the sentence. For
    // kStoreNamesPutBackFailed the fourth, the system's reason, is worded before the second, the
    // entry number 3; for kFileTooLargeForRecordNames the record count 2 is the last argument but
    // stands before the 771. Swapping two arguments in a row therefore changes the text even when
    // both are figures.
    const struct {
        ErrorCode code;
        std::vector<std::string> args;
        const char* english;
    } cases[] = {
        {ErrorCode::kNotAnInteger, {"-2,5"}, "'-2,5' is not a valid integer value"},
        {ErrorCode::kStoreNameTooLong, {"300", "255"}, "A name of 300 characters cannot be stored; at most 255 are allowed"},
        {ErrorCode::kStoreNameLineBreak, {}, "A name holding a line break cannot be stored"},
        {ErrorCode::kStoreNoEntry, {"-1"}, "There is no entry -1"},
        {ErrorCode::kStoreCannotDelete, {"0"}, "Entry 0 cannot be deleted"},
        {ErrorCode::kStoreNoHome, {}, "The user's data folder for the setup store is unknown (HOME is not set)"},
        {ErrorCode::kSetupFileTooShort, {"a.s_u", "3"}, "a.s_u is too short to be a set-up file (3 bytes)"},
        {ErrorCode::kSetupFileNameTooLong, {"a.s_u", "300", "255"}, "a.s_u gives a name of 300 characters; at most 255 are allowed"},
        {ErrorCode::kSetupFileTruncated, {"a.s_u", "8", "140"}, "a.s_u is too short: it has 8 bytes, its name and registers need 140"},
        {ErrorCode::kSetupFileNameLineBreak, {"a.s_u"}, "a.s_u gives a name holding a line break"},
        {ErrorCode::kConfigWriteFailed, {"d.ini", "No space left on device"}, "Cannot write the configuration file d.ini: No space left on device"},
        {ErrorCode::kConfigUnreadable, {"d.ini"}, "Cannot write the configuration file d.ini: it cannot be read"},
        {ErrorCode::kConfigValueNotSet, {"d.ini"}, "Cannot write the configuration file d.ini: the value cannot be set"},
        {ErrorCode::kConfigNotFormed, {"d.ini"}, "Cannot write the configuration file d.ini: the contents cannot be formed"},
        {ErrorCode::kConfigWouldGrow, {"d.ini", "70000", "65536", "Top"}, "Cannot write the configuration file d.ini: it would grow to 70000 bytes, more than the 65536 this program "
                                                                          "reads; Top is not remembered and the file is left as it is"},
        {ErrorCode::kConfigLineBreak, {"d.ini", "Name"}, "Cannot write the configuration file d.ini: the value of Name holds a line break, which the file cannot keep; it "
                                                         "is not remembered"},
        {ErrorCode::kConfigNotRegular, {"d.ini"}, "Cannot write the configuration file d.ini: it is not a regular file (a folder, a pipe or a device); it is left "
                                                  "as it is"},
        {ErrorCode::kHistoryDiskFull, {"h.sqlite", "database or disk is full"}, "h.sqlite: the history cannot be written: the disk is full (database or disk is full)"},
        {ErrorCode::kHistoryNewer, {"h.sqlite", "9", "5"}, "h.sqlite: the history was written by a later version (schema 9); this version writes schema 5"},
        {ErrorCode::kHistoryMissing, {"/w", "history.sqlite"}, "/w holds no history (history.sqlite)"},
        {ErrorCode::kFileCannotRead, {"s.txt", "Permission denied"}, "Cannot read s.txt: Permission denied"},
        {ErrorCode::kFileCannotWrite, {"s.rnd", "No space left on device"}, "Cannot write s.rnd: No space left on device"},
        {ErrorCode::kFileCannotReplace, {"s.rnd", "Read-only file system"}, "Cannot replace s.rnd: Read-only file system"},
        {ErrorCode::kFileCannotOpen, {"s.rnd", "No such file or directory"}, "Cannot open s.rnd: No such file or directory"},
        {ErrorCode::kFileCannotCreate, {"s.rnd", "File exists"}, "Cannot create s.rnd: File exists"},
        {ErrorCode::kFileCannotSeek, {"s.rnd", "Invalid argument"}, "Cannot seek in s.rnd: Invalid argument"},
        {ErrorCode::kFileCannotLock, {"setup.lock", "Permission denied"}, "Cannot lock setup.lock: Permission denied"},
        {ErrorCode::kFileCannotCutBack, {"s.rnd", "Input/output error"}, "Cannot cut back s.rnd: Input/output error"},
        {ErrorCode::kFileCannotLookFor, {"s.rnd", "Permission denied"}, "Cannot look for s.rnd: Permission denied"},
        {ErrorCode::kFileCannotCreateFolder, {"/s", "Permission denied"}, "Cannot create folder /s: Permission denied"},
        {ErrorCode::kFileReadNotRegular, {"s.txt"}, "Cannot read s.txt: it is not a regular file (a folder, a pipe or a device)"},
        {ErrorCode::kFileWriteNotRegular, {"s.txt"}, "Cannot write s.txt: it is not a regular file (a folder, a pipe or a device)"},
        {ErrorCode::kFileReplaceNotRegular, {"s.txt"}, "Cannot replace s.txt: it is not a regular file (a folder, a pipe or a device)"},
        {ErrorCode::kFileCreateNotRegular, {"s.txt"}, "Cannot create s.txt: it is not a regular file (a folder, a pipe or a device)"},
        {ErrorCode::kFileLinkToNothing, {"d.ini", "gone.ini"}, "Cannot replace d.ini: it is a link to gone.ini, which does not exist"},
        {ErrorCode::kFileEndsEarly, {"s.rnd", "256"}, "Cannot read s.rnd: the file ends before byte 256"},
        {ErrorCode::kFileTooLargeForStoreNames, {"s.txt", "9000", "514"}, "Cannot read s.txt: it is larger (9000 bytes) than the names of a setup store can be (514 bytes)"},
        {ErrorCode::kFileTooLargeForRecordNames, {"s.txt", "9000", "771", "2"}, "Cannot read s.txt: it is larger (9000 bytes) than the names of 2 records and one more can be (771 bytes)"},
        {ErrorCode::kFileTooLargeForConfig, {"d.ini", "70000", "65536"}, "Cannot read d.ini: it is larger (70000 bytes) than a configuration file can be (65536 bytes)"},
        {ErrorCode::kLockHeld, {"setup.lock", "tripctl", "4711"}, "setup.lock is held by tripctl (process 4711)"},
        {ErrorCode::kLockHeldByAnother, {"setup.lock"}, "setup.lock is held by another process"},
        {ErrorCode::kStoreCannotChangeNow, {"setup.lock is held by another process"}, "The setup store cannot be changed now: setup.lock is held by another process"},
        {ErrorCode::kStoreCannotReadNow, {"setup.lock is held by another process"}, "The setup store cannot be read now: setup.lock is held by another process"},
        {ErrorCode::kStoreNoStoreCreated, {}, "; no store was created"},
        {ErrorCode::kStoreNothingSaved, {}, "; nothing was saved"},
        {ErrorCode::kStoreNothingDeleted, {}, "; nothing was deleted"},
        {ErrorCode::kStoreNoNames, {"/s", "/s/setup.rnd", "2", "/s/setup.txt"}, "The setup store in /s is incomplete: /s/setup.rnd holds 2 records but there is no /s/setup.txt with their names; it is left as it is"},
        {ErrorCode::kStoreEmptyNames, {"/s", "/s/setup.rnd", "2", "/s/setup.txt", "Default values"}, "The setup store in /s is incomplete: /s/setup.rnd holds 2 records but /s/setup.txt is empty, without even \"Default values\" for entry 0; it is left as it is"},
        {ErrorCode::kStoreCutShortAdvice, {}, " (it was probably cut short while it was made: removing setup.rnd and setup.txt lets the next start make it anew)"},
        {ErrorCode::kStoreEmptyNamesNothingSaved, {"/s", "/s/setup.txt", "Default values"}, "The setup store in /s is incomplete: /s/setup.txt is empty, without even \"Default values\" for entry 0; nothing was saved"},
        {ErrorCode::kStoreRecordsPutBackFailed, {"/s/setup.rnd", "Cannot write /s/setup.rnd: Input/output error"}, "; putting back the old contents of /s/setup.rnd failed as well (Cannot write /s/setup.rnd: Input/output error), so it may hold part of the new record"},
        {ErrorCode::kStoreNamesCutBackFailed, {"/s/setup.txt", "Input/output error"}, "; cutting /s/setup.txt back failed as well (Input/output error), so it may end in part of the new name"},
        {ErrorCode::kStoreNamesPutBack, {"/s/setup.txt"}, "; /s/setup.txt was put back, so nothing was deleted"},
        {ErrorCode::kStoreNamesPutBackFailed, {"/s/setup.txt", "3", "/s/setup.rnd", "No space left on device"}, "; putting back /s/setup.txt failed as well (No space left on device): it has lost entry 3 while /s/setup.rnd still holds it, so the two are out of step"},
        {ErrorCode::kStoreNoFolder, {"/opt/d"}, "Neither /opt/d nor the user's data folder can hold the setup store"},
        {ErrorCode::kStoreOutOfStep, {"/s/setup.rnd", "3", "/s/setup.txt", "5"}, "/s/setup.rnd holds 3 records but /s/setup.txt has 5 names; nothing was saved"},
        {ErrorCode::kWorkshopLineBreak, {"a\nb"}, "The workshop's details cannot hold a line break: a\nb"},
        {ErrorCode::kSetupFileCannotCarryLongName, {"300", "255"}, "A set-up file cannot carry a name of 300 characters; at most 255 are allowed"},
        {ErrorCode::kSetupFileCannotCarryLineBreak, {}, "A set-up file cannot carry a name holding a line break"},
        {ErrorCode::kSetupFileExportLongName, {"4", "300", "255"}, "Entry 4 cannot be exported: it has a name of 300 characters; at most 255 are allowed, which a set-up file cannot carry"},
        {ErrorCode::kSetupFileExportLineBreak, {"4"}, "Entry 4 cannot be exported: it has a name holding a line break, which a set-up file cannot carry"},
        {ErrorCode::kText, {"Cannot read x: it is a folder"}, "Cannot read x: it is a folder"},
    };
    for (const auto& c : cases) {
        // The exception is built from the same code and arguments that ErrorText gets below, so
        // the two wordings cannot drift apart unnoticed.
        const CoreError error(c.code, c.args);
        // what() is a C string, so the characters must be compared; EXPECT_EQ on two char pointers
        // would compare their addresses.
        EXPECT_STREQ(error.what(), c.english);
        EXPECT_EQ(ErrorText(c.code, c.args), c.english);
        // The mark has to appear exactly once, at the front: the pattern is looked up before the
        // arguments are filled in, and file names, figures and system reasons are not looked up
        // themselves.
        const std::string worded = ErrorText(c.code, c.args, Marking());
        if (c.code == ErrorCode::kText) {
            // A text made elsewhere is no source text: shown as it is.
            EXPECT_EQ(worded, c.english);
        } else {
            // One side has to be a std::string here, as two C strings cannot be joined with +.
            EXPECT_EQ(worded, "[CoreError]" + std::string(c.english)) << c.english;
        }
    }
}

// An error that wraps another is worded piece by piece, the wrapped one in
// the place of the last argument, each in the language.
TEST(CoreErrorTest, AHeldLockIsWordedInPiecesAndThroughTheLanguage)
{
    // Declared first and so destroyed last: the lock and the store are gone before the folder is
    // removed.
    const TempFolder folder;
    SetupStore store(folder.path());
    // The store is made while the lock is still free, so that the only thing in the way of the
    // later Save is the lock.
    store.CreateIfAbsent(FactoryDefaults());
    // The lock is held by this very thread until the test ends, so waiting cannot help Save; a
    // short wait just keeps the test quick.
    store.SetLockWait(std::chrono::milliseconds(20));
    // Nobody else knows this fresh folder, so the lock is taken at once with no waiting time. It
    // is a separate holder from the store's own attempt, although both belong to one process.
    const fileio::FileLock held(store.LockPath(), fileio::FileLock::Kind::kExclusive, std::chrono::milliseconds(0));
    const std::string lock = store.LockPath().string();
    try {
        store.Save("Van", FactoryDefaults());
        // Reached only if nothing was thrown; without this line a Save that went through would let
        // the test pass without checking anything.
        ADD_FAILURE() << "saved while the lock was held";
    } catch (const StoreError& e) {
        // The code is that of the outer error. The lock's own error and the closing remark do not
        // replace it; they show in the pieces.
        EXPECT_EQ(e.code(), ErrorCode::kStoreCannotChangeNow);
        // The holder named in the message is the test program itself, so its name and process
        // number are taken from the running process and not written out.
        const std::string holder = std::string(program_invocation_short_name) + " (process " + std::to_string(::getpid()) + ")";
        EXPECT_EQ(std::string(e.what()), "The setup store cannot be changed now: " + lock + " is held by " + holder + "; nothing was saved");
        // Three marks for three patterns: the refusal, the lock error standing inside it as its
        // argument, and the remark at the end. Had the wrapped error been passed on as finished
        // English text, the second mark would be missing.
        EXPECT_EQ(ErrorText(e.pieces(), Marking()), "[CoreError]The setup store cannot be changed now: [CoreError]" + lock + " is held by " + holder +
                                                        "[CoreError]; nothing was saved");
    }
}

// The error arises in reading the file but reaches the caller as a SetupFileError. It must keep
// its file code and its arguments on the way, or it could no longer be worded in another language.
TEST(CoreErrorTest, AFileErrorIsWordedThroughTheLanguageWhereverItIsCaught)
{
    const TempFolder folder;
    const auto inFolder = folder / "sub";
    // A folder exists and has a name but is no regular file, which gives a read error that does
    // not depend on permissions and so also occurs for root.
    std::filesystem::create_directory(inFolder);
    try {
        ReadSetupFile(inFolder);
        ADD_FAILURE() << "a folder was read as a set-up file";
    } catch (const SetupFileError& e) {
        EXPECT_EQ(e.code(), ErrorCode::kFileReadNotRegular);
        // One piece, hence one mark; the path is an argument and stays as it is.
        EXPECT_EQ(ErrorText(e.pieces(), Marking()), "[CoreError]Cannot read " + inFolder.string() + ": it is not a regular file (a folder, a pipe or a device)");
    }
}

TEST(CoreErrorTest, TheArgumentsStandWhereTheLanguagePutsThem)
{
    // This language answers every lookup with the same pattern, in which the second argument comes
    // first.
    CertificateLanguage reversed;
    reversed.translate = [](const char*, const char*) { return std::string("%2 > %1"); };
    // With 300 as %1 and 255 as %2 the pattern "%2 > %1" gives "255 > 300". Filling in by order of
    // appearance would give "300 > 255".
    EXPECT_EQ(ErrorText(ErrorCode::kStoreNameTooLong, {"300", "255"}, reversed), "255 > 300");
    // An argument holding "%1" is not filled in again.
    EXPECT_EQ(ErrorText(ErrorCode::kStoreNoEntry, {"%1"}, Marking()), "[CoreError]There is no entry %1");
}

// Callers tell errors apart by code and arguments, so these are compared here instead of the
// wording. The conversion, the configuration file, the history and the store are each made to fail
// once or more.
TEST(CoreErrorTest, TheConversionAndTheStoreReportCodes)
{
    try {
        StrToInt("12.345");
        ADD_FAILURE() << "12.345 was taken";
    } catch (const CoreError& e) {
        EXPECT_EQ(e.code(), ErrorCode::kNotAnInteger);
        // The argument is the bare input; the quotes around it in the message belong to the
        // pattern.
        EXPECT_EQ(e.args(), std::vector<std::string>{"12.345"});
    }
    const TempFolder folder;
    SetupStore store(folder.path());
    store.CreateIfAbsent(FactoryDefaults());
    // The steps are only stored here and run in the last loop; they hold the store by reference,
    // which lives until the end of the test. A map runs them in the order of the codes' values,
    // not as listed, so no step may rely on another. The long name is just one character over
    // kMaxNameLength, the smallest that must be refused.
    const std::map<ErrorCode, std::function<void()>> failing = {
        {ErrorCode::kStoreNameTooLong, [&] { store.Save(std::string(kMaxNameLength + 1, 'x'), FactoryDefaults()); }},
        {ErrorCode::kStoreNameLineBreak, [&] { store.Save("a\nb", FactoryDefaults()); }},
        {ErrorCode::kStoreNoEntry, [&] { store.ReadRecord(-1); }},
        {ErrorCode::kStoreCannotDelete, [&] { store.Delete(0); }},
    };
    try {
        // The value "a\nb" is what gets refused, yet the error carries the file and the key, not
        // the value.
        ConfigFile(folder / "d.ini").WriteString("Default", "Name", "a\nb");
        ADD_FAILURE() << "a line break was written";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.code(), ErrorCode::kConfigLineBreak);
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of the macro's arguments.
        EXPECT_EQ(e.args(), (std::vector<std::string>{(folder / "d.ini").string(), "Name"}));
    }
    try {
        // The folder holds a setup store by now but no history, and opening for reading must
        // report that instead of making one.
        History::Open(folder.path(), History::Mode::kRead);
        ADD_FAILURE() << "a history was read where there is none";
    } catch (const HistoryError& e) {
        // The history's own reason and the general code are two views of one failure and have to
        // agree.
        EXPECT_EQ(e.reason(), HistoryError::Reason::kMissing);
        EXPECT_EQ(e.code(), ErrorCode::kHistoryMissing);
        EXPECT_EQ(e.args(), (std::vector<std::string>{folder.path().string(), kHistoryFileName}));
    }
    // The codes are both the keys and the expected results. An exception of a type other than
    // StoreError is not caught here and fails the test as well.
    for (const auto& [code, step] : failing) {
        try {
            step();
            // The pattern in the output tells which of the steps went through.
            ADD_FAILURE() << ErrorPattern(code) << ": no error";
        } catch (const StoreError& e) {
            EXPECT_EQ(e.code(), code) << e.what();
        }
    }
}

// Each damage of a set-up file is reported by its code, with the file and
// the figures as arguments.
TEST(CoreErrorTest, ADamagedSetupFileIsReportedByItsCode)
{
    // Builds file contents from 32-bit values, lowest byte first: 300 is 0x12C and becomes 2C 01
    // 00 00. The value is made unsigned before shifting so that a negative one is taken by its
    // bits.
    auto cells = [](std::initializer_list<std::int32_t> values) {
        std::vector<std::uint8_t> bytes;
        for (const std::int32_t v : values) {
            for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(v) >> (8 * b)) & 0xFF));
        }
        return bytes;
    };
    // Three bytes cannot even hold the first cell, the name's length. A length of 300 is reported
    // as too long although the data also ends there, so that check comes before the one for
    // missing bytes. A length of 1 with one character makes 8 bytes, where one length cell, one
    // character cell and 32 registers need 4 * 34 = 136.
    const struct {
        std::vector<std::uint8_t> data;
        ErrorCode code;
        std::vector<std::string> args;
    } cases[] = {
        {{1, 2, 3}, ErrorCode::kSetupFileTooShort, {"f.s_u", "3"}},
        {cells({300}), ErrorCode::kSetupFileNameTooLong, {"f.s_u", "300", std::to_string(kMaxNameLength)}},
        {cells({1, 'a'}), ErrorCode::kSetupFileTruncated, {"f.s_u", "8", std::to_string(4 * (1 + 1 + 32))}},
    };
    for (const auto& c : cases) {
        try {
            // The bytes are decoded from memory; "f.s_u" names no file on disk and serves only for
            // the message.
            DecodeSetupFile(c.data, "f.s_u");
            ADD_FAILURE() << ErrorPattern(c.code) << ": taken";
        } catch (const SetupFileError& e) {
            EXPECT_EQ(e.code(), c.code) << e.what();
            EXPECT_EQ(e.args(), c.args) << e.what();
        }
    }
    // The length 2 matches the two characters, the second of which is the line break.
    std::vector<std::uint8_t> broken = cells({2, 'a', '\n'});
    // Filled up with zeros from 12 to 4 * 35 = 140 bytes, the full size for a name of two
    // characters. Without this the data would be refused as truncated and the line break never
    // reported.
    broken.resize(4 * (1 + 2 + 32));
    try {
        DecodeSetupFile(broken, "f.s_u");
        ADD_FAILURE() << "a name with a line break was taken";
    } catch (const SetupFileError& e) {
        EXPECT_EQ(e.code(), ErrorCode::kSetupFileNameLineBreak);
    }
}

// A single changed register gives a table with one difference and one failed check. Its cells,
// summary, tip and copied text are then worded through the marking language, which shows under
// which context each part is looked up.
TEST(CoreErrorTest, TheSetupTableIsWordedInTheLanguageAndItsCsvStaysEnglish)
{
    SetupRecord memory = FactoryDefaults();
    // The value is 17, or 0x11: a 1 in each of its two hex digits, shown further down as the two
    // units Miles and MPH.
    memory[reg::kUnits] = 1 + 16 * 1;
    // Only the first record carries the change; the other two are the plain factory defaults, so
    // this is the one register that can differ.
    const SetupTable table = MakeSetupTable(memory, FactoryDefaults(), FactoryDefaults());
    // An empty language must give the plain English cells, so callers without a translation need
    // no path of their own.
    for (const SetupTableRow& row : table.rows) EXPECT_EQ(SetupTableCellsIn(table, row, {}), SetupTableCells(row));
    EXPECT_EQ(SetupTableTabSeparated(table, {}), SetupTableTabSeparated(table));
    const CertificateLanguage l = Marking();
    // Rows are reached by register number, so the table must keep one row for each register, in
    // order.
    const std::vector<std::string> units = SetupTableCellsIn(table, table.rows[reg::kUnits], l);
    // Each unit is looked up by itself and the comma between them is not, hence two marks.
    EXPECT_EQ(units[7], "[Units]Miles, [Units]MPH");
    EXPECT_EQ(units[10], "[SetupTable]Units not default");
    // One mark at the front: the whole phrase is a pattern and the figure 0 is filled in after the
    // lookup.
    EXPECT_EQ(SetupTableCellsIn(table, table.rows[reg::kTimeCalibration], l)[7], "[SetupTable]0 s/24 hrs");
    EXPECT_EQ(SetupTableCellsIn(table, table.rows[22], l)[7], "[SetupTable]Point 1: volume 0 at reading 0");
    // Two marks, as the check's own text and the pattern that adds "as in" with the file name are
    // looked up separately. The file name stays untouched.
    EXPECT_EQ(FailedCheckIn("Units not default: as in van.s_u", l), "[SetupTable][SetupTable]Units not default: as in van.s_u");
    // The sentence and the unit come from different contexts, so km/h has a mark of its own in the
    // middle; the 120 is carried over.
    EXPECT_EQ(FailedCheckIn("Installation invalid over 120 km/h", l), "[SetupTable]Installation invalid over 120 [Units]km/h");
    // The count is 1, which needs the singular form of the sentence.
    EXPECT_EQ(SetupTableSummaryIn(table, l), "[TFrmSetupTable]1 register differs from the instrument");
    // rfind with position 0 can match only at the very start, so this asks whether the tip begins
    // with the given text; what follows the register's name is left open.
    EXPECT_EQ(SetupTableRowTip(table.rows[reg::kUnits], l).rfind("[SetupTable]Register 12, [Registers]", 0), 0U);
    // The CSV is data: English whatever the window's language.
    EXPECT_EQ(SetupTableCsv(table).find('['), std::string::npos);
    // Unlike the CSV, the tab-separated text does follow the language, down to its headings.
    EXPECT_NE(SetupTableTabSeparated(table, l).find("[SetupTable]Memory value"), std::string::npos);
}

}  // namespace
}  // namespace diag
