#pragma once
// A thin, checked layer over PostgreSQL's C library (libpq) for the record
// server: a connection and results that free themselves, every value sent
// as a parameter, and the server's failures turned into RecordServerError
// with the server's own reason. The password is never part of a message:
// it comes from ~/.pgpass or PGPASSFILE, as libpq reads them.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct pg_conn;
struct pg_result;

namespace diag {

// What went wrong with the record server, as a code with its arguments:
// the programs word it (tripctl in English, RecordServerErrorText; the
// window in the user's language).
enum class RecordServerProblem {
    kPasswordInUrl,    // the URL holds a password: not used
    kNoAnswerConnect,  // no connection within `number` s
    kCannotBeReached,  // `detail`: libpq's reason
    kRefusedSignIn,    // `detail`: the server's reason
    kNotTrusted,       // the certificate could not be checked; `detail` names it
    kNoAnswerWithin,   // no answer within `number` ms
    kLost,             // the connection broke; `detail`
    kGivenUp,          // the connection was given up after a timeout
    kFailed,           // a statement failed; `detail`: the server's reason
    kOutOfMemory,
    kNewer,         // the record is of schema `number`; this version writes `number2`
    kNotSetUp,      // the server holds no record
    kEarlierSetUp,  // the server's record is of an earlier version
};

struct RecordServerErrorInfo {
    RecordServerProblem problem = RecordServerProblem::kFailed;
    std::string url;     // shown without a password
    std::string detail;  // libpq's or the server's words, escaped, one line
    std::int64_t number = 0;
    std::int64_t number2 = 0;
};

// The problem in English, for tripctl and the logs.
std::string RecordServerErrorText(const RecordServerErrorInfo& info);

class RecordServerError : public std::runtime_error {
public:
    enum class Reason {
        kUnreachable,  // no answer, refused, no such socket, timed out
        kRefused,      // the server would not let the user in (password, role, database, pg_hba.conf)
        kCertificate,  // the server's certificate could not be checked (the root certificate is missing
                       // or does not sign it, the host name differs) or the server offers no TLS
        kNewer,        // the server's record was made by a later version
        kNotSetUp,     // the server holds no record: its owner runs record-server-setup
        kOther,        // a statement failed, the connection was lost under way
    };
    RecordServerError(Reason reason, RecordServerErrorInfo info, std::string sqlState = {})
        : std::runtime_error(RecordServerErrorText(info)), reason_(reason), info_(std::move(info)),
          sqlState_(std::move(sqlState))
    {
    }
    Reason reason() const { return reason_; }
    const RecordServerErrorInfo& info() const { return info_; }
    // The server's code for a statement that failed ("42501"); empty when
    // the server gave none (the connection failed).
    const std::string& sqlState() const { return sqlState_; }
    // The server's own message, without the URL in front.
    const std::string& serverMessage() const { return serverMessage_; }
    void SetServerMessage(std::string message) { serverMessage_ = std::move(message); }

private:
    Reason reason_;
    RecordServerErrorInfo info_;
    std::string sqlState_;
    std::string serverMessage_;
};

// The URL (a libpq connection URI or "key=value ..." text) with any
// password left out, for messages and the status bar.
std::string ServerUrlShown(const std::string& url);
// True when the URL carries a password (which belongs in ~/.pgpass).
bool ServerUrlHoldsPassword(const std::string& url);
// True when every host of the URL is on this PC (a unix socket, localhost).
bool UrlIsLocal(const std::string& url);
// An empty text when libpq can read the URL; else its reason.
std::string ServerUrlProblem(const std::string& url);

namespace pg {

// A parameter: text, or SQL NULL.
using Value = std::optional<std::string>;

class Result {
public:
    explicit Result(pg_result* result);
    int Rows() const;
    int Columns() const;
    bool IsNull(int row, int column) const;
    std::string Text(int row, int column) const;  // "" for NULL
    Value Optional(int row, int column) const;

private:
    friend class Connection;
    struct Clear {
        void operator()(pg_result* result) const;
    };
    std::unique_ptr<pg_result, Clear> result_;
};

class Connection {
public:
    // Connects within `connectTimeoutSeconds` in all, name resolution and
    // every host of the URL included; throws RecordServerError. A URL that
    // holds a password is refused before anything is sent.
    static Connection Open(const std::string& url, int connectTimeoutSeconds);
    // As Open, with libpq settings ("user", "password", ...) that take the
    // place of the URL's own; each value goes to libpq as it is, never
    // spliced into a connection text.
    using Settings = std::vector<std::pair<std::string, std::string>>;
    static Connection Open(const std::string& url, int connectTimeoutSeconds, const Settings& settings);
    // True when the server asked for the password and was given it (not
    // let in by trust, peer or a certificate).
    bool UsedPassword() const;
    // False once the connection is lost (the server went away, a statement
    // was given up at the answer timeout): nothing more can be sent on it.
    bool Usable() const;

    // Runs one statement with its parameters ($1, $2, ...), or, without
    // parameters, the statements of `sql` one after the other; throws
    // RecordServerError naming the server when it fails, or when the
    // server has not answered within the answer timeout (a server that
    // stalls never holds the caller longer).
    Result Exec(const std::string& sql, const std::vector<Value>& params = {});

    // Runs one statement and calls `row` for each row as it arrives
    // (libpq's single-row mode): one row in memory at a time. Each row is
    // awaited within the answer timeout.
    void EachRow(const std::string& sql, const std::vector<Value>& params,
                 const std::function<void(const Result&, int)>& row);

    void SetAnswerTimeout(std::chrono::milliseconds timeout) { answerTimeout_ = timeout; }

    const std::string& shownUrl() const { return shown_; }
    // False for a connection beyond this PC without TLS (the URL's sslmode
    // allowed it): what it carries can be read on the way.
    bool encrypted() const { return encrypted_ || local_; }

private:
    struct Finish {
        void operator()(pg_conn* connection) const;
    };
    Connection(std::unique_ptr<pg_conn, Finish> connection, std::string shown);
    // Waits for the whole answer to the statement sent; false on timeout.
    bool AwaitAnswer();
    // Sends what libpq holds for the server; false when the server has not
    // taken it within the answer timeout.
    bool FlushWithin();
    // Sends the statement; throws when it cannot be sent within the timeout.
    void Send(const std::string& sql, const std::vector<Value>& params);
    [[noreturn]] void GiveUp();
    // The error of a failed statement (`result`, or null for the
    // connection's own).
    RecordServerError Failure(pg_result* result) const;
    std::unique_ptr<pg_conn, Finish> connection_;
    std::string shown_;
    std::chrono::milliseconds answerTimeout_{10000};
    bool encrypted_ = false;
    bool local_ = false;
};

}  // namespace pg
}  // namespace diag
