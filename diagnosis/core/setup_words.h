#pragma once
// What a setup's registers mean, in words: the calibration value, the
// units, the time calibration, the serial port, the basic setups, the five
// fuel points and the checks that fail. The history, its JSON, apply's
// lines and the certificate say a setup the same way.

#include <string>
#include <vector>

#include "certificate_language.h"
#include "setup_record.h"

namespace diag {

// One line of a setup in words.
struct SetupWord {
    std::string label;  // "Unit for distance"
    std::string text;   // "Miles"
};

// In this order: Calibration value, Unit for distance, Unit for speed,
// Time calibration, Serial port, Basic setups, Fuel point 1..5, Checks.
// In English unless `l` says otherwise.
std::vector<SetupWord> SetupInWords(const SetupRecord& s, const CertificateLanguage& l = {});

// The parts, as SetupInWords words them.
std::string UnitText(const std::string& name, int code,
                     const CertificateLanguage& l = {});                                   // "Miles", "no valid unit (code 5)"
std::string TimeCalibrationText(const SetupRecord& s, const CertificateLanguage& l = {});  // "-5 s/24 h"
std::string SerialPortText(const SetupRecord& s, const CertificateLanguage& l = {});       // "70 (the default)"
std::string BasicSetupsText(const SetupRecord& s,
                            const CertificateLanguage& l = {});  // "as required", "NOT as required"
// "volume 64, reading 128 (6.40 V)" for point k (0..4).
std::string FuelPointText(const SetupRecord& s, int k, const CertificateLanguage& l = {});
// The problems of the checks the setup fails, in the program's words,
// separated by "; "; "all passed" when none fails.
std::string ChecksText(const SetupRecord& s, const CertificateLanguage& l = {});

// What register n sets and its value in words, read in the whole setup
// `s`: {"calibration value", "12345"} for E00..E06, {"units", "Miles, MPH"}
// for E12, {"fuel point 2 volume", "128"} for E24, ...; both empty for the
// registers whose value says nothing alone (the basic setups).
struct RegisterMeaning {
    std::string what;
    std::string value;
};
RegisterMeaning MeaningOfRegister(const SetupRecord& s, int n);
// "units Miles, MPH"; empty where there are no words.
std::string RegisterInWords(const SetupRecord& s, int n);

// The JSON object of a setup in words (keys in the manual page):
// {"calibration_value":12345,"distance_unit":"Miles","speed_unit":"MPH",
//  "time_calibration":-5,"serial_port":70,"serial_port_default":true,
//  "basic_setups_as_required":true,"fuel_points":[{"volume":0,"reading":0},...],
//  "failed_checks":["..."]}
std::string SetupWordsJson(const SetupRecord& s);

}  // namespace diag
