/*
 * Answers the browser's requests: a page route builds a Handling, which reads the language and the
 * session from the request and then fills in the response. A sign-in opens a PostgreSQL connection
 * as that person and puts it in the session store; later pages run their queries on it, under its
 * mutex. The public certificate check needs no session and asks the verifier instead. Bind must
 * succeed before Serve, as it creates the server, registers the routes and takes the port. The
 * session store, the throttle and the verifier are shared between requests.
 */
#include "web_server.h"

#include <httplib.h>

#include <QByteArray>

#include <chrono>
#include <cstdio>
#include <optional>

#include "accept_language.h"
#include "certificate.h"
#include "certificate_painter.h"
#include "html_escape.h"
#include "pages.h"
#include "record_queries.h"
#include "stylesheet.h"
#include "translatable.h"
#include "verify.h"

namespace web {

namespace {

using Reason = diag::RecordServerError::Reason;
constexpr std::size_t kMaxUserLength = 63;  // PostgreSQL's longest role name
constexpr std::size_t kMaxPasswordLength = 1024;
constexpr int kMaxPage = 100000;

std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The value of cookie `name` in the request's Cookie header; "" when none.
std::string CookieOf(const httplib::Request& req, const std::string& name)
{
    const std::string header = req.get_header_value("Cookie");
    std::size_t pos = 0;
    while (pos < header.size()) {
        // The last pair has no ';' after it, so npos is cut down to the header's size. For "a=1;
        // hexor_session=ab" the first round ends at 3, the second starts at 4, drops the leading
        // space and returns "ab".
        const std::size_t end = std::min(header.find(';', pos), header.size());
        std::string pair = header.substr(pos, end - pos);
        pair.erase(0, pair.find_first_not_of(' '));
        // The '=' is part of the comparison, so a cookie whose name merely begins with `name` does
        // not match.
        if (pair.rfind(name + "=", 0) == 0) return pair.substr(name.size() + 1);
        pos = end + 1;
    }
    return {};
}

// Without `expire` the cookie has no Max-Age, so the browser drops it when it closes. To delete a
// cookie, name and path must equal those it was set with; Max-Age=0 then removes it.
std::string CookieHeader(const std::string& name, const std::string& value, const std::string& path, bool secure,
                         bool expire)
{
    return name + "=" + value + "; Path=" + path + "; HttpOnly; SameSite=Strict" + (secure ? "; Secure" : "") +
           (expire ? "; Max-Age=0" : "");
}

void Html(httplib::Response& res, int status, const std::string& html)
{
    res.status = status;
    res.set_content(html, "text/html; charset=utf-8");
}

void Redirect(httplib::Response& res, const std::string& to)
{
    // 303 makes the browser fetch the target with GET even after a POST, so reloading the page it
    // lands on does not send the form again.
    res.status = 303;
    res.set_header("Location", to);
}

// The page number of ?page=N (0 when absent or not a number in range).
// The address that checks `code`: under --public-url when it is set, else
// on this web.
std::string VerifyLink(const WebOptions& options, const std::string& code)
{
    // With no publicUrl this is the bare path "/verify/CODE", which the browser resolves against
    // the host it is on. publicUrl is joined as it stands, so it must not end in a slash.
    return options.publicUrl + "/verify/" + code;
}

// Reads ?page=N as a number from 0 to kMaxPage; absent, non-numeric or overlong text counts as 0.
int PageNumber(const httplib::Request& req)
{
    const std::string text = req.get_param_value("page");
    // Six digits at most keep std::stoi within int, so it cannot throw: "250000" is cut to 100000,
    // while "1234567" and "-1" give 0.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::min(std::stoi(text), kMaxPage);
}

}  // namespace

// One request's view of the web: its language, its session if any.
struct RecordWeb::Handling {
    // These references are good only during the handler call, so a Handling must not outlive its
    // request.
    RecordWeb& web;
    const httplib::Request& req;
    httplib::Response& res;
    PageContext page;
    std::optional<Session> session;

