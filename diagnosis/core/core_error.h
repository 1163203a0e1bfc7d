#pragma once
// An error of the core as a code and its arguments, not as a sentence: the
// edge words it, the window in its language (WordedError in the app), the
// command-line tool in English (what(), the wording it has always printed).
//
//   throw StoreError(ErrorCode::kStoreNoEntry, {"7"});
//   ErrorText(e.code(), e.args(), language)  // "Es gibt keinen Eintrag 7"

#include <stdexcept>
#include <string>
#include <vector>

#include "certificate_language.h"

namespace diag {

enum class ErrorCode {
    kText,                    // a text made elsewhere (a system's, a library's): %1 as it is
    kNotAnInteger,            // %1 the text
    kStoreNameTooLong,        // %1 the name's length, %2 the most allowed
    kStoreNameLineBreak,      // -
    kStoreNoEntry,            // %1 the entry
    kStoreCannotDelete,       // %1 the entry
    kStoreNoHome,             // -
    kSetupFileTooShort,       // %1 the file, %2 its size in bytes
    kSetupFileNameTooLong,    // %1 the file, %2 the name's length, %3 the most allowed
    kSetupFileTruncated,      // %1 the file, %2 its size, %3 the size its name and registers need
    kSetupFileNameLineBreak,  // %1 the file
    // The configuration file could not be written; %1 the file.
    kConfigWriteFailed,  // %2 the system's reason
    kConfigUnreadable,
    kConfigValueNotSet,
    kConfigNotFormed,
    kConfigWouldGrow,  // %2 the size it would have, %3 the most read, %4 the key
    kConfigLineBreak,  // %2 the key
    kConfigNotRegular,
    // The workshop's record; %1 the file (or folder), %2 SQLite's or the
    // system's detail where there is one.
    kHistoryReadDenied,
    kHistoryReadDiskFull,
    kHistoryReadOnly,
    kHistoryDiskFull,
    kHistoryLocked,
    kHistoryDamaged,
    kHistoryUnusable,
    kHistoryNotAHistory,
    kHistoryNewer,  // %2 the file's schema, %3 this version's
    kHistoryNotAFolder,
    kHistoryMissing,         // %2 the history's file name
    kHistoryFolderReadOnly,  // %2 the system's reason
    // The file layer; %1 the file, %2 the system's reason.
    kFileCannotRead,
    kFileCannotWrite,
    kFileCannotReplace,
    kFileCannotOpen,
    kFileCannotCreate,
    kFileCannotSeek,
    kFileCannotLock,
    kFileCannotCutBack,
    kFileCannotLookFor,
    kFileCannotCreateFolder,
    // A folder, a pipe or a device where a file was expected; %1 the file.
    kFileReadNotRegular,
    kFileWriteNotRegular,
    kFileReplaceNotRegular,
    kFileCreateNotRegular,
    kFileLinkToNothing,  // %2 the link's target
    kFileEndsEarly,      // %2 the byte
    // A file larger than it can be; %2 its size, %3 the most read.
    kFileTooLargeForStoreNames,
    kFileTooLargeForRecordNames,  // %4 the number of records
    kFileTooLargeForConfig,
    kLockHeld,           // %1 the lock file, %2 the holding program, %3 its process
    kLockHeldByAnother,  // %1 the lock file
    // The last argument is the error that stopped it.
    kStoreCannotChangeNow,
    kStoreCannotReadNow,
    // What a refused change left as it was, after the reason.
    kStoreNoStoreCreated,
    kStoreNothingSaved,
    kStoreNothingDeleted,
    // %1 the store's folder, %2 setup.rnd, %3 its records, %4 setup.txt
    kStoreNoNames,
    kStoreEmptyNames,  // %5 the first entry's name
    kStoreCutShortAdvice,
    kStoreEmptyNamesNothingSaved,    // %1 the folder, %2 setup.txt, %3 the first entry's name
    kStoreRecordsPutBackFailed,      // %1 the file, %2 why
    kStoreNamesCutBackFailed,        // %1 the file, %2 why
    kStoreNamesPutBack,              // %1 setup.txt
    kStoreNamesPutBackFailed,        // %1 setup.txt, %2 the entry, %3 setup.rnd, %4 why
    kStoreNoFolder,                  // %1 the program's folder
    kStoreOutOfStep,                 // %1 setup.rnd, %2 its records, %3 setup.txt, %4 its names
    kWorkshopLineBreak,              // %1 the text
    kSetupFileCannotCarryLongName,   // %1 the name's length, %2 the most allowed
    kSetupFileCannotCarryLineBreak,  // -
    kSetupFileExportLongName,        // %1 the entry, %2 the name's length, %3 the most allowed
    kSetupFileExportLineBreak,       // %1 the entry
};

// One part of an error's wording: a code, its arguments and, where the
// error wraps another, the other's parts, worded as the last argument.
struct ErrorPiece {
    ErrorCode code = ErrorCode::kText;
    std::vector<std::string> args;
    std::vector<ErrorPiece> wrapped;
};

// The English pattern of a code, %1... standing for its arguments; marked
// for the translations under the context "CoreError".
const char* ErrorPattern(ErrorCode code);

// The code's pattern in language l with the arguments filled in.
std::string ErrorText(ErrorCode code, const std::vector<std::string>& args, const CertificateLanguage& l = {});
// The pieces worded one after another.
std::string ErrorText(const std::vector<ErrorPiece>& pieces, const CertificateLanguage& l = {});

class CoreError : public std::runtime_error {
public:
    CoreError(ErrorCode code, std::vector<std::string> args);
    // A text made elsewhere, shown as it is.
    explicit CoreError(const std::string& text);
    // An error told in several pieces, such as another's followed by what
    // was left undone.
    explicit CoreError(std::vector<ErrorPiece> pieces);

    // The first piece's.
    ErrorCode code() const { return pieces_.front().code; }
    const std::vector<std::string>& args() const { return pieces_.front().args; }
    const std::vector<ErrorPiece>& pieces() const { return pieces_; }

private:
    std::vector<ErrorPiece> pieces_;
};

// The pieces of any error: a core error's own, another's text as it is.
std::vector<ErrorPiece> PiecesOf(const std::exception& error);

}  // namespace diag
