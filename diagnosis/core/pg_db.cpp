#include "pg_db.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "history.h"
#include "vehicle_name.h"

namespace diag {

namespace {

using Reason = RecordServerError::Reason;

// libpq's message on one line, without its trailing newline.
std::string OneLine(const char* message)
{
    std::string text = message != nullptr ? message : "";
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) text.pop_back();
    std::string line;
    bool lineStart = false;
    for (const char c : text) {
        if (c == '\n') {
            line += "; ";
            lineStart = true;
        } else if (c != '\r' && !(lineStart && std::isspace(static_cast<unsigned char>(c)) != 0)) {
            line += c;
            lineStart = false;
        }
    }
    // The server's words are data: control characters become escapes.
    return EscapedVehicleName(ValidUtf8(line));
}

// "10 s", "500 ms".
std::string DurationText(std::chrono::milliseconds duration)
{
    const auto ms = duration.count();
    // Whole seconds are shown as such, anything else in milliseconds: 1500 stays "1500 ms".
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

bool IsUri(const std::string& url) { return url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0; }

// %XX decoded, as libpq reads a URI's parameter names.
std::string PercentDecoded(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() &&
            std::isxdigit(static_cast<unsigned char>(text[i + 1])) != 0 &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2])) != 0) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Where a URI's user information ends (its last '@'), or npos. The last
// '@' of the whole text: a password may hold '/', '?' and '@' itself, and
// whatever comes before that '@' is taken as user information.
std::size_t UserInfoEnd(const std::string& uri)
{
    const std::size_t start = uri.find("://") + 3;
    const std::size_t at = uri.rfind('@');
    return at != std::string::npos && at >= start ? at : std::string::npos;
}

// The parameters of a URI's query, each as written.
std::vector<std::string> QueryParameters(const std::string& uri, std::size_t question)
{
    std::vector<std::string> parameters;
    std::size_t pos = question + 1;
    while (pos <= uri.size()) {
        const std::size_t amp = std::min(uri.find('&', pos), uri.size());
        parameters.push_back(uri.substr(pos, amp - pos));
        pos = amp + 1;
    }
    return parameters;
}

bool IsPasswordParameter(const std::string& parameter)
{
    return PercentDecoded(parameter.substr(0, parameter.find('='))) == "password";
}

// The first '?': a query's start, unless it is in the user information,
// which is taken out before.
std::size_t QueryStart(const std::string& uri) { return uri.find('?', uri.find("://") + 3); }

bool QueryHoldsPassword(const std::string& uri, std::size_t question)
{
    if (question == std::string::npos) return false;
    for (const std::string& parameter : QueryParameters(uri, question)) {
        if (IsPasswordParameter(parameter)) return true;
    }
    return false;
}

// The URI without the ":password" of its user and without a password
// parameter. (Plain scanning: the text is the user's, of any length.)
std::string UriWithoutPassword(std::string uri)
{
    const std::size_t start = uri.find("://") + 3;
    const std::size_t at = UserInfoEnd(uri);
    if (at != std::string::npos) {
        const std::size_t colon = uri.find(':', start);
        if (colon < at) uri.erase(colon, at - colon);
    }
    const std::size_t question = QueryStart(uri);
    if (question == std::string::npos) return uri;
    std::string kept;
    for (const std::string& parameter : QueryParameters(uri, question)) {
        if (!parameter.empty() && !IsPasswordParameter(parameter)) kept += (kept.empty() ? "" : "&") + parameter;
    }
    return uri.substr(0, question) + (kept.empty() ? "" : "?" + kept);
}

bool UriHoldsPassword(const std::string& uri)
{
    const std::size_t start = uri.find("://") + 3;
    const std::size_t at = UserInfoEnd(uri);
    if (at != std::string::npos && uri.find(':', start) < at) return true;
    // Read both ways: a '?' and an '@' may each belong to a password.
    return QueryHoldsPassword(uri, QueryStart(uri)) ||
           (at != std::string::npos && QueryHoldsPassword(uri, uri.find('?', at)));
}

