/*
 * Turns calls of the C++ interface into calls of a C library whose functions are looked up by name
 * at run time. Methods that need the component go through Connect(), which loads the library and
 * creates the object once, then hands back the same Connection. CancelSearch, State and Traffic
 * instead read the atomic shared_ and do nothing or return an empty result while no object exists.
 * A failed load or an error status becomes a TripError, except in State and Traffic, which report
 * "nothing known".
 */
#include "zel_trip_client.h"

#include "zel_trip.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstring>
#include <string>

#ifndef HEXOR_INSTALL_LIBDIR
#define HEXOR_INSTALL_LIBDIR "lib"
#endif

namespace diag {

namespace {

using CreateFn = int (*)(zel_trip**);
using ReleaseFn = void (*)(zel_trip*);
using SendFn = int (*)(zel_trip*, const char*, const char*, int*);
using GetFn = int (*)(zel_trip*, const char*, char**);
using FreeFn = void (*)(char*);
using InitFn = int (*)(zel_trip*, const char*, char**);
using ReportFn = int (*)(zel_trip*, char**);
using ProgressFn = int (*)(zel_trip*, zel_trip_progress_fn, void*);
using CancelFn = void (*)(zel_trip*);
using ConnectionFn = int (*)(zel_trip*, zel_trip_connection*);
using TrafficFn = int (*)(zel_trip*, uint64_t*, uint64_t*);

std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    out.append(text);
    out += '"';
    return out;
}

}  // namespace

QString TripStatusText(int status)
{
    // Callers append the number to this text, so a status that falls to the default can still be
    // told apart in the message.
    switch (status) {
    case ZEL_TRIP_OK: return QCoreApplication::translate("TZEL_Trip", "no error");
    case ZEL_TRIP_E_INVALID_ARGUMENT: return QCoreApplication::translate("TZEL_Trip", "Invalid procedure call or argument");
    case ZEL_TRIP_E_OVERFLOW: return QCoreApplication::translate("TZEL_Trip", "Overflow");
    case ZEL_TRIP_E_TYPE_MISMATCH: return QCoreApplication::translate("TZEL_Trip", "Type mismatch");
    case ZEL_TRIP_E_FAILED: return QCoreApplication::translate("TZEL_Trip", "Component failure");
    default: return QCoreApplication::translate("TZEL_Trip", "Unknown error");
    }
}

// Holds the loaded library, its functions and the one object made with them. A Connection dropped
// before its object was created has object null, so the destructor then releases nothing.
struct TZEL_Trip::Connection {
    QLibrary library;
    CreateFn create = nullptr;
    ReleaseFn release = nullptr;
    SendFn send = nullptr;
    GetFn get = nullptr;
    FreeFn freeString = nullptr;
    // Beyond the designed calls; null when the library lacks them.
    InitFn init = nullptr;
    ReportFn report = nullptr;
    ProgressFn setProgress = nullptr;
    CancelFn cancel = nullptr;
    ConnectionFn connectionState = nullptr;
    TrafficFn traffic = nullptr;
    zel_trip* object = nullptr;

    ~Connection()
    {
        if (object != nullptr) release(object);
        // The library stays loaded on purpose (see the header).
    }
};

TZEL_Trip::TZEL_Trip(QStringList candidates) : candidates_(std::move(candidates)) {}

// This body runs before the members are destroyed, so shared_ is already null when connection_
// releases the object.
TZEL_Trip::~TZEL_Trip() { shared_.store(nullptr); }

QStringList TZEL_Trip::DefaultCandidates(const QString& executableFolder)
{
    const QDir dir(executableFolder);
    QStringList list;
    list << QDir::cleanPath(dir.filePath(QStringLiteral("../lib/libtrip.so")));
    // Installed, the library is libtrip.so.1 (the run-time package); the
    // link libtrip.so comes only with the development files.
    for (const char* name : {"/libtrip.so.1", "/libtrip.so"}) {
        // With the folder /usr/bin and the libdir "lib", cleanPath folds
        // "/usr/bin/../lib/libtrip.so.1" into "/usr/lib/libtrip.so.1". The second name then gives
        // the same path as the first entry of the list, and the contains check drops it, leaving
        // two candidates instead of three.
        const QString installed = QDir::cleanPath(
            dir.filePath(QStringLiteral("../") + QStringLiteral(HEXOR_INSTALL_LIBDIR) + QLatin1String(name)));
        if (!list.contains(installed)) list << installed;
    }
    return list;
}

