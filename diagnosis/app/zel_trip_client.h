#pragma once

// TZEL_Trip: the program's client of the trip component library.
//
// The library is loaded on the first method call, never before, so that the
// main window opens at once and a missing library is reported as an error of
// the command that needed it. The component object created then is kept until
// the client is destroyed. The library itself is never unloaded: the
// component keeps per-thread objects whose code must stay mapped until the
// thread ends.

#include "connection_search.h"
#include "trip_component.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace diag {

// A failure to load the component or a call that ended with an error status.
class TripError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TZEL_Trip final : public TripComponent, public ConnectionSearch {
public:
    // candidates: library files tried in order before the system loader is
    // asked for "trip" (soname libtrip.so.1).
    explicit TZEL_Trip(QStringList candidates);
    ~TZEL_Trip() override;
    TZEL_Trip(const TZEL_Trip&) = delete;
    TZEL_Trip& operator=(const TZEL_Trip&) = delete;

    bool Send_trip_command(std::string_view reg, std::string_view command) override;
    std::string Get_trip_value(std::string_view reg) override;

    std::string SearchAgain() override;
    std::string SearchPort(int port) override;
    std::string SearchReport() override;
    void SetSearchProgress(Progress progress) override;
    void CancelSearch() override;
    ConnectionState State() override;
    std::optional<ConnectionTraffic> Traffic() override;

    // Where the program looks for the library: beside the program's folder
    // as built (../lib) and as installed (../<libdir>).
    static QStringList DefaultCandidates(const QString& executableFolder);

    // True once the library is loaded and the component object exists.
    bool IsConnected() const { return connection_ != nullptr; }
    // The file the library was loaded from (empty before the first call).
    QString LoadedFrom() const;

private:
    struct Connection;
    Connection& Connect();
    // Init_trip (par): a search of the ports par names, all when empty.
    std::string Init(const std::string& par);

    static void OnProgress(void* context, int port, const char* device);

    QStringList candidates_;
    std::unique_ptr<Connection> connection_;
    // Published once the object exists, for the calls that other threads
    // may make (CancelSearch, State); null before.
    std::atomic<const Connection*> shared_{nullptr};
    Progress progress_;
};

// The text of a status code of the C interface.
QString TripStatusText(int status);

}  // namespace diag
