#include "request_code.h"

#include <string_view>

#include "history.h"
#include "translatable.h"

namespace diag {

namespace {

constexpr char kArgSeparator = '\x1f';

// Each code's English wording, as Diagnosis records it, and the context the
// translations give its argument under ("" for none).
struct RequestWording {
    const char* code;
    const char* english;  // %1: the argument
    const char* argContext;
};

constexpr RequestWording kWordings[] = {
    {"send-complete", QT_TRANSLATE_NOOP("Request", "Send complete setup from memory to Hexor"), ""},
    {"send-factory", QT_TRANSLATE_NOOP("Request", "Send all default factory settings to Hexor"), ""},
    {"send-selective", QT_TRANSLATE_NOOP("Request", "Send selective setup from memory to Hexor > %1"), "TFrmMain"},
    {"set-time", QT_TRANSLATE_NOOP("Request", "Set time"), ""},
    {"apply-fleet-reference", QT_TRANSLATE_NOOP("Request", "Apply fleet reference"), ""},
    {"reset-to-default", QT_TRANSLATE_NOOP("Request", "Reset to default values: %1"), "Checks"},
    {"blind-write", QT_TRANSLATE_NOOP("Request", "No contact, \"Is Hexor connected?\" Yes: 1:st basic setup written blind"),
     ""},
    {"record-as-is", QT_TRANSLATE_NOOP("Request", "Record the instrument as it is"), ""},
};

const RequestWording* WordingOf(const std::string& code)
{
    for (const RequestWording& w : kWordings) {
        if (code == w.code) return &w;
    }
    return nullptr;
}

// "…> %1": the text before the argument, or the whole text without one.
std::string_view Prefix(const RequestWording& w)
{
    const std::string_view english = w.english;
    const std::size_t arg = english.find("%1");
    return arg == std::string_view::npos ? english : english.substr(0, arg);
}

bool TakesArgument(const RequestWording& w) { return std::string_view(w.english).find("%1") != std::string_view::npos; }

}  // namespace

RequestWords RequestOf(const std::string& text)
{
    for (const RequestWording& w : kWordings) {
        const std::string_view prefix = Prefix(w);
        if (!TakesArgument(w)) {
            if (text == w.english) return {w.code, {}};
        } else if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0) {
            return {w.code, {text.substr(prefix.size())}};
        }
    }
    return {};
}

std::string RequestText(const RequestWords& request, const std::string& text, const CertificateLanguage& l)
{
    const RequestWording* w = WordingOf(request.code);
    if (w == nullptr || request.args.size() != (TakesArgument(*w) ? 1U : 0U)) return text;
    std::vector<std::string> args;
    for (const std::string& arg : request.args) {
        // A text from the record is looked up whole; one holding a NUL byte
        // is no text the translations know.
        const bool lookedUp = *w->argContext != '\0' && arg.find('\0') == std::string::npos;
        args.push_back(lookedUp ? l.Text(w->argContext, arg.c_str()) : arg);
    }
    return FillIn(l.Text("Request", w->english), args);
}

std::string RequestInLanguage(const HistoryEntry& entry, const CertificateLanguage& l)
{
    // An entry read from a server or an older file may lack the code its
    // text stands for.
    const RequestWords words = entry.requestCode.empty() ? RequestOf(entry.request)
                                                         : RequestWords{entry.requestCode, entry.requestArgs};
    return RequestText(words, entry.request, l);
}

std::string JoinRequestArgs(const std::vector<std::string>& args)
{
    std::string column;
    for (std::size_t k = 0; k < args.size(); ++k) {
        if (k > 0) column += kArgSeparator;
        column += args[k];
    }
    return column;
}

std::vector<std::string> SplitRequestArgs(const std::string& column)
{
    std::vector<std::string> args;
    if (column.empty()) return args;
    std::size_t start = 0;
    for (std::size_t end = column.find(kArgSeparator); end != std::string::npos; end = column.find(kArgSeparator, start)) {
        args.push_back(column.substr(start, end - start));
        start = end + 1;
    }
    args.push_back(column.substr(start));
    return args;
}

}  // namespace diag
