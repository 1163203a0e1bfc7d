// Writes one entry to the history in DIR for the tests of tripctl's
// history requests:
//   history_writer DIR VEHICLE REQUEST [unfinished]
// "before" is the factory setup, "after" the same with E07 = 3; with
// "unfinished" the entry is begun and never completed.
#include <iostream>
#include <string>

#include "history.h"

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: history_writer DIR VEHICLE REQUEST [unfinished]\n";
        return 2;
    }
    try {
        diag::History history = diag::History::Open(argv[1]);
        diag::HistoryRequest request;
        request.tool = "history_writer";
        request.toolVersion = "1";
        request.port = "COM1";
        request.device = "/dev/null";
        request.identification = "3.0b,Hexor";
        request.vehicle = argv[2];
        request.request = argv[3];
        request.before = diag::FactoryDefaults();
        const std::int64_t id = history.Begin(request);
        if (argc > 4 && std::string(argv[4]) == "unfinished") return 0;
        diag::SetupRecord after = diag::FactoryDefaults();
        after[7] = 3;
        history.Complete(id, {after, diag::Outcome::kSet, {}, std::nullopt});
    } catch (const diag::HistoryError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
