/*
 * Turns an error code and its arguments into a sentence. A constant table pairs codes with English
 * patterns; wording an error finds the pattern, looks it up in the requested language and fills in
 * the arguments. An error may consist of several pieces, and a piece may wrap another error's
 * pieces, so wording recurses through them and joins the results. The exception keeps the pieces
 * beside its fixed what() text, which lets a caller word the same error again in another language
 * after catching it.
 */
#include "core_error.h"

#include "translatable.h"

namespace diag {

namespace {

// One row of the table below. Rows are matched by code and not by position, so their order need
// not follow the enum. Nothing ties the two together at compile time: an enumerator added without
// a row still compiles and gets the fallback of ErrorPattern.
struct Wording {
    // The search key. Should two rows carry the same code, the earlier one wins.
    ErrorCode code;
    // Points at a string literal, so it stays valid for the whole run and can be handed out
    // without copying. It is also the source text by which a translation is looked up, so
    // rewording a row means its translations must follow. The numbers in it are argument
    // positions, not the order of appearance: kStoreNamesPutBackFailed mentions %4 before %2 and
    // %3.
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
    {ErrorCode::kHistoryReadDenied,
     QT_TRANSLATE_NOOP("CoreError", "%1: the history cannot be read: access to the file or the folder was denied (%2)")},
    {ErrorCode::kHistoryReadDiskFull,
     QT_TRANSLATE_NOOP("CoreError", "%1: the history cannot be read: the disk is full (reading needs room beside the file) (%2)")},
    {ErrorCode::kHistoryReadOnly,
     QT_TRANSLATE_NOOP("CoreError", "%1: the history cannot be written: the folder or the file is read-only (%2)")},
    {ErrorCode::kHistoryDiskFull, QT_TRANSLATE_NOOP("CoreError", "%1: the history cannot be written: the disk is full (%2)")},
    {ErrorCode::kHistoryLocked,
     QT_TRANSLATE_NOOP("CoreError", "%1: the history is locked by another program, longer than this program waits (%2)")},
    {ErrorCode::kHistoryDamaged,
     QT_TRANSLATE_NOOP("CoreError", "%1: the history file is damaged or is not a history; it was left as it is (%2)")},
    {ErrorCode::kHistoryUnusable, QT_TRANSLATE_NOOP("CoreError", "%1: the history cannot be used (%2)")},
    {ErrorCode::kHistoryNotAHistory, QT_TRANSLATE_NOOP("CoreError", "%1: the file is not a history; it was left as it is")},
    {ErrorCode::kHistoryNewer,
     QT_TRANSLATE_NOOP("CoreError", "%1: the history was written by a later version (schema %2); this version writes schema %3")},
    {ErrorCode::kHistoryNotAFolder, QT_TRANSLATE_NOOP("CoreError", "%1 is not a folder")},
    {ErrorCode::kHistoryMissing, QT_TRANSLATE_NOOP("CoreError", "%1 holds no history (%2)")},
    {ErrorCode::kHistoryFolderReadOnly,
     QT_TRANSLATE_NOOP("CoreError", "%1: the history cannot be written: the folder is read-only (%2)")},
    {ErrorCode::kFileCannotRead, QT_TRANSLATE_NOOP("CoreError", "Cannot read %1: %2")},
    {ErrorCode::kFileCannotWrite, QT_TRANSLATE_NOOP("CoreError", "Cannot write %1: %2")},
    {ErrorCode::kFileCannotReplace, QT_TRANSLATE_NOOP("CoreError", "Cannot replace %1: %2")},
    {ErrorCode::kFileCannotOpen, QT_TRANSLATE_NOOP("CoreError", "Cannot open %1: %2")},
    {ErrorCode::kFileCannotCreate, QT_TRANSLATE_NOOP("CoreError", "Cannot create %1: %2")},
    {ErrorCode::kFileCannotSeek, QT_TRANSLATE_NOOP("CoreError", "Cannot seek in %1: %2")},
    {ErrorCode::kFileCannotLock, QT_TRANSLATE_NOOP("CoreError", "Cannot lock %1: %2")},
    {ErrorCode::kFileCannotCutBack, QT_TRANSLATE_NOOP("CoreError", "Cannot cut back %1: %2")},
    {ErrorCode::kFileCannotLookFor, QT_TRANSLATE_NOOP("CoreError", "Cannot look for %1: %2")},
    {ErrorCode::kFileCannotCreateFolder, QT_TRANSLATE_NOOP("CoreError", "Cannot create folder %1: %2")},
    {ErrorCode::kFileReadNotRegular,
     QT_TRANSLATE_NOOP("CoreError", "Cannot read %1: it is not a regular file (a folder, a pipe or a device)")},
    {ErrorCode::kFileWriteNotRegular,
     QT_TRANSLATE_NOOP("CoreError", "Cannot write %1: it is not a regular file (a folder, a pipe or a device)")},
    {ErrorCode::kFileReplaceNotRegular,
     QT_TRANSLATE_NOOP("CoreError", "Cannot replace %1: it is not a regular file (a folder, a pipe or a device)")},
    {ErrorCode::kFileCreateNotRegular,
     QT_TRANSLATE_NOOP("CoreError", "Cannot create %1: it is not a regular file (a folder, a pipe or a device)")},
    {ErrorCode::kFileLinkToNothing,
     QT_TRANSLATE_NOOP("CoreError", "Cannot replace %1: it is a link to %2, which does not exist")},
    {ErrorCode::kFileEndsEarly, QT_TRANSLATE_NOOP("CoreError", "Cannot read %1: the file ends before byte %2")},
    {ErrorCode::kFileTooLargeForStoreNames,
     QT_TRANSLATE_NOOP("CoreError",
                       "Cannot read %1: it is larger (%2 bytes) than the names of a setup store can be (%3 bytes)")},
    {ErrorCode::kFileTooLargeForRecordNames,
     QT_TRANSLATE_NOOP("CoreError", "Cannot read %1: it is larger (%2 bytes) than the names of %4 records and one "
                                    "more can be (%3 bytes)")},
    {ErrorCode::kFileTooLargeForConfig,
     QT_TRANSLATE_NOOP("CoreError",
                       "Cannot read %1: it is larger (%2 bytes) than a configuration file can be (%3 bytes)")},
    {ErrorCode::kLockHeld, QT_TRANSLATE_NOOP("CoreError", "%1 is held by %2 (process %3)")},
    {ErrorCode::kLockHeldByAnother, QT_TRANSLATE_NOOP("CoreError", "%1 is held by another process")},
    {ErrorCode::kStoreCannotChangeNow, QT_TRANSLATE_NOOP("CoreError", "The setup store cannot be changed now: %1")},
    {ErrorCode::kStoreCannotReadNow, QT_TRANSLATE_NOOP("CoreError", "The setup store cannot be read now: %1")},
    {ErrorCode::kStoreNoStoreCreated, QT_TRANSLATE_NOOP("CoreError", "; no store was created")},
    {ErrorCode::kStoreNothingSaved, QT_TRANSLATE_NOOP("CoreError", "; nothing was saved")},
    {ErrorCode::kStoreNothingDeleted, QT_TRANSLATE_NOOP("CoreError", "; nothing was deleted")},
    {ErrorCode::kStoreNoNames,
     QT_TRANSLATE_NOOP("CoreError", "The setup store in %1 is incomplete: %2 holds %3 records but there is no %4 "
                                    "with their names; it is left as it is")},
    {ErrorCode::kStoreEmptyNames,
     QT_TRANSLATE_NOOP("CoreError", "The setup store in %1 is incomplete: %2 holds %3 records but %4 is empty, "
                                    "without even \"%5\" for entry 0; it is left as it is")},
    {ErrorCode::kStoreCutShortAdvice,
     QT_TRANSLATE_NOOP("CoreError", " (it was probably cut short while it was made: removing setup.rnd and "
                                    "setup.txt lets the next start make it anew)")},
    {ErrorCode::kStoreEmptyNamesNothingSaved,
     QT_TRANSLATE_NOOP("CoreError", "The setup store in %1 is incomplete: %2 is empty, without even \"%3\" for "
                                    "entry 0; nothing was saved")},
    {ErrorCode::kStoreRecordsPutBackFailed,
     QT_TRANSLATE_NOOP("CoreError", "; putting back the old contents of %1 failed as well (%2), so it may hold "
                                    "part of the new record")},
    {ErrorCode::kStoreNamesCutBackFailed,
     QT_TRANSLATE_NOOP("CoreError", "; cutting %1 back failed as well (%2), so it may end in part of the new name")},
    {ErrorCode::kStoreNamesPutBack, QT_TRANSLATE_NOOP("CoreError", "; %1 was put back, so nothing was deleted")},
    {ErrorCode::kStoreNamesPutBackFailed,
     QT_TRANSLATE_NOOP("CoreError", "; putting back %1 failed as well (%4): it has lost entry %2 while %3 still "
                                    "holds it, so the two are out of step")},
    {ErrorCode::kStoreNoFolder,
     QT_TRANSLATE_NOOP("CoreError", "Neither %1 nor the user's data folder can hold the setup store")},
    {ErrorCode::kStoreOutOfStep,
     QT_TRANSLATE_NOOP("CoreError", "%1 holds %2 records but %3 has %4 names; nothing was saved")},
    {ErrorCode::kWorkshopLineBreak,
     QT_TRANSLATE_NOOP("CoreError", "The workshop's details cannot hold a line break: %1")},
    {ErrorCode::kSetupFileCannotCarryLongName,
     QT_TRANSLATE_NOOP("CoreError", "A set-up file cannot carry a name of %1 characters; at most %2 are allowed")},
    {ErrorCode::kSetupFileCannotCarryLineBreak,
     QT_TRANSLATE_NOOP("CoreError", "A set-up file cannot carry a name holding a line break")},
    {ErrorCode::kSetupFileExportLongName,
     QT_TRANSLATE_NOOP("CoreError", "Entry %1 cannot be exported: it has a name of %2 characters; at most %3 are "
                                    "allowed, which a set-up file cannot carry")},
    {ErrorCode::kSetupFileExportLineBreak,
     QT_TRANSLATE_NOOP("CoreError", "Entry %1 cannot be exported: it has a name holding a line break, which a "
                                    "set-up file cannot carry")},
};

}  // namespace

// Searches the table from the top, which is cheap enough for text made only when an error is
// worded. The pointer returned is never null.
const char* ErrorPattern(ErrorCode code)
{
    for (const Wording& w : kWordings) {
        if (w.code == code) return w.pattern;
    }
    // Reached by a code that has no row. The pattern then shows the first argument alone, so the
    // other arguments are lost from the sentence.
    return "%1";
}

// Words a single code without regard to wrapping; the overload for pieces calls it once per piece,
// after adding any wrapped text to the arguments. For kText the first argument is returned before
// any filling in, so a system message that happens to contain "%1" or "%2" comes out unchanged,
// and an empty argument list gives an empty string.
std::string ErrorText(ErrorCode code, const std::vector<std::string>& args, const CertificateLanguage& l)
{
    // A text made elsewhere is not looked up: it is no source text.
    if (code == ErrorCode::kText) return args.empty() ? std::string() : args.front();
    // The context given here has to be the one in the table's QT_TRANSLATE_NOOP marks, or the
    // lookup asks for a text that was never marked under that name. Arguments are filled in after
    // the lookup, since only the bare pattern is a source text and a translation may place the
    // numbers in another order.
    return FillIn(l.Text("CoreError", ErrorPattern(code)), args);
}

// Joins the pieces with nothing between them, so a pattern meant to follow another brings its own
// punctuation: kStoreNoEntry with "7" and then kStoreNothingDeleted give "There is no entry 7;
// nothing was deleted". No pieces give an empty string.
std::string ErrorText(const std::vector<ErrorPiece>& pieces, const CertificateLanguage& l)
{
    std::string text;
    for (const ErrorPiece& piece : pieces) {
        // An empty list is the mark for "wraps nothing". PiecesOf returns at least one piece for
        // an error built by the constructors here, so a wrapped error is not mistaken for none.
        if (piece.wrapped.empty()) {
            text += ErrorText(piece.code, piece.args, l);
            continue;
        }
        // A copy, because the piece is const and must stay as it was for a later wording in
        // another language.
        std::vector<std::string> args = piece.args;
        // The wrapped text takes the number after the piece's own arguments. For
        // kConfigWriteFailed with the one argument "a.ini", wrapping kFileCannotReplace with
        // "a.ini" and "Permission denied", it becomes %2: "Cannot write the configuration file
        // a.ini: Cannot replace a.ini: Permission denied". A piece that already held a second
        // argument would push it to %3, which that pattern does not show.
        args.push_back(ErrorText(piece.wrapped, l));
        text += ErrorText(piece.code, args, l);
    }
    return text;
}

// The usual single error: one piece that wraps nothing, passed on to the constructor for pieces,
// where the what() text is made.
CoreError::CoreError(ErrorCode code, std::vector<std::string> args)
    : CoreError(std::vector<ErrorPiece>{ErrorPiece{code, std::move(args), {}}})
{
}

CoreError::CoreError(const std::string& text) : CoreError(ErrorCode::kText, {text}) {}

// The base class is initialised before pieces_, so what() is worded from the argument while it is
// still whole, and only then is it moved. An empty list is replaced by one default piece, kText
// without arguments: code() and args() take the front of pieces_ and need one to be there. Its
// wording is empty too, so it agrees with what().
CoreError::CoreError(std::vector<ErrorPiece> pieces)
    : std::runtime_error(ErrorText(pieces)), pieces_(pieces.empty() ? std::vector<ErrorPiece>{ErrorPiece{}} : std::move(pieces))
{
}

// Lets one error be wrapped in another without fixing its language: the pieces are copied out,
// outlive the caught exception and can still be translated with the error around them.
std::vector<ErrorPiece> PiecesOf(const std::exception& error)
{
    // The pointer form of dynamic_cast gives null for an exception of another kind instead of
    // throwing, and works for classes derived from CoreError, such as ConfigError.
    if (const auto* core = dynamic_cast<const CoreError*>(&error)) return core->pieces();
    // Only the finished what() text is left to keep here, so it reads the same in every language.
    return {ErrorPiece{ErrorCode::kText, {error.what()}, {}}};
}

}  // namespace diag
