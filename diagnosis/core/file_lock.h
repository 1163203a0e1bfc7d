#pragma once
// A lock across processes, held on a lock file (flock): exclusive for a
// change, shared for a read. The kernel drops it when its holder ends,
// however it ends, so a lock left by a crashed process is simply taken
// over; the file itself stays. The holder of an exclusive lock writes its
// program name and process id into the file and empties it again on
// release, so that a process that waits in vain can say who holds it.

#include <chrono>
#include <filesystem>
#include <string>

#include "file_io.h"

namespace diag::fileio {

// Thrown when the lock is not had within the wait; the message names the
// holder when it is known.
class LockBusy : public IoError {
public:
    using IoError::IoError;
};

class FileLock {
public:
    enum class Kind { kShared,
                      kExclusive };

    // Waits at most `wait` for the lock, trying again after short pauses.
    // Throws LockBusy when it stays taken, IoError when the lock file
    // cannot be made. A shared lock on a file that cannot be made (a folder
    // without write permission, on a read-only medium or missing) is not
    // taken, and reading goes on without it: nothing can change there.
    FileLock(std::filesystem::path file, Kind kind, std::chrono::milliseconds wait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }

    // "<file> is held by tripctl (process 1234)" as a code, or "... by
    // another process" when the file names no running one.
    static ErrorPiece Holding(const std::filesystem::path& file);

private:
    std::filesystem::path file_;
    Kind kind_;
    int fd_ = -1;
};

}  // namespace diag::fileio
