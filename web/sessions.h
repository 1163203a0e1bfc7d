#pragma once
// Who is signed in: a session is a random 256-bit token in a cookie, the
// person's role name and the open PostgreSQL connection that signed in as
// that role (so that no password is kept), and a token of its own that
// every form that changes state carries back. Sessions end after an idle
// time and at sign-out. Thread-safe: the server's threads share one store.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "pg_db.h"

namespace web {

using Clock = std::chrono::steady_clock;
using Now = std::function<Clock::time_point()>;

// 32 random bytes from OpenSSL's generator as 64 hexadecimal digits;
// throws std::runtime_error when the generator cannot give them.
std::string RandomToken();

// True when the two texts are equal, in a time that does not depend on
// where they differ.
bool SameToken(const std::string& a, const std::string& b);

// The signed-in person's connection: one request at a time uses it.
struct SessionConnection {
    std::mutex mutex;
    diag::pg::Connection connection;
    explicit SessionConnection(diag::pg::Connection c) : connection(std::move(c)) {}
};

struct Session {
    std::string user;
    std::string formToken;
    std::shared_ptr<SessionConnection> server;
};

class SessionStore {
public:
    explicit SessionStore(std::chrono::seconds idle, std::size_t maxSessions = 1000, Now now = Clock::now);

    // The new session's cookie token. When the store is full, the session
    // idle longest ends.
    std::string Begin(const std::string& user, std::shared_ptr<SessionConnection> server);
    // The session of `token`, its idle time started again; nullopt when
    // there is none or it has been idle too long (it ends then).
    std::optional<Session> Find(const std::string& token);
    void End(const std::string& token);
    std::size_t Count();

private:
    struct Kept {
        Session session;
        Clock::time_point lastUse;
    };
    void DropIdle(Clock::time_point now);
    std::chrono::seconds idle_;
    std::size_t maxSessions_;
    Now now_;
    std::mutex mutex_;
    std::map<std::string, Kept> sessions_;
};

// Failed sign-ins from one address slow the next: after kFreeFailures
// failures, each further try must wait twice as long as the one before
// (1 s, 2 s, 4 s ... up to kMaxDelay) after the last failure, and a try
// sooner is refused without asking the server. A success forgets the
// address.
class SignInThrottle {
public:
    static constexpr int kFreeFailures = 3;
    static constexpr std::chrono::seconds kMaxDelay{60};

    explicit SignInThrottle(std::size_t maxAddresses = 10000, Now now = Clock::now);

    // How long `address` must still wait; zero when it may try now.
    std::chrono::seconds Wait(const std::string& address);
    void Failed(const std::string& address);
    void Succeeded(const std::string& address);

private:
    struct Record {
        int failures = 0;
        Clock::time_point last;
    };
    static std::chrono::seconds DelayAfter(int failures);
    std::size_t maxAddresses_;
    Now now_;
    std::mutex mutex_;
    std::map<std::string, Record> addresses_;
};

}  // namespace web