    Handling(RecordWeb& w, const httplib::Request& rq, httplib::Response& rs) : web(w), req(rq), res(rs)
    {
        page.languageCode = LanguageOfRequest(req.get_header_value("Accept-Language"), web.languages_.Spoken());
        page.language = web.languages_.LanguageOf(page.languageCode);
        page.nowMs = NowMs();
        page.workshop = web.options_.workshop.name;
        const std::string token = CookieOf(req, kSessionCookie);
        // An unknown or ended token leaves `session` empty, and the page then has no user and no
        // form token.
        if (!token.empty()) session = web.sessions_.Find(token);
        if (session) {
            page.user = session->user;
            page.formToken = session->formToken;
        }
    }

    // HTTPS of its own, or behind a proxy whose public address is HTTPS.
    bool Secure() const
    {
        // Decides the cookies' Secure attribute. It must stay off for plain HTTP, where a browser
        // would not send such a cookie back and nobody could stay signed in.
        return !web.options_.tlsCert.empty() || web.options_.publicUrl.rfind("https://", 0) == 0;
    }

    void NotFound()
    {
        Html(res, 404, MessagePage(page, QT_TRANSLATE_NOOP("RecordWeb", "Not found"), page.Text(QT_TRANSLATE_NOOP("RecordWeb", "There is nothing to show here."))));
    }