// One "keyword = value" of the key/value form at `pos`, as written;
// advances `pos` past it. The keyword goes to `keyword`.
std::string NextSetting(const std::string& text, std::size_t& pos, std::string& keyword)
{
    auto space = [&text](std::size_t i) { return i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0; };
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] != '=' && !space(pos)) ++pos;
    keyword = text.substr(start, pos - start);
    while (space(pos)) ++pos;
    if (pos < text.size() && text[pos] == '=') ++pos;
    while (space(pos)) ++pos;
    if (pos < text.size() && text[pos] == '\'') {
        // A quoted value may hold blanks, and a backslash takes the next character with it, so an
        // escaped quote does not end the value. With the closing quote missing, pos can run past
        // the end, which the min below corrects.
        for (++pos; pos < text.size() && text[pos] != '\''; ++pos) {
            if (text[pos] == '\\') ++pos;
        }
        ++pos;
    } else {
        while (pos < text.size() && !space(pos)) ++pos;
    }
    pos = std::min(pos, text.size());
    return text.substr(start, pos - start);
}

// A libpq failure to connect: the server's certificate could not be
// checked, the server refused the user (it answered: pg_hba.conf, the
// password, the role, the database), or it could not be reached at all.
Reason ConnectReason(pg_conn* connection)
{
    const std::string message = PQerrorMessage(connection);
    for (const char* certificate : {"root certificate", "certificate verify failed", "does not match host name",
                                    "server certificate", "certificate revocation", "SSL error",
                                    "does not support SSL"}) {
        if (message.find(certificate) != std::string::npos) return Reason::kCertificate;
    }
    if (PQconnectionNeedsPassword(connection) != 0 || PQconnectionUsedPassword(connection) != 0) {
        return Reason::kRefused;
    }
    for (const char* busy : {"starting up", "shutting down", "too many clients", "in recovery mode"}) {
        if (message.find(busy) != std::string::npos) return Reason::kUnreachable;
    }
    for (const char* refusal : {"FATAL:", "authentication failed", "does not exist", "pg_hba.conf",
                                "permission denied", "password"}) {
        if (message.find(refusal) != std::string::npos) return Reason::kRefused;
    }
    return Reason::kUnreachable;
}

RecordServerProblem ConnectFailure(Reason reason)
{
    switch (reason) {
    case Reason::kRefused:
        return RecordServerProblem::kRefusedSignIn;
    case Reason::kCertificate:
        return RecordServerProblem::kNotTrusted;
    default:
        break;
    }
    return RecordServerProblem::kCannotBeReached;
}

}  // namespace

std::string RecordServerErrorText(const RecordServerErrorInfo& i)
{
    const std::string server = "the record server " + i.url;
    switch (i.problem) {
    case RecordServerProblem::kPasswordInUrl:
        return "the record server's URL " + i.url +
               " holds a password and is not used: put the password in ~/.pgpass (or the file PGPASSFILE names) "
               "and leave it out of the URL";
    case RecordServerProblem::kNoAnswerConnect:
        return server + " cannot be reached: no answer within " + std::to_string(i.number) + " s";
    case RecordServerProblem::kCannotBeReached:
        return server + " cannot be reached: " + i.detail;
    case RecordServerProblem::kRefusedSignIn:
        return server + " refused the connection: " + i.detail;
    case RecordServerProblem::kNotTrusted:
        return server + " cannot be trusted: " + i.detail;
    case RecordServerProblem::kNoAnswerWithin:
        return server + " did not answer within " + DurationText(std::chrono::milliseconds(i.number));
    case RecordServerProblem::kLost:
        return server + " was lost: " + i.detail;
    case RecordServerProblem::kGivenUp:
        return server + " was given up";
    case RecordServerProblem::kFailed:
        return server + " failed: " + i.detail;
    case RecordServerProblem::kOutOfMemory:
        return server + ": out of memory";
    case RecordServerProblem::kNewer:
        return server + " keeps a record made by a later version (schema " + std::to_string(i.number) +
               "); this version writes schema " + std::to_string(i.number2);
    case RecordServerProblem::kNotSetUp:
    case RecordServerProblem::kEarlierSetUp:
        return server +
               (i.problem == RecordServerProblem::kNotSetUp ? " holds no record" : " keeps a record of an earlier version") +
               ": its owner sets it up with 'tripctl --record-server URL record-server-setup'";
    }
    return server + " failed";
}

namespace {

// One pass of ServerUrlShown's redaction.
std::string WithoutPasswordOnce(const std::string& url)
{
    if (IsUri(url)) return UriWithoutPassword(url);
    std::string shown;
    std::size_t pos = 0;
    while (pos < url.size()) {
        if (std::isspace(static_cast<unsigned char>(url[pos])) != 0) {
            ++pos;
            continue;
        }
        std::string keyword;
        const std::string setting = NextSetting(url, pos, keyword);
        if (keyword != "password") shown += (shown.empty() ? "" : " ") + setting;
    }
    return shown;
}

}  // namespace