QString TZEL_Trip::LoadedFrom() const
{
    return connection_ ? connection_->library.fileName() : QString();
}

namespace {

// Loads the first candidate that loads, else the installed libtrip.so.1.
void LoadTripLibrary(QLibrary& library, const QStringList& candidates)
{
    // Gathers one reason for each failed attempt, so that the final error shows every place tried
    // and not just the last.
    QStringList tried;
    for (const QString& file : candidates) {
        if (!QFileInfo::exists(file)) {
            tried << file + QCoreApplication::translate("TZEL_Trip", " (not found)");
            continue;
        }
        library.setFileName(file);
        if (library.load()) return;
        tried << file + QStringLiteral(" (") + library.errorString() + QStringLiteral(")");
    }
    // A bare name with major version 1 leaves the search to the system loader, which on Linux
    // looks for libtrip.so.1 in its own directories.
    library.setFileNameAndVersion(QStringLiteral("trip"), 1);
    if (library.load()) return;
    tried << QStringLiteral("system library libtrip.so.1 (") + library.errorString() + QStringLiteral(")");
    throw TripError(
        ("Cannot load the trip component library; tried: " + tried.join(QStringLiteral("; "))).toStdString());
}

template <typename Fn>
Fn Required(QLibrary& library, const char* name)
{
    QFunctionPointer f = library.resolve(name);
    if (f == nullptr) {
        throw TripError(QCoreApplication::translate("TZEL_Trip", "The trip component library %1 lacks the function %2")
                            .arg(library.fileName(), QString::fromLatin1(name))
                            .toStdString());
    }
    // The lookup knows only the name, not the signature. The alias passed as Fn must therefore
    // match the C declaration exactly, since neither compiler nor loader can check it.
    return reinterpret_cast<Fn>(f);
}

// Null when the library lacks the function.
template <typename Fn>
Fn Optional(QLibrary& library, const char* name)
{
    return reinterpret_cast<Fn>(library.resolve(name));
}

}  // namespace

TZEL_Trip::Connection& TZEL_Trip::Connect()
{
    if (connection_) return *connection_;

    // Everything is built in this local first. If a step throws, connection_ stays null and the
    // next call starts again from loading.
    auto c = std::make_unique<Connection>();
    LoadTripLibrary(c->library, candidates_);
    c->create = Required<CreateFn>(c->library, "zel_trip_create");
    c->release = Required<ReleaseFn>(c->library, "zel_trip_release");
    c->send = Required<SendFn>(c->library, "zel_trip_send_command");
    c->get = Required<GetFn>(c->library, "zel_trip_get_value");
    c->freeString = Required<FreeFn>(c->library, "zel_trip_free_string");
    c->init = Optional<InitFn>(c->library, "zel_trip_init");
    c->report = Optional<ReportFn>(c->library, "zel_trip_search_report");
    c->setProgress = Optional<ProgressFn>(c->library, "zel_trip_set_search_progress");
    c->cancel = Optional<CancelFn>(c->library, "zel_trip_cancel");
    c->connectionState = Optional<ConnectionFn>(c->library, "zel_trip_get_connection");
    c->traffic = Optional<TrafficFn>(c->library, "zel_trip_get_traffic");

    zel_trip* object = nullptr;
    const int status = c->create(&object);
    if (status != ZEL_TRIP_OK || object == nullptr) {
        throw TripError(QCoreApplication::translate("TZEL_Trip", "Cannot create the trip component object: %1 (status %2)")
                            .arg(TripStatusText(status))
                            .arg(status)
                            .toStdString());
    }
    c->object = object;
    // The component keeps this client's address as the context for OnProgress, so the client has
    // to stay at one address; its copy operations are deleted.
    if (c->setProgress != nullptr) c->setProgress(object, &TZEL_Trip::OnProgress, this);
    connection_ = std::move(c);
    // Stored last, so a thread that reads a non-null pointer finds the object and all function
    // pointers already set.
    shared_.store(connection_.get());
    return *connection_;
}

bool TZEL_Trip::Send_trip_command(std::string_view reg, std::string_view command)
{
    Connection& c = Connect();
    // A string_view need not end in a null character, which the C functions rely on; the copies
    // supply it.
    const std::string r(reg);
    const std::string cmd(command);
    int result = 0;
    const int status = c.send(c.object, r.c_str(), cmd.c_str(), &result);
    if (status != ZEL_TRIP_OK) {
        throw TripError("Send_trip_command(" + Quoted(reg) + ", " + Quoted(command) +
                        ") failed: " + TripStatusText(status).toStdString() + " (status " +
                        std::to_string(status) + ")");
    }
    // Two outcomes are kept apart: status tells whether the call worked, result is the component's
    // own yes or no.
    return result != 0;
}