    // Runs `use` with the session's connection; a lost server ends the
    // session, and its failures are pages of their own.
    void WithServer(const std::function<void(diag::pg::Connection&)>& use)
    {
        // Needs a session: it is dereferenced unchecked, which holds because the callers are
        // routed through the session check in RoutePages. The lock covers the whole of `use`, so
        // two tabs of one session take turns on their single connection.
        const std::lock_guard<std::mutex> lock(session->server->mutex);
        try {
            use(session->server->connection);
        } catch (const diag::RecordServerError& e) {
            std::fprintf(stderr, "hexor-record-web: %s\n", e.what());
            // A lost connection cannot sign the person in again: the session
            // ends with it.
            if (!session->server->connection.Usable()) web.sessions_.End(CookieOf(req, kSessionCookie));
            // Only RecordServerError ends here; another exception goes on to the server's
            // exception handler and becomes a 500.
            Html(res, 503, MessagePage(page, QT_TRANSLATE_NOOP("RecordWeb", "The record server failed"), page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Please try again later."))));
        }
    }

    void Login();
    void LoginForm(int status, const std::string& message);
    void Logout();
    void Vans();
    void Vehicle(const std::string& name);
    void EntryHtml(const std::string& uuid);
    void EntryPdf(const std::string& uuid);
    void Verify(const std::string& code);
};

void RecordWeb::Handling::LoginForm(int status, const std::string& message)
{
    // The browser's form token is kept while it has one: a second fetch of
    // the form (another tab, the browser's own request for an icon sent
    // here) must not make the first form's token stale.
    std::string token = CookieOf(req, kLoginCookie);
    // The cookie comes from the browser and is echoed into a header and the form, so anything but
    // 64 lowercase hex digits is replaced by a new token.
    if (token.size() != 64 || token.find_first_not_of("0123456789abcdef") != std::string::npos) token = RandomToken();
    res.set_header("Set-Cookie", CookieHeader(kLoginCookie, token, "/login", Secure(), false));
    Html(res, status, LoginPage(page, token, message));
}

void RecordWeb::Handling::Login()
{
    const std::string address = req.remote_addr;
    const std::string formToken = req.get_param_value("token");
    // The form's token must equal the cookie's, which ties the post to a form this browser was
    // given. A mismatch does not count as a failed sign-in.
    if (!SameToken(formToken, CookieOf(req, kLoginCookie))) {
        return LoginForm(403, page.Text(QT_TRANSLATE_NOOP("RecordWeb", "The sign-in form had expired. Please sign in again.")));
    }
    // Checked before a connection is opened, so a throttled address costs the record server
    // nothing. A wait of 30 s is sent as "Retry-After: 30" and shown in the message.
    if (const std::chrono::seconds wait = web.throttle_.Wait(address); wait.count() > 0) {
        res.set_header("Retry-After", std::to_string(wait.count()));
        return LoginForm(429, diag::FillIn(page.Text(QT_TRANSLATE_NOOP(
                                               "RecordWeb", "Too many failed sign-ins. Please wait %1 s.")),
                                           {std::to_string(wait.count())}));
    }
    const std::string user = req.get_param_value("user");
    const std::string password = req.get_param_value("password");
    const std::string wrong = page.Text(QT_TRANSLATE_NOOP("RecordWeb", "Wrong user or password."));
    // Such input cannot be a valid sign-in, so it gets the same answer as a wrong password and
    // counts as a failure, without asking the server.
    if (user.empty() || password.empty() || user.size() > kMaxUserLength || password.size() > kMaxPasswordLength) {
        web.throttle_.Failed(address);
        return LoginForm(401, wrong);
    }
    try {
        diag::pg::Connection connection = diag::pg::Connection::Open(
            web.options_.recordServer, kServerConnectTimeoutSeconds, {{"user", user}, {"password", password}});
        // A role the server lets in without its password (trust, peer, a
        // client certificate of the web's own) is not signed in by this form.
        if (!connection.UsedPassword()) {
            web.throttle_.Failed(address);
            return LoginForm(401, wrong);
        }
        // WithServer holds the session's lock while a query runs, so this limit also bounds how
        // long the session's other requests queue behind it.
        connection.SetAnswerTimeout(std::chrono::seconds(10));
        web.throttle_.Succeeded(address);
        const std::string token = web.sessions_.Begin(user, std::make_shared<SessionConnection>(std::move(connection)));
        res.set_header("Set-Cookie", CookieHeader(kSessionCookie, token, "/", Secure(), false));
        // Added beside the session cookie, as a response may carry several Set-Cookie headers. The
        // path must be "/login" again or the old form token would stay.
        res.headers.emplace("Set-Cookie", CookieHeader(kLoginCookie, "", "/login", Secure(), true));
        Redirect(res, "/");
    } catch (const diag::RecordServerError& e) {
        // Only a refusal by the server says something about the password. An unreachable server is
        // logged and answered with 503, and is not held against the address.
        if (e.reason() != Reason::kRefused) {
            std::fprintf(stderr, "hexor-record-web: %s\n", e.what());
            return LoginForm(503, page.Text(QT_TRANSLATE_NOOP("RecordWeb", "The record server cannot be reached.")));
        }
        web.throttle_.Failed(address);
        LoginForm(401, wrong);
    }
}

void RecordWeb::Handling::Logout()
{
    // The form token keeps another site's page from signing the person out; without a session
    // there is nothing to compare, so that is refused too.
    if (!session || !SameToken(req.get_param_value("token"), session->formToken)) {
        Html(res, 403, MessagePage(page, QT_TRANSLATE_NOOP("RecordWeb", "Refused"), page.Text(QT_TRANSLATE_NOOP("RecordWeb", "The form had expired."))));
        return;
    }
    web.sessions_.End(CookieOf(req, kSessionCookie));
    res.set_header("Set-Cookie", CookieHeader(kSessionCookie, "", "/", Secure(), true));
    Redirect(res, "/login");
}

void RecordWeb::Handling::Vans()
{
    std::string search = req.get_param_value("q");
    if (search.size() > kMaxSearchLength) search.resize(kMaxSearchLength);
    // The qualifier is needed because the member Vans hides the query function of the same name.
    // The page gets the shortened search text, so it shows what was really searched for.
    WithServer([&](diag::pg::Connection& c) { Html(res, 200, VansPage(page, web::Vans(c, search), search)); });
}

void RecordWeb::Handling::Vehicle(const std::string& name)
{
    const int number = PageNumber(req);
    WithServer([&](diag::pg::Connection& c) {
        const EntryPage entries = VehicleEntries(c, name, number);
        // An unknown vehicle and a page number past the last entry both come back empty, and both
        // answer 404.
        if (entries.entries.empty()) return NotFound();
        Html(res, 200, VehiclePage(page, name, number, entries));
    });
}

void RecordWeb::Handling::EntryHtml(const std::string& uuid)
{
    WithServer([&](diag::pg::Connection& c) {
        const std::optional<WebEntry> entry = Entry(c, uuid);
        if (!entry) return NotFound();
        Html(res, 200, EntryPageHtml(page, *entry, VerifyLink(web.options_, CheckCodeOf(*entry))));
    });
}

void RecordWeb::Handling::EntryPdf(const std::string& uuid)
{
    WithServer([&](diag::pg::Connection& c) {
        const std::optional<WebEntry> entry = Entry(c, uuid);
        if (!entry) return NotFound();
        const diag::Certificate certificate = CertificateOf(*entry, web.options_, page.language);
        const QByteArray pdf = diag::CertificatePdf(certificate);
        if (pdf.isEmpty()) {
            Html(res, 500, MessagePage(page, QT_TRANSLATE_NOOP("RecordWeb", "The certificate could not be made"), ""));
            return;
        }
        res.set_header("Content-Disposition", "attachment; filename=\"" + UrlPart(certificate.fileName) + "\"");
        // The length is given explicitly because a PDF may hold zero bytes, at which a plain C
        // string would end.
        res.set_content(std::string(pdf.constData(), static_cast<std::size_t>(pdf.size())), "application/pdf");
    });
}

void RecordWeb::Handling::Verify(const std::string& code)
{
    // Runs without a session and so not through WithServer, which is why it catches server
    // failures itself.
    try {
        const VerifyAnswer answer = web.verifier_.Check(code);
        Html(res, answer.kind == VerifyAnswer::Kind::kNoSuchCertificate ? 404 : 200, VerifyPage(page, answer));
    } catch (const diag::RecordServerError& e) {
        std::fprintf(stderr, "hexor-record-web: /verify/: %s\n", e.what());
        Html(res, 503, MessagePage(page, QT_TRANSLATE_NOOP("RecordWeb", "The record server failed"), page.Text(QT_TRANSLATE_NOOP("RecordWeb", "The record server cannot be reached."))));
    }
}

// `options` is moved from first, so the later members read options_, which is declared before them
// and already filled. `languages` is kept by reference and must outlive this object.
RecordWeb::RecordWeb(WebOptions options, const WebLanguages& languages)
    : options_(std::move(options)), languages_(languages), sessions_(options_.sessionIdle), verifier_(options_)
{
}

// Defined here because the header only declares httplib::Server, and the unique_ptr needs the
// complete type to delete it.
RecordWeb::~RecordWeb() = default;

std::string RecordWeb::Address() const
{
    // Only an IPv6 host contains a colon; it needs brackets to keep its colons apart from the
    // port's, as in "[::1]:8080".
    const bool v6 = options_.host.find(':') != std::string::npos;
    return std::string(options_.tlsCert.empty() ? "http://" : "https://") + (v6 ? "[" : "") + options_.host +
           (v6 ? "]" : "") + ":" + std::to_string(port_);
}

bool RecordWeb::Bind(std::string& error)
{
    if (options_.tlsCert.empty()) {
        server_ = std::make_unique<httplib::Server>();
    } else {
        auto tls = std::make_unique<httplib::SSLServer>(options_.tlsCert.c_str(), options_.tlsKey.c_str());
        if (!tls->is_valid()) {
            error = "cannot use the certificate " + options_.tlsCert + " with the key " + options_.tlsKey;
            return false;
        }
        server_ = std::move(tls);
    }
    // Must come before the bind: the socket options set in it are applied when the listening
    // socket is created.
    Route();
    port_ = options_.port == 0 ? server_->bind_to_any_port(options_.host) : options_.port;
    // For port 0 the system has already picked and bound a port, and a failure shows as a value
    // not above 0. A fixed port is bound only here, by the second half of the condition.
    if (port_ <= 0 || (options_.port != 0 && !server_->bind_to_port(options_.host, options_.port))) {
        error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
        return false;
    }
    return true;
}

// Blocks until Stop(), which therefore has to come from another thread; server_ is null until Bind
// has run.
void RecordWeb::Serve() { server_->listen_after_bind(); }

void RecordWeb::Stop()
{
    if (server_) server_->stop();
}

void RecordWeb::Route()
{
    // "default-src 'self'" also rules out inline styles and scripts, which is why the style sheet
    // has a route of its own. "no-store" keeps a signed-in person's pages out of caches.
    server_->set_default_headers({{"Content-Security-Policy", "default-src 'self'"},
                                  {"X-Content-Type-Options", "nosniff"},
                                  {"Referrer-Policy", "same-origin"},
                                  {"X-Frame-Options", "DENY"},
                                  {"Cache-Control", "no-store"}});
    // Only SO_REUSEADDR (a restart may bind while old connections linger);
    // not the library's SO_REUSEPORT, which would let a second program
    // bind the same port and take part of its requests.
    server_->set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    server_->set_payload_max_length(kMaxRequestBody);
    server_->set_read_timeout(std::chrono::seconds(10));
    server_->set_write_timeout(std::chrono::seconds(10));
    // An open connection occupies one of the library's worker threads, so idle ones are let go
    // after 5 s.
    server_->set_keep_alive_timeout(5);
    server_->set_keep_alive_max_count(100);
    server_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        Html(res, 500, "<!DOCTYPE html><title>Error</title><p>Internal error</p>");
    });
    // The public routes must be registered first: the library takes the first pattern that
    // matches, and the catch-all in RoutePages would otherwise send /login to itself without end.
    RoutePublic();
    RoutePages();
}

void RecordWeb::RoutePublic()
{
    server_->Get("/style.css", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(Stylesheet(), "text/css; charset=utf-8");
    });
    server_->Get("/login", [this](const httplib::Request& req, httplib::Response& res) {
        Handling h(*this, req, res);
        if (h.session) return Redirect(res, "/");
        h.LoginForm(200, "");
    });
    server_->Post("/login", [this](const httplib::Request& req, httplib::Response& res) { Handling(*this, req, res).Login(); });
    server_->Post("/logout", [this](const httplib::Request& req, httplib::Response& res) { Handling(*this, req, res).Logout(); });
    server_->Get(R"(/verify/([^/]*))", [this](const httplib::Request& req, httplib::Response& res) {
        Handling(*this, req, res).Verify(req.matches[1]);
    });
}