std::string ServerUrlShown(const std::string& text)
{
    // libpq reads the text up to its first NUL: so is it shown.
    std::string shown = WithoutPasswordOnce(text.substr(0, text.find('\0')));
    // What is left may read otherwise than what was given (settings joined
    // without their leading white space read as a URI; a '?' after an '@'
    // starts another query): redacted again until it holds no password,
    // and not shown at all where that does not end.
    for (int pass = 0; pass < 3 && ServerUrlHoldsPassword(shown); ++pass) shown = WithoutPasswordOnce(shown);
    return ServerUrlHoldsPassword(shown) ? std::string("(a URL that cannot be shown without its password)") : shown;
}

bool ServerUrlHoldsPassword(const std::string& url)
{
    if (IsUri(url)) {
        if (UriHoldsPassword(url)) return true;
    } else {
        std::size_t pos = 0;
        while (pos < url.size()) {
            if (std::isspace(static_cast<unsigned char>(url[pos])) != 0) {
                ++pos;
                continue;
            }
            std::string keyword;
            NextSetting(url, pos, keyword);
            if (keyword == "password") return true;
        }
    }
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(url.c_str(), &error);
    PQfreemem(error);
    if (options == nullptr) return false;
    bool holds = false;
    for (const PQconninfoOption* o = options; o->keyword != nullptr; ++o) {
        if (std::string(o->keyword) == "password" && o->val != nullptr && *o->val != '\0') holds = true;
    }
    PQconninfoFree(options);
    return holds;
}

std::string ServerUrlProblem(const std::string& url)
{
    if (url.empty()) return "the URL is empty";
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(url.c_str(), &error);
    std::string problem;
    // OneLine copies libpq's message, which therefore has to happen before the message is freed.
    if (options == nullptr) problem = error != nullptr ? OneLine(error) : "the URL cannot be read";
    PQfreemem(error);
    PQconninfoFree(options);
    return problem;
}

