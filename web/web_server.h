#pragma once
// The web's HTTP(S) server: sign-in as the person's PostgreSQL role,
// sessions, the pages and the certificate's PDF, and the public check of a
// certificate. Every response carries the security headers; requests and
// waits are bounded.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "sessions.h"
#include "verify.h"
#include "web_languages.h"
#include "web_options.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace web {

inline constexpr const char* kSessionCookie = "hexor_session";
inline constexpr const char* kLoginCookie = "hexor_login";
inline constexpr std::size_t kMaxRequestBody = 16 * 1024;
inline constexpr int kServerConnectTimeoutSeconds = 5;

class RecordWeb {
public:
    RecordWeb(WebOptions options, const WebLanguages& languages);
    ~RecordWeb();
    RecordWeb(const RecordWeb&) = delete;
    RecordWeb& operator=(const RecordWeb&) = delete;

    // Binds the address; false with `error` when it cannot (the port is
    // taken, the certificate cannot be loaded). The port bound (for
    // --listen HOST:0) is port() afterwards.
    bool Bind(std::string& error);
    // Serves until Stop().
    void Serve();
    void Stop();
    int port() const { return port_; }
    // "http://127.0.0.1:8080"
    std::string Address() const;

private:
    struct Handling;
    void Route();
    void RoutePublic();
    void RoutePages();
    WebOptions options_;
    const WebLanguages& languages_;
    std::unique_ptr<httplib::Server> server_;
    SessionStore sessions_;
    SignInThrottle throttle_;
    Verifier verifier_;
    int port_ = 0;
};

}  // namespace web
