#include "core_error.h"

#include "translatable.h"

namespace diag {

namespace {

struct Wording {
    ErrorCode code;
    const char* pattern;
};

// Each code's English wording, as the program has always shown it.
constexpr Wording kWordings[] = {
    {ErrorCode::kText, "%1"},
    {ErrorCode::kNotAnInteger, QT_TRANSLATE_NOOP("CoreError", "'%1' is not a valid integer value")},
    {ErrorCode::kStoreNameTooLong,
     QT_TRANSLATE_NOOP("CoreError", "A name of %1 characters cannot be stored; at most %2 are allowed")},
    {ErrorCode::kStoreNameLineBreak, QT_TRANSLATE_NOOP("CoreError", "A name holding a line break cannot be stored")},
    {ErrorCode::kStoreNoEntry, QT_TRANSLATE_NOOP("CoreError", "There is no entry %1")},
    {ErrorCode::kStoreCannotDelete, QT_TRANSLATE_NOOP("CoreError", "Entry %1 cannot be deleted")},
    {ErrorCode::kStoreNoHome,
     QT_TRANSLATE_NOOP("CoreError", "The user's data folder for the setup store is unknown (HOME is not set)")},
    {ErrorCode::kSetupFileTooShort, QT_TRANSLATE_NOOP("CoreError", "%1 is too short to be a set-up file (%2 bytes)")},
    {ErrorCode::kSetupFileNameTooLong,
     QT_TRANSLATE_NOOP("CoreError", "%1 gives a name of %2 characters; at most %3 are allowed")},
    {ErrorCode::kSetupFileTruncated,
     QT_TRANSLATE_NOOP("CoreError", "%1 is too short: it has %2 bytes, its name and registers need %3")},
    {ErrorCode::kSetupFileNameLineBreak, QT_TRANSLATE_NOOP("CoreError", "%1 gives a name holding a line break")},
    {ErrorCode::kConfigWriteFailed, QT_TRANSLATE_NOOP("CoreError", "Cannot write the configuration file %1: %2")},
    {ErrorCode::kConfigUnreadable, QT_TRANSLATE_NOOP("CoreError", "Cannot write the configuration file %1: it cannot be read")},
    {ErrorCode::kConfigValueNotSet,
     QT_TRANSLATE_NOOP("CoreError", "Cannot write the configuration file %1: the value cannot be set")},
    {ErrorCode::kConfigNotFormed,
     QT_TRANSLATE_NOOP("CoreError", "Cannot write the configuration file %1: the contents cannot be formed")},
    {ErrorCode::kConfigWouldGrow,
     QT_TRANSLATE_NOOP("CoreError", "Cannot write the configuration file %1: it would grow to %2 bytes, more than the %3 "
                                    "this program reads; %4 is not remembered and the file is left as it is")},
    {ErrorCode::kConfigLineBreak,
     QT_TRANSLATE_NOOP("CoreError", "Cannot write the configuration file %1: the value of %2 holds a line break, which "
                                    "the file cannot keep; it is not remembered")},
    {ErrorCode::kConfigNotRegular,
     QT_TRANSLATE_NOOP("CoreError", "Cannot write the configuration file %1: it is not a regular file (a folder, a pipe "
                                    "or a device); it is left as it is")},
};

}  // namespace

const char* ErrorPattern(ErrorCode code)
{
    for (const Wording& w : kWordings) {
        if (w.code == code) return w.pattern;
    }
    return "%1";
}

std::string ErrorText(ErrorCode code, const std::vector<std::string>& args, const CertificateLanguage& l)
{
    // A text made elsewhere is not looked up: it is no source text.
    if (code == ErrorCode::kText) return args.empty() ? std::string() : args.front();
    return FillIn(l.Text("CoreError", ErrorPattern(code)), args);
}

CoreError::CoreError(ErrorCode code, std::vector<std::string> args)
    : std::runtime_error(ErrorText(code, args)), code_(code), args_(std::move(args))
{
}

CoreError::CoreError(const std::string& text) : CoreError(ErrorCode::kText, {text}) {}

}  // namespace diag