namespace pg {

Result::Result(pg_result* result) : result_(result) {}

void Result::Clear::operator()(pg_result* result) const { PQclear(result); }

int Result::Rows() const { return PQntuples(result_.get()); }

int Result::Columns() const { return PQnfields(result_.get()); }

bool Result::IsNull(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }

std::string Result::Text(int row, int column) const
{
    // The length comes from libpq, not from a search for a closing zero. SQL NULL has length 0 and
    // looks like an empty text here; Optional tells the two apart.
    return {PQgetvalue(result_.get(), row, column), static_cast<std::size_t>(PQgetlength(result_.get(), row, column))};
}

Value Result::Optional(int row, int column) const
{
    if (IsNull(row, column)) return std::nullopt;
    return Text(row, column);
}

void Connection::Finish::operator()(pg_conn* connection) const { PQfinish(connection); }

Connection::Connection(std::unique_ptr<pg_conn, Finish> connection, std::string shown)
    : connection_(std::move(connection)), shown_(std::move(shown))
{
}

namespace {

// A connection attempt on a thread of its own: libpq resolves names and
// tries the hosts one after the other, each with its own timeout, and
// cannot be interrupted. The caller waits until its deadline and leaves
// an attempt that has not ended to end (and be freed) on its own.
struct Attempt {
    std::vector<std::string> keywords;
    std::vector<std::string> values;
    std::mutex mutex;
    std::condition_variable ended;
    pg_conn* connection = nullptr;
    bool done = false;
    bool abandoned = false;
};

void RunAttempt(const std::shared_ptr<Attempt>& attempt)
{
    std::vector<const char*> keywords;
    std::vector<const char*> values;
    for (std::size_t k = 0; k < attempt->keywords.size(); ++k) {
        keywords.push_back(attempt->keywords[k].c_str());
        values.push_back(attempt->values[k].c_str());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    pg_conn* connection = PQconnectdbParams(keywords.data(), values.data(), 1);
    const std::lock_guard<std::mutex> lock(attempt->mutex);
    if (attempt->abandoned) {
        PQfinish(connection);
        return;
    }
    attempt->connection = connection;
    attempt->done = true;
    attempt->ended.notify_all();
}

// The value of `keyword` in the URL as libpq reads it; "" when not given.
std::string UrlSetting(const std::string& url, const char* keyword)
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(url.c_str(), &error);
    PQfreemem(error);
    std::string value;
    for (const PQconninfoOption* o = options; o != nullptr && o->keyword != nullptr; ++o) {
        if (std::string(o->keyword) == keyword && o->val != nullptr) value = o->val;
    }
    PQconninfoFree(options);
    return value;
}

// True for "", a socket folder ("/run/postgresql") and localhost: every
// host of a comma-separated list.
bool OnlyThisPc(const std::string& hosts)
{
    std::size_t pos = 0;
    while (pos <= hosts.size()) {
        const std::size_t comma = std::min(hosts.find(',', pos), hosts.size());
        const std::string host = hosts.substr(pos, comma - pos);
        if (!host.empty() && host[0] != '/' && host != "localhost" && host[0] != '@') return false;
        pos = comma + 1;
    }
    return true;
}

void PrintNotice(void* /*unused*/, const char* message)
{
    // The server's words are data: escaped, one line.
    std::fprintf(stderr, "record server notice: %s\n", OneLine(message).c_str());
}

}  // namespace

bool UrlIsLocal(const std::string& url)
{
    const char* environment = std::getenv("PGHOST");
    const std::string host = UrlSetting(url, "host");
    return OnlyThisPc(host.empty() && environment != nullptr ? environment : host);
}

Connection Connection::Open(const std::string& url, int connectTimeoutSeconds)
{
    return Open(url, connectTimeoutSeconds, {});
}

bool Connection::UsedPassword() const { return connection_ && PQconnectionUsedPassword(connection_.get()) != 0; }

bool Connection::Usable() const { return connection_ && PQstatus(connection_.get()) == CONNECTION_OK; }

Connection Connection::Open(const std::string& url, int connectTimeoutSeconds, const Settings& settings)
{
    const std::string shown = ServerUrlShown(url);
    if (ServerUrlHoldsPassword(url)) {
        throw RecordServerError(Reason::kRefused, {RecordServerProblem::kPasswordInUrl, shown, {}});
    }
    auto attempt = std::make_shared<Attempt>();
    // Keywords after "dbname" override the URL's own: the time limit holds
    // whatever the URL says.
    attempt->keywords = {"dbname", "connect_timeout", "client_encoding", "fallback_application_name"};
    attempt->values = {url, std::to_string(std::max(2, connectTimeoutSeconds)), "UTF8", "hexor"};
    // Beyond this PC the connection is encrypted and the server's
    // certificate checked, unless the URL (or PGSSLMODE) says otherwise.
    if (UrlSetting(url, "sslmode").empty() && std::getenv("PGSSLMODE") == nullptr && !UrlIsLocal(url)) {
        attempt->keywords.emplace_back("sslmode");
        attempt->values.emplace_back("verify-full");
    }
    for (const auto& [keyword, value] : settings) {
        attempt->keywords.push_back(keyword);
        attempt->values.push_back(value);
    }
    std::thread(RunAttempt, attempt).detach();
    std::unique_lock<std::mutex> lock(attempt->mutex);
    if (!attempt->ended.wait_for(lock, std::chrono::seconds(connectTimeoutSeconds), [&] { return attempt->done; })) {
        attempt->abandoned = true;
        throw RecordServerError(Reason::kUnreachable,
                                {RecordServerProblem::kNoAnswerConnect, shown, {}, connectTimeoutSeconds});
    }
    std::unique_ptr<pg_conn, Finish> connection(attempt->connection);
    lock.unlock();
    if (!connection) throw RecordServerError(Reason::kOther, {RecordServerProblem::kOutOfMemory, shown, {}});
    if (PQstatus(connection.get()) != CONNECTION_OK) {
        const Reason reason = ConnectReason(connection.get());
        throw RecordServerError(reason, {ConnectFailure(reason), shown, OneLine(PQerrorMessage(connection.get()))});
    }
    PQsetNoticeProcessor(connection.get(), PrintNotice, nullptr);
    // Sending never blocks: a server that stops reading is given up at
    // the answer timeout like one that stops answering.
    PQsetnonblocking(connection.get(), 1);
    const bool encrypted = PQsslInUse(connection.get()) != 0;
    Connection opened(std::move(connection), shown);
    opened.encrypted_ = encrypted;
    opened.local_ = UrlIsLocal(url);
    return opened;
}

bool Connection::AwaitAnswer()
{
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once, so a server that sends a little at a time gains nothing: with 10
    // s allowed and data after 4 s, the next poll waits at most 6 s.
    const Clock::time_point deadline = Clock::now() + answerTimeout_;
    while (PQisBusy(connection_.get()) != 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd socket{PQsocket(connection_.get()), POLLIN, 0};
        // An interrupted poll is no failure: the loop goes round with the time that is left. For a
        // real failure, true means "stop waiting", and Exec finds the error when it fetches the
        // result.
        if (poll(&socket, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return true;  // reported below
        if (PQconsumeInput(connection_.get()) == 0) return true;                                  // the connection failed: reported below
    }
    return true;
}

bool Connection::FlushWithin()
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + answerTimeout_;
    for (;;) {
        const int flushed = PQflush(connection_.get());
        if (flushed <= 0) return true;  // sent, or failed: reported below
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        // The server may answer (a NOTICE, an error) before it takes the
        // rest: reading keeps both sides moving.
        pollfd socket{PQsocket(connection_.get()), POLLIN | POLLOUT, 0};
        if (poll(&socket, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return true;
        if ((socket.revents & POLLIN) != 0 && PQconsumeInput(connection_.get()) == 0) return true;
    }
}

void Connection::GiveUp()
{
    // The connection cannot be used again: its answer may still come.
    connection_.reset();
    throw RecordServerError(Reason::kUnreachable,
                            {RecordServerProblem::kNoAnswerWithin, shown_, {}, answerTimeout_.count()});
}

void Connection::Send(const std::string& sql, const std::vector<Value>& params)
{
    if (!connection_) {
        throw RecordServerError(Reason::kUnreachable, {RecordServerProblem::kGivenUp, shown_, {}});
    }
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const Value& p : params) values.push_back(p ? p->c_str() : nullptr);
    const int sent = params.empty() ? PQsendQuery(connection_.get(), sql.c_str())
                                    : PQsendQueryParams(connection_.get(), sql.c_str(), static_cast<int>(values.size()),
                                                        nullptr, values.data(), nullptr, nullptr, 0);
    if (sent == 0) {
        throw RecordServerError(Reason::kUnreachable,
                                {RecordServerProblem::kLost, shown_, OneLine(PQerrorMessage(connection_.get()))});
    }
}

void Connection::EachRow(const std::string& sql, const std::vector<Value>& params,
                         const std::function<void(const Result&, int)>& row)
{
    Send(sql, params);
    PQsetSingleRowMode(connection_.get());
    if (!FlushWithin()) GiveUp();
    std::optional<RecordServerError> failure;
    for (;;) {
        if (!AwaitAnswer()) GiveUp();
        pg_result* next = PQgetResult(connection_.get());
        if (next == nullptr) break;
        const Result result(next);
        const ExecStatusType status = PQresultStatus(next);
        if (status == PGRES_SINGLE_TUPLE && !failure) {
            try {
                row(result, 0);
            } catch (...) {
                connection_.reset();  // the rest of the answer is not read
                throw;
            }
        } else if (status != PGRES_TUPLES_OK && status != PGRES_SINGLE_TUPLE && !failure) {
            failure = Failure(next);
        }
    }
    if (failure) throw *failure;
}

Result Connection::Exec(const std::string& sql, const std::vector<Value>& params)
{
    Send(sql, params);
    if (!FlushWithin() || !AwaitAnswer()) GiveUp();
    // Every result is checked (several statements give several); the last
    // one is the answer.
    std::optional<Result> last;
    std::optional<RecordServerError> failure;
    while (pg_result* next = PQgetResult(connection_.get())) {
        Result result(next);
        const ExecStatusType status = PQresultStatus(next);
        if (!failure && status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) failure = Failure(next);
        last.emplace(std::move(result));
    }
    if (failure) throw *failure;
    if (!last) throw Failure(nullptr);
    return std::move(*last);
}

RecordServerError Connection::Failure(pg_result* result) const
{
    const bool lost = PQstatus(connection_.get()) != CONNECTION_OK;
    const char* state = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const std::string message =
        OneLine(result != nullptr ? PQresultErrorMessage(result) : PQerrorMessage(connection_.get()));
    RecordServerError error(lost ? Reason::kUnreachable : Reason::kOther,
                            {lost ? RecordServerProblem::kLost : RecordServerProblem::kFailed, shown_, message},
                            state != nullptr ? state : "");
    const char* primary = result != nullptr ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    error.SetServerMessage(primary != nullptr ? OneLine(primary) : message);
    return error;
}

}  // namespace pg
}  // namespace diag