std::string TZEL_Trip::Get_trip_value(std::string_view reg)
{
    Connection& c = Connect();
    const std::string r(reg);
    char* text = nullptr;
    const int status = c.get(c.object, r.c_str(), &text);
    if (status != ZEL_TRIP_OK) {
        throw TripError("Get_trip_value(" + Quoted(reg) + ") failed: " +
                        TripStatusText(status).toStdString() + " (status " +
                        std::to_string(status) + ")");
    }
    // The text belongs to the library's allocator and must go back through its free function. The
    // unique_ptr does so even if copying into the std::string throws, and it skips the call for
    // null, which is returned as an empty string.
    std::unique_ptr<char, FreeFn> owned(text, c.freeString);
    return owned ? std::string(owned.get()) : std::string();
}

void TZEL_Trip::OnProgress(void* context, int port, const char* device)
{
    // A C callback cannot be a member function, so the client comes back through context. A null
    // device is passed on as empty text.
    const auto* self = static_cast<TZEL_Trip*>(context);
    if (self->progress_) self->progress_(port, device != nullptr ? device : "");
}

void TZEL_Trip::SetSearchProgress(Progress progress) { progress_ = std::move(progress); }

void TZEL_Trip::CancelSearch()
{
    // Uses shared_ rather than Connect(), so cancelling never loads the library or touches
    // connection_ while another thread may be setting it.
    const Connection* c = shared_.load();
    if (c != nullptr && c->cancel != nullptr) c->cancel(c->object);
}

ConnectionState TZEL_Trip::State()
{
    ConnectionState state;
    const Connection* c = shared_.load();
    if (c == nullptr || c->connectionState == nullptr) return state;
    zel_trip_connection raw{};
    if (c->connectionState(c->object, &raw) != ZEL_TRIP_OK) return state;
    state.number = raw.number;
    state.connected = raw.connected != 0;
    state.port = raw.port;
    // The length is bounded by the array size, so a name that fills the whole array without a
    // terminator is still read within it.
    state.device.assign(raw.device, strnlen(raw.device, sizeof raw.device));
    state.identification.assign(raw.identification, strnlen(raw.identification, sizeof raw.identification));
    return state;
}

std::optional<ConnectionTraffic> TZEL_Trip::Traffic()
{
    const Connection* c = shared_.load();
    ConnectionTraffic counts;
    // An empty optional means the counts are unavailable, which differs from counts of zero.
    if (c == nullptr || c->traffic == nullptr) return std::nullopt;
    if (c->traffic(c->object, &counts.requests, &counts.answers) != ZEL_TRIP_OK) return std::nullopt;
    return counts;
}

std::string TZEL_Trip::SearchAgain() { return Init(""); }

// Port 3 is passed on as "COM3".
std::string TZEL_Trip::SearchPort(int port) { return Init("COM" + std::to_string(port)); }

std::string TZEL_Trip::Init(const std::string& par)
{
    Connection& c = Connect();
    // A search is the command itself, so its absence is an error; SearchReport treats a missing
    // function as an empty report.
    if (c.init == nullptr) throw TripError("The trip component library cannot search again");
    char* text = nullptr;
    const int status = c.init(c.object, par.c_str(), &text);
    if (status != ZEL_TRIP_OK) {
        throw TripError("Search failed: " + TripStatusText(status).toStdString() + " (status " +
                        std::to_string(status) + ")");
    }
    std::unique_ptr<char, FreeFn> owned(text, c.freeString);
    return owned ? std::string(owned.get()) : std::string();
}

std::string TZEL_Trip::SearchReport()
{
    Connection& c = Connect();
    if (c.report == nullptr) return {};
    char* text = nullptr;
    const int status = c.report(c.object, &text);
    if (status != ZEL_TRIP_OK) {
        throw TripError("Search report failed: " + TripStatusText(status).toStdString() + " (status " +
                        std::to_string(status) + ")");
    }
    std::unique_ptr<char, FreeFn> owned(text, c.freeString);
    return owned ? std::string(owned.get()) : std::string();
}

}  // namespace diag
