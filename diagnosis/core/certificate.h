#pragma once
// The setup certificate of one entry of the workshop's record: what was set
// on which vehicle, by whom and when, as a document of titled sections and
// tables. Plain text and data; diagnosis/certificate paints it on a page.
//
//   const diag::Certificate c = diag::MakeCertificate(*history.Get(id), diag::ReadWorkshop(config));

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "certificate_language.h"
#include "history.h"
#include "qr_code.h"
#include "setup_record.h"
#include "workshop.h"

namespace diag {

inline constexpr const char* kCertificateTitle = "Setup certificate";

struct CertificateField {
    std::string label;
    std::string value;
    friend bool operator==(const CertificateField&, const CertificateField&) = default;
};

struct CertificateSection {
    std::string title;
    std::vector<CertificateField> fields;
};

struct CertificateFuelPoint {
    std::string point;    // "1".."5"
    std::string volume;   // the volume at the point (the steps added up)
    std::string reading;  // the sensor's reading, 0..255
    std::string volts;    // the reading in volts ("3.20 V")
};

struct CertificateRegisterRow {
    std::string name;    // "E07"
    std::string group;   // empty for registers of no group
    std::string before;  // "-" where not known
    std::string after;
    bool changed = false;  // before and after both known and different
    bool failed = false;   // the write of this register was refused
};

struct Certificate {
    std::string title = kCertificateTitle;
    // For a write that did not end as set: what happened, said first.
    std::string alert;
    // For a setup found as wanted ("verified"): that nothing was written,
    // said first, without alarm.
    std::string notice;
    std::vector<std::string> workshop;  // name, address, phone: the lines given
    // "Vehicle and instrument", "Setup as written", and "Clock setting" for
    // a clock setting.
    std::vector<CertificateSection> sections;
    // The setup whose fuel calibration is listed and drawn; none when the
    // instrument's setup after the write is not known.
    std::optional<SetupRecord> fuelSetup;
    std::vector<CertificateFuelPoint> fuelPoints;
    std::string fuelResolution;  // "Resolution: 1 volume unit"
    // False for a clock setting: it writes no register, so the certificate
    // shows the clock and neither setup, fuel nor registers.
    bool setupShown = true;
    std::vector<CertificateRegisterRow> registers;  // E00..E31; none when !setupShown
    std::string registersNote;                      // what the marks mean, how many changed
    std::string outcome;                            // "Outcome: set", "Outcome: failed: E07"
    std::string entry;                              // "Entry 12 of the workshop's record"
    std::vector<std::string> signatureLines;        // captions of the lines to sign on
    // The name proposed for its PDF: "certificate-VEHICLE-YYYY-MM-DD.pdf"
    // (the entry's local date; without a vehicle "certificate-YYYY-MM-DD.pdf").
    std::string fileName;
    // For an entry that is on the record server (AddCheckCode): its check
    // code, "Check code: CODE"; with the web's public address, the address
    // that checks it ("Check this certificate at:" and the address), also
    // as a QR code. Empty: the certificate carries none.
    std::string checkCode;
    std::string checkLine;
    std::string verifyCaption;
    std::string verifyAddress;
    std::optional<QrCode> verifyQr;
};

// The header's line for a workshop not named.
inline constexpr const char* kWorkshopNotNamed = QT_TRANSLATE_NOOP("Certificate", "(workshop not named)");

// The marks of the registers table.
inline constexpr const char* kChangedMark = "*";
inline constexpr const char* kFailedMark = "!";

// In English unless `language` says otherwise.
Certificate MakeCertificate(const HistoryEntry& entry, const Workshop& workshop,
                            const CertificateLanguage& language = {});

// Adds the check code of `entry` (check_code.h) to its certificate, and,
// when `webAddress` is not empty, the address on the record's web that
// checks it, in text and as a QR code. Only for an entry as the record
// server holds it: the code is checked against the server's copy. A web
// address with a problem (WebAddressProblem) is the caller's to refuse; it
// is not printed. Throws std::runtime_error when the code cannot be made.
void AddCheckCode(Certificate& certificate, const HistoryEntry& entry, const std::string& webAddress,
                  const CertificateLanguage& language = {});

// True when the workshop has no name, address or phone to print.
bool WorkshopUnnamed(const Workshop& workshop);

// "2026-12-14 18:31:11 (UTC+01:00)": the entry's local time at its offset.
std::string CertificateTime(const HistoryEntry& entry, const CertificateLanguage& language = {});

// The newest entry of the instrument on `device` with `identification`;
// nullopt when the history holds none.
std::optional<std::int64_t> LastEntryOf(const History& history, const std::string& device,
                                        const std::string& identification);

}  // namespace diag
