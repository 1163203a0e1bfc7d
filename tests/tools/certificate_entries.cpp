// Writes five entries to the history in DIR for the tests of tripctl's
// certificate request:
//   certificate_entries DIR
// 1: set, calibration value 12345, Miles and MPH, on the vehicle "VAN 12";
// 2: failed (E07 refused); 3: unfinished; 4: a clock setting; 5: verified,
// "apply fleet.s_u" found as in the file.
#include <iostream>

#include "history.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: certificate_entries DIR\n";
        return 2;
    }
    try {
        diag::History history = diag::History::Open(argv[1]);
        diag::HistoryRequest request;
        request.tool = "certificate_entries";
        request.toolVersion = "1";
        request.port = "COM1";
        request.device = "/dev/ttyUSB0";
        request.identification = "3.0b,Hexor";
        request.vehicle = "VAN 12";
        request.request = "apply van.s_u";
        request.before = diag::FactoryDefaults();
        diag::SetupRecord after = diag::FactoryDefaults();
        diag::SetCalibrationFromText(after, "12345");
        after[diag::reg::kUnits] = 1 + 16 * 1;
        history.Complete(history.Begin(request), {after, diag::Outcome::kSet, {}, std::nullopt});
        history.Complete(history.Begin(request), {after, diag::Outcome::kFailed, {7}, std::nullopt});
        history.Begin(request);
        request.request = "set-clock";
        request.instrumentTime = "09:58:01";
        request.timeSet = "10:00:00";
        history.Complete(history.Begin(request), {after, diag::Outcome::kSet, {}, std::nullopt});
        request.request = "apply fleet.s_u";
        request.instrumentTime.reset();
        request.timeSet.reset();
        request.before = after;
        history.Complete(history.Begin(request), {after, diag::Outcome::kVerified, {}, std::nullopt});
    } catch (const diag::HistoryError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