void RecordWeb::RoutePages()
{
    // Every other GET: to the sign-in without a session, else the page.
    auto page = [this](const std::function<void(Handling&)>& show) {
        return [this, show](const httplib::Request& req, httplib::Response& res) {
            Handling h(*this, req, res);
            if (!h.session) return Redirect(res, "/login");
            show(h);
        };
    };
    server_->Get("/", page([](Handling& h) { h.Vans(); }));
    // ".+" lets a vehicle's name contain slashes: "/vehicle/A/1" gives "A/1".
    server_->Get(R"(/vehicle/(.+))", page([](Handling& h) { h.Vehicle(h.req.matches[1]); }));
    server_->Get(R"(/entry/([^/]+))", page([](Handling& h) { h.EntryHtml(h.req.matches[1]); }));
    server_->Get(R"(/entry/([^/]+)/certificate\.pdf)", page([](Handling& h) { h.EntryPdf(h.req.matches[1]); }));
    // Has to stay last, since it matches every path.
    server_->Get(R"(/.*)", page([](Handling& h) { h.NotFound(); }));
    server_->set_error_handler(httplib::Server::HandlerWithResponse([this](const httplib::Request& req, httplib::Response& res) {
        // A method or path with no route (its answer has no page): the
        // sign-in without a session, as for every other page.
        if (res.status == 404 && res.body.empty() && !sessions_.Find(CookieOf(req, kSessionCookie))) {
            Redirect(res, "/login");
        }
        // Unhandled sends the response as it now stands: the redirect just set, a page's own
        // error, or the bare 404 for someone signed in.
        return httplib::Server::HandlerResponse::Unhandled;
    }));
}

}  // namespace web
