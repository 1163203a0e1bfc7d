#include "pg_db.h"

#include <libpq-fe.h>
#include <poll.h>

#include <array>
#include <cctype>
#include <cerrno>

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
    return line;
}

// "10 s", "500 ms".
std::string DurationText(std::chrono::milliseconds duration)
{
    const auto ms = duration.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

bool IsUri(const std::string& url) { return url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0; }

// The URI without the ":password" of its user and without a password
// parameter. (Plain scanning: the text is the user's, of any length.)
std::string UriWithoutPassword(std::string uri)
{
    const std::size_t start = uri.find("://") + 3;
    const std::size_t end = std::min(uri.find_first_of("/?", start), uri.size());
    const std::size_t at = uri.rfind('@', end);
    if (at != std::string::npos && at >= start) {
        const std::size_t colon = uri.find(':', start);
        if (colon < at) uri.erase(colon, at - colon);
    }
    const std::size_t question = uri.find('?');
    if (question == std::string::npos) return uri;
    std::string kept;
    std::size_t pos = question + 1;
    while (pos <= uri.size()) {
        const std::size_t amp = std::min(uri.find('&', pos), uri.size());
        const std::string parameter = uri.substr(pos, amp - pos);
        if (!parameter.empty() && parameter.rfind("password=", 0) != 0) {
            kept += (kept.empty() ? "" : "&") + parameter;
        }
        pos = amp + 1;
    }
    return uri.substr(0, question) + (kept.empty() ? "" : "?" + kept);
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

// A libpq failure to connect: the server refused the user, or it could not
// be reached at all.
Reason ConnectReason(pg_conn* connection)
{
    if (PQconnectionNeedsPassword(connection) != 0 || PQconnectionUsedPassword(connection) != 0) {
        return Reason::kRefused;
    }
    const std::string message = PQerrorMessage(connection);
    for (const char* refusal : {"authentication failed", "does not exist", "no pg_hba.conf entry",
                                "permission denied", "password"}) {
        if (message.find(refusal) != std::string::npos) return Reason::kRefused;
    }
    return Reason::kUnreachable;
}

}  // namespace

std::string ServerUrlShown(const std::string& url)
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

bool ServerUrlHoldsPassword(const std::string& url)
{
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
    if (options == nullptr) problem = error != nullptr ? OneLine(error) : "the URL cannot be read";
    PQfreemem(error);
    PQconninfoFree(options);
    return problem;
}

namespace pg {

Result::Result(pg_result* result) : result_(result) {}

void Result::Clear::operator()(pg_result* result) const { PQclear(result); }

int Result::Rows() const { return PQntuples(result_.get()); }

bool Result::IsNull(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }

std::string Result::Text(int row, int column) const
{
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

Connection Connection::Open(const std::string& url, int connectTimeoutSeconds)
{
    return Open(url, connectTimeoutSeconds, {});
}

Connection Connection::Open(const std::string& url, int connectTimeoutSeconds, const Settings& settings)
{
    const std::string shown = ServerUrlShown(url);
    const std::string timeout = std::to_string(connectTimeoutSeconds);
    // Keywords after "dbname" override the URL's own: the time limit holds
    // whatever the URL says.
    std::vector<const char*> keywords = {"dbname", "connect_timeout", "client_encoding", "fallback_application_name"};
    std::vector<const char*> values = {url.c_str(), timeout.c_str(), "UTF8", "hexor"};
    for (const auto& [keyword, value] : settings) {
        keywords.push_back(keyword.c_str());
        values.push_back(value.c_str());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    std::unique_ptr<pg_conn, Finish> connection(PQconnectdbParams(keywords.data(), values.data(), 1));
    if (!connection) throw RecordServerError(Reason::kOther, "the record server " + shown + ": out of memory");
    if (PQstatus(connection.get()) != CONNECTION_OK) {
        const Reason reason = ConnectReason(connection.get());
        throw RecordServerError(reason, "the record server " + shown +
                                            (reason == Reason::kRefused ? " refused the connection: "
                                                                        : " cannot be reached: ") +
                                            OneLine(PQerrorMessage(connection.get())));
    }
    return {std::move(connection), shown};
}

bool Connection::UsedPassword() const
{
    return connection_ && PQconnectionUsedPassword(connection_.get()) != 0;
}

bool Connection::AwaitAnswer()
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + answerTimeout_;
    while (PQisBusy(connection_.get()) != 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd socket{PQsocket(connection_.get()), POLLIN, 0};
        if (poll(&socket, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return true;  // reported below
        if (PQconsumeInput(connection_.get()) == 0) return true;                                  // the connection failed: reported below
    }
    return true;
}

Result Connection::Exec(const std::string& sql, const std::vector<Value>& params)
{
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const Value& p : params) values.push_back(p ? p->c_str() : nullptr);
    if (PQsendQueryParams(connection_.get(), sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                          nullptr, nullptr, 0) == 0) {
        throw RecordServerError(Reason::kUnreachable, "the record server " + shown_ + " was lost: " +
                                                          OneLine(PQerrorMessage(connection_.get())));
    }
    if (!AwaitAnswer()) {
        // The connection cannot be used again: its answer may still come.
        connection_.reset();
        throw RecordServerError(Reason::kUnreachable,
                                "the record server " + shown_ + " did not answer within " + DurationText(answerTimeout_));
    }
    // The last result is the statement's; earlier ones (none for one
    // statement) are dropped.
    Result result(PQgetResult(connection_.get()));
    while (pg_result* more = PQgetResult(connection_.get())) PQclear(more);
    const ExecStatusType status = PQresultStatus(result.result_.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const bool lost = PQstatus(connection_.get()) != CONNECTION_OK;
        throw RecordServerError(lost ? Reason::kUnreachable : Reason::kOther,
                                "the record server " + shown_ + (lost ? " was lost: " : " failed: ") +
                                    OneLine(PQerrorMessage(connection_.get())));
    }
    return result;
}

}  // namespace pg
}  // namespace diag
