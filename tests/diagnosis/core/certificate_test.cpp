// The setup certificate's document: which texts and rows an entry of the
// workshop's record gives, for each way a write can end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "certificate.h"
#include "check_code.h"
#include "core_test_support.h"

namespace diag {
namespace {

using testing_support::TempFolder;

// The baseline entry for the tests below: a successful write with both setups known. Tests change
// single fields of their own copy, so a new value here shifts expectations across the file, among
// them the nine changed registers, the local date in the file names and the units named in the
// failure alert.
HistoryEntry SetEntry()
{
    HistoryEntry e;
    e.id = 42;
    e.timeMs = 1'781'449'871'000;  // 2026-06-14T15:11:11Z
    // Texts and file names use local time, not UTC: 15:11:11Z plus 7200 seconds is printed as
    // 17:11:11 (UTC+02:00).
    e.utcOffsetSeconds = 2 * 3600;
    e.tool = "Diagnosis";
    e.toolVersion = "1.0.0";
    e.user = "ann";
    e.host = "bench";
    e.port = "COM2";
    e.device = "/dev/ttyUSB1";
    e.identification = "3.0b,Hexor";
    e.vehicle = "AB 123 CD";
    e.request = "Send > Complete setup";
    e.before = FactoryDefaults();
    // Starts from the same defaults as the setup before, so only the registers set below differ
    // between the two.
    SetupRecord after = FactoryDefaults();
    SetCalibrationFromText(after, "12345");
    // One register holds both units, a code in each half of the byte: 1 + 16 is 17, or 0x11.
    after[reg::kUnits] = 1 + 16 * 1;  // Miles, MPH
    after[reg::kTimeCalibration] = TimeConstantToStored(-5);
    e.after = after;
    e.outcome = Outcome::kSet;
    return e;
}

// Searches the sections in order and returns the first value whose label matches, so a label used
// in two sections would hide the later one. A missing label gives a marker text instead of an
// error: a failed comparison then names the label, and a test can expect the marker to prove that
// a field is absent. The value is returned as a copy, so a temporary certificate may be passed.
std::string FieldOf(const Certificate& c, const std::string& label)
{
    for (const CertificateSection& s : c.sections) {
        for (const CertificateField& f : s.fields) {
            if (f.label == label) return f.value;
        }
    }
    return "<no field " + label + ">";
}

TEST(Certificate, DescribesTheSetupAsWrittenInWords)
{
    const Certificate c = MakeCertificate(SetEntry(), {"Fast Fit", "1 Mill Lane, Leeds", "0113 496 0000"});
    EXPECT_EQ(c.title, "Setup certificate");
    EXPECT_TRUE(c.alert.empty());
    // The phone number gets a "Phone " prefix; name and address stand as given.
    EXPECT_EQ(c.workshop, (std::vector<std::string>{"Fast Fit", "1 Mill Lane, Leeds", "Phone 0113 496 0000"}));
    EXPECT_EQ(FieldOf(c, "Vehicle"), "AB 123 CD");
    EXPECT_EQ(FieldOf(c, "Identification"), "3.0b,Hexor");
    EXPECT_EQ(FieldOf(c, "Port"), "COM2 (/dev/ttyUSB1)");
    EXPECT_EQ(FieldOf(c, "Date and time"), "2026-06-14 17:11:11 (UTC+02:00)");
    EXPECT_EQ(FieldOf(c, "User"), "ann on bench");
    EXPECT_EQ(FieldOf(c, "Calibration value"), "12345 (calibration constant for distance)");
    EXPECT_EQ(FieldOf(c, "Unit for distance"), "Miles");
    EXPECT_EQ(FieldOf(c, "Unit for speed"), "MPH");
    EXPECT_EQ(FieldOf(c, "Time calibration"), "-5 s/24 h (register E11 holds 132)");
    EXPECT_EQ(FieldOf(c, "Serial port"), "70 (the default)");
    EXPECT_EQ(FieldOf(c, "Basic setups"), "as required");
    // Only the time calibration and the units are reported here. The calibration value differs
    // from the defaults too, but is not listed as a check.
    EXPECT_EQ(FieldOf(c, "Checks"), "Time calibration not default; Measuring units not default");
    EXPECT_EQ(c.outcome, "Outcome: set");
    EXPECT_EQ(c.entry, "Entry 42 of the workshop's record");
    EXPECT_EQ(c.sections.size(), 2U);  // no clock section
}

// The fleet follows the vehicle where the entry names one; an entry
// without one keeps the fields it always had.
TEST(Certificate, NamesTheFleetBesideTheVehicle)
{
    HistoryEntry e = SetEntry();
    // The fields are copied out, as the certificate they come from is gone at the end of the
    // statement.
    const std::vector<CertificateField> without = MakeCertificate(e, {}).sections.at(0).fields;
    EXPECT_EQ(FieldOf(MakeCertificate(e, {}), "Fleet"), "<no field Fleet>");
    e.fleet = "North\u202eFleet";  // as an older file might hold it
    const std::vector<CertificateField> with = MakeCertificate(e, {}).sections.at(0).fields;
    // Must stop the test on a mismatch: std::equal below is given no end for the second list, and
    // only this size relation keeps it from reading past it.
    ASSERT_EQ(with.size(), without.size() + 1);
    EXPECT_EQ(with[0].label, "Vehicle");
    EXPECT_EQ(with[1], (CertificateField{"Fleet", "North\\u202EFleet"}));
    // Skips Vehicle and Fleet on one side and Vehicle on the other; the remaining fields must be
    // the same and in the same order.
    EXPECT_TRUE(std::equal(with.begin() + 2, with.end(), without.begin() + 1));
}

// The check code of an entry on the server, and the address that checks
// it in text and as a QR code of that text; without an address, or with
// one that cannot be printed, the code alone.
TEST(Certificate, CheckCodeAndTheAddressThatChecksIt)
{
    HistoryEntry e = SetEntry();
    e.uuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    // A uuid in the entry is not enough: MakeCertificate leaves the code and the QR code empty
    // until AddCheckCode fills them in.
    const Certificate plain = MakeCertificate(e, {});
    EXPECT_TRUE(plain.checkCode.empty());
    EXPECT_FALSE(plain.verifyQr.has_value());

    Certificate c = MakeCertificate(e, {});
    AddCheckCode(c, e, "https://records.example/");
    EXPECT_EQ(c.checkCode, CheckCode(e));
    EXPECT_EQ(c.checkLine, "Check code: " + CheckCode(e));
    // The address given ends in a slash, and the result must not double it before "verify".
    EXPECT_EQ(c.verifyAddress, "https://records.example/verify/" + CheckCode(e));
    ASSERT_TRUE(c.verifyQr.has_value());
    // 21 modules a side is the smallest QR code there is; the modules are held as one flat list of
    // size times size.
    EXPECT_GE(c.verifyQr->size, 21);
    EXPECT_EQ(c.verifyQr->modules.size(), static_cast<std::size_t>(c.verifyQr->size * c.verifyQr->size));
    // The finder pattern's corner is dark, the module inside its ring light.
    EXPECT_TRUE(c.verifyQr->Dark(0, 0));
    EXPECT_FALSE(c.verifyQr->Dark(1, 1));

    // Refused as addresses: an empty one, one without a scheme, and one with a query, even though
    // that query ends in a slash. The check code must survive each of them.
    for (const std::string address : {"", "records.example", "https://records.example/?next=/"}) {
        Certificate only = MakeCertificate(e, {});
        AddCheckCode(only, e, address);
        EXPECT_EQ(only.checkCode, CheckCode(e)) << address;
        EXPECT_TRUE(only.verifyAddress.empty()) << address;
        EXPECT_FALSE(only.verifyQr.has_value()) << address;
    }
    // Even digits, the densest content, stop at 7089 characters in the largest QR code, so 8000
    // fit in no version. The encoder reports this with an empty result.
    EXPECT_FALSE(EncodeQrCode(std::string(8000, 'x')).has_value());  // more than a QR code holds
}

TEST(Certificate, MarksTheChangedRegistersAndListsTheFuelPoints)
{
    const Certificate c = MakeCertificate(SetEntry(), {});
    ASSERT_EQ(c.registers.size(), 32U);
    std::vector<std::string> changed;
    for (const CertificateRegisterRow& row : c.registers) {
        if (row.changed) changed.push_back(row.name);
    }
    // 12345: high bytes 4, low bytes 210, last digit 85; E11 and E12.
    EXPECT_EQ(changed, (std::vector<std::string>{"E00", "E01", "E02", "E03", "E04", "E05", "E06", "E11", "E12"}));
    EXPECT_EQ(c.registers[1].before, "232");
    EXPECT_EQ(c.registers[1].after, "210");
    EXPECT_EQ(c.registers[7].group, "1:st basic setup");
    EXPECT_EQ(c.registersNote, "9 registers changed (marked *).");
    ASSERT_EQ(c.fuelPoints.size(), 5U);
    EXPECT_EQ(c.fuelPoints[4].volume, "255");
    EXPECT_EQ(c.fuelPoints[4].reading, "255");
    EXPECT_EQ(c.fuelPoints[2].volts, "6.40 V");
    EXPECT_EQ(c.fuelResolution, "Resolution: 1 volume unit");
    ASSERT_TRUE(c.fuelSetup.has_value());
}

// One way for a write to end, with what the certificate must say of it. The cases are filled in by
// position, and the last two members have the same type, so swapping them would still compile:
// alertStart is compared as a prefix, outcome_text as the whole line.
struct EndCase {
    Outcome outcome;
    std::vector<int> failed;
    bool afterKnown;
    const char* alertStart;
    const char* outcome_text;
};

TEST(Certificate, SaysAtTheTopHowAWriteThatWasNotSetEnded)
{
    // The failed case also fixes how registers are named: E07 by its group, E12 with the units it
    // holds as well, which come from the 17 that SetEntry stores.
    const EndCase cases[] = {
        {Outcome::kFailed, {7, 12}, true, "THIS WRITE FAILED: the instrument did not take E07 (1:st basic setup), E12 (Units for distance and speed; it holds units Miles, MPH).", "Outcome: failed: E07, E12"},
        {Outcome::kUnfinished, {}, false, "THIS WRITE IS UNFINISHED", "Outcome: unfinished"},
        {Outcome::kInterrupted, {}, true, "THIS WRITE WAS INTERRUPTED", "Outcome: interrupted"},
        {Outcome::kContactLost, {}, false, "CONTACT WAS LOST", "Outcome: contact lost"},
        {Outcome::kCalledOff, {}, true, "THIS WRITE WAS CALLED OFF", "Outcome: called off"},
    };
    for (const EndCase& k : cases) {
        HistoryEntry e = SetEntry();
        e.outcome = k.outcome;
        e.failedRegisters = k.failed;
        if (!k.afterKnown) e.after.reset();
        const Certificate c = MakeCertificate(e, {});
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(c.alert.rfind(k.alertStart, 0), 0U) << c.alert;
        EXPECT_EQ(c.outcome, k.outcome_text);
        EXPECT_EQ(c.fuelSetup.has_value(), k.afterKnown);
        if (!k.afterKnown) {
            EXPECT_EQ(FieldOf(c, "Setup"), "not known: the instrument was not read after the write");
            // The rows stay in the table when the setup after the write is unknown; only their
            // values turn into a dash.
            EXPECT_EQ(c.registers[0].after, "-");
            EXPECT_EQ(c.registersNote, "The registers after the write are not known.");
        }
        const int failedRows = static_cast<int>(std::count_if(
            c.registers.begin(), c.registers.end(), [](const CertificateRegisterRow& r) { return r.failed; }));
        // Holds for the other endings too: with no failed registers in the entry, no row may be
        // marked failed.
        EXPECT_EQ(failedRows, static_cast<int>(k.failed.size()));
    }
}

// A setup found as wanted: no alarm, the notice naming the file (or the
// entry restore wanted), the setup as found, nothing marked changed.
TEST(Certificate, VerifiedSetupSaysNothingWasWritten)
{
    // The notice depends on the form of the request: "apply" is followed by a file name, "restore"
    // by the number of an earlier entry, which is not this entry's own 42, and other wording gives
    // "as read".
    const std::pair<const char*, const char*> cases[] = {
        {"apply fleet van.s_u", "Verified: the setup was found as in fleet van.s_u; nothing was written"},
        {"restore 12", "Verified: the setup was found as before entry 12; nothing was written"},
        {"Record the instrument as it is", "Verified: the setup was found as read; nothing was written"},
    };
    for (const auto& [request, notice] : cases) {
        HistoryEntry e = SetEntry();
        e.request = request;
        // Equal setups before and after are what make the count of changed registers 0.
        e.before = e.after;
        e.outcome = Outcome::kVerified;
        const Certificate c = MakeCertificate(e, {});
        EXPECT_EQ(c.notice, notice);
        EXPECT_TRUE(c.alert.empty());
        EXPECT_EQ(c.outcome, "Outcome: verified");
        EXPECT_EQ(c.sections.at(1).title, "Setup as found");
        EXPECT_EQ(c.registersNote, "0 registers changed (marked *).");
        EXPECT_EQ(FieldOf(c, "Unit for distance"), "Miles");
    }
    EXPECT_TRUE(MakeCertificate(SetEntry(), {}).notice.empty());
}

// The PDF's proposed name: the vehicle and the entry's local date; the
// characters a file name cannot hold become "-".
TEST(Certificate, FileNameNamesTheVehicleAndTheDay)
{
    // Each forbidden character is replaced singly, so the final "?" gives a dash next to the
    // separator's own, hence the two in a row. Without a vehicle its separator goes too.
    const std::pair<const char*, const char*> cases[] = {
        {"AB 123 CD", "certificate-AB 123 CD-2026-06-14.pdf"},
        {"VAN/3:a*b?", "certificate-VAN-3-a-b--2026-06-14.pdf"},
        {"", "certificate-2026-06-14.pdf"},
    };
    for (const auto& [vehicle, name] : cases) {
        HistoryEntry e = SetEntry();
        e.vehicle = vehicle;
        EXPECT_EQ(MakeCertificate(e, {}).fileName, name);
    }
    // 23:30 UTC is the next day at UTC+02:00.
    HistoryEntry late = SetEntry();
    late.timeMs = 1'781'479'800'000;  // 2026-06-14T23:30:00Z
    EXPECT_EQ(MakeCertificate(late, {}).fileName, "certificate-AB 123 CD-2026-06-15.pdf");
}

TEST(Certificate, AWorkshopNotNamedNamesNoProgram)
{
    const Certificate c = MakeCertificate(SetEntry(), {});
    EXPECT_EQ(c.workshop, std::vector<std::string>{"(workshop not named)"});
    EXPECT_TRUE(WorkshopUnnamed({}));
    // A phone number alone is enough for the workshop to count as named.
    EXPECT_FALSE(WorkshopUnnamed({"", "", "0113 496 0000"}));
}

TEST(Certificate, UnknownDetails)
{
    // Entries may lack details or hold values outside the known ones; the certificate must still
    // be complete, showing odd values with their code or number instead of failing.
    HistoryEntry e = SetEntry();
    e.before.reset();
    e.after = FactoryDefaults();
    e.after->at(reg::kUnits) = 0x77;  // codes 7 and 7: no valid units
    e.after->at(reg::kSerialPort) = 71;
    // One basic setup register off its required value is enough to turn the whole verdict.
    e.after->at(8) = 0;
    e.vehicle.clear();
    // Without a device the port stands alone, with no empty brackets after it.
    e.device.clear();
    const Certificate c = MakeCertificate(e, {});
    ASSERT_EQ(c.sections.size(), 2U);
    EXPECT_TRUE(c.setupShown);
    EXPECT_EQ(FieldOf(c, "Vehicle"), "(not named)");
    EXPECT_EQ(FieldOf(c, "Port"), "COM2");
    EXPECT_EQ(FieldOf(c, "Unit for distance"), "no valid unit (code 7)");
    EXPECT_EQ(FieldOf(c, "Serial port"), "71 (not the default 70)");
    EXPECT_EQ(FieldOf(c, "Basic setups"), "NOT as required");
    EXPECT_EQ(c.registersNote, "The registers before the write are not known.");
    EXPECT_EQ(c.workshop.size(), 1U);  // says where the workshop is named
    ASSERT_EQ(c.registers.size(), 32U);
    // Without a setup before the write there is nothing to compare with, so no row is marked,
    // although the units and others are not at their defaults.
    for (const CertificateRegisterRow& row : c.registers) EXPECT_FALSE(row.changed) << row.name;
}

// A clock setting writes no register: its certificate shows the clock, the
// vehicle and the outcome, and no setup, fuel calibration or registers,
// whether the setup was known when the clock was set or not.
TEST(Certificate, AClockSettingShowsTheClockAndNoRegisters)
{
    // With the setup known, the entry still carries nine differing registers, so the second pass
    // shows that the clock setting suppresses them.
    for (const bool setupKnown : {false, true}) {
        HistoryEntry e = SetEntry();
        if (!setupKnown) {
            e.before.reset();
            e.after.reset();
        }
        e.instrumentTime = "10:01:02";
        e.timeSet = "10:03:00";
        const Certificate c = MakeCertificate(e, {});
        // An ordinary certificate has two sections as well, so the count alone proves little; the
        // titles below tell the two kinds apart.
        ASSERT_EQ(c.sections.size(), 2U) << setupKnown;
        EXPECT_EQ(c.sections[0].title, "Vehicle and instrument");
        EXPECT_EQ(c.sections[1].title, "Clock setting");
        EXPECT_EQ(FieldOf(c, "Instrument's time before"), "10:01:02");
        EXPECT_EQ(FieldOf(c, "Time set"), "10:03:00");
        EXPECT_FALSE(c.setupShown);
        EXPECT_TRUE(c.registers.empty()) << setupKnown;
        EXPECT_TRUE(c.registersNote.empty());
        EXPECT_FALSE(c.fuelSetup.has_value());
        EXPECT_EQ(c.outcome, "Outcome: set");
    }
    HistoryEntry unknownTime = SetEntry();
    // The time set alone makes the entry a clock setting; the instrument's earlier time may be
    // missing.
    unknownTime.timeSet = "10:03:00";
    EXPECT_EQ(FieldOf(MakeCertificate(unknownTime, {}), "Instrument's time before"), "not known");
}

TEST(Certificate, LastEntryOfAnInstrumentAndTheWorkshopInTheConfigurationFile)
{
    const TempFolder folder;
    {
        History history = History::Open(folder.path());
        HistoryRequest request;
        request.tool = "test";
        request.device = "/dev/ttyUSB0";
        request.identification = "3.0b,Hexor";
        const std::int64_t first = history.Begin(request);
        request.device = "/dev/ttyUSB1";
        history.Begin(request);
        request.device = "/dev/ttyUSB0";
        request.identification = "2.1,Hexor";
        history.Begin(request);
        // Device and identification must both match. The third entry is newer and on the same
        // device but has another identification, and the second is on another device, so the
        // answer is the first.
        EXPECT_EQ(LastEntryOf(history, "/dev/ttyUSB0", "3.0b,Hexor"), first);
        EXPECT_EQ(LastEntryOf(history, "/dev/ttyUSB2", "3.0b,Hexor"), std::nullopt);
    }
    ConfigFile config(folder.path() / "DiagIniFile.ini");
    // Nothing has been written yet: missing details read as an empty workshop, not as an error.
    EXPECT_EQ(ReadWorkshop(config), Workshop{});
    const Workshop workshop{"Fast Fit", "1 Mill Lane", "0113"};
    WriteWorkshop(config, workshop);
    EXPECT_EQ(ReadWorkshop(config), workshop);
    // The line break is in the second detail, after a valid new name. If each detail were checked
    // only as it was written, the new name would already be in the file; the reading below would
    // show it.
    EXPECT_THROW(WriteWorkshop(config, {"New name", "Line 1\nLine 2", ""}), ConfigError);
    EXPECT_EQ(ReadWorkshop(config), workshop);  // nothing of the refused details written
}

}  // namespace
}  // namespace diag
