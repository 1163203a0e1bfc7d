#pragma once
// What was asked, as the record keeps it: a request code with its
// arguments, worded where it is shown (History, the certificate, in the
// reader's language) and, in English, exactly the text the program has
// always recorded. Requests without a code (tripctl's command lines,
// entries of other programs) are kept and shown as their text.
//
//   RequestOf("Send selective setup from memory to Hexor > Fuel calibration")
//       // {"send-selective", {"Fuel calibration"}}
//   RequestInLanguage(entry, german)  // "Teilkonfiguration ... > Kraftstoffkalibrierung"

#include <string>
#include <vector>

#include "certificate_language.h"

namespace diag {

struct HistoryEntry;

struct RequestWords {
    std::string code;               // "" for a request kept as text
    std::vector<std::string> args;  // the request's own names (a group, a check)
};

// The code of a request text as Diagnosis records it; no code for any
// other text.
RequestWords RequestOf(const std::string& text);

// The request in language l: its code's wording with the arguments worded
// too; a request without a known code as its text.
std::string RequestText(const RequestWords& request, const std::string& text, const CertificateLanguage& l);
std::string RequestInLanguage(const HistoryEntry& entry, const CertificateLanguage& l);

// The arguments as the record's column holds them (split by U+001F) and back.
std::string JoinRequestArgs(const std::vector<std::string>& args);
std::vector<std::string> SplitRequestArgs(const std::string& column);

}  // namespace diag
