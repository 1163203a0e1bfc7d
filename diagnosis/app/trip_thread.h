#pragma once

// TripThread: the trip component on a thread of its own.
//
// The component wants every call of an object made on the thread that
// created it, and its calls take long (a port search, the identification
// exchanges, writes with their read-back). TripThread creates the object on
// one dedicated thread and makes every call there; the calling (window)
// thread waits for each call in an event loop of its own, so that painting,
// timers and menus go on meanwhile. To the window it is just the component:
// it implements TripComponent and ConnectionSearch, so no window code knows
// about the thread.
//
// CancelSearch and State go straight to the object, which takes them from
// any thread. SearchReport answers from a copy taken after each call and at
// each step of a search, so that the report can be shown, as far as it has
// come, while a search runs. Search progress is
// passed on to the window thread's events.

#include "connection_search.h"
#include "trip_component.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace diag {

// The component object as the thread holds it: one object with both faces.
struct TripObject {
    std::shared_ptr<void> owner;
    TripComponent* trip = nullptr;
    ConnectionSearch* search = nullptr;

    template <class T>
    static TripObject Own(std::unique_ptr<T> object)
    {
        T* raw = object.get();
        return {std::shared_ptr<T>(std::move(object)), raw, raw};
    }
};

class TripThread final : public TripComponent, public ConnectionSearch {
public:
    // `create` runs on the new thread and makes the object there.
    explicit TripThread(std::function<TripObject()> create);
    // Calls off a search under way, releases the object on its thread and
    // ends the thread.
    ~TripThread() override;
    TripThread(const TripThread&) = delete;
    TripThread& operator=(const TripThread&) = delete;

    bool Send_trip_command(std::string_view reg, std::string_view command) override;
    std::string Get_trip_value(std::string_view reg) override;

    std::string SearchAgain() override;
    std::string SearchPort(int port) override;
    std::string SearchReport() override;
    void SetSearchProgress(Progress progress) override;
    void CancelSearch() override;
    ConnectionState State() override;
    std::optional<ConnectionTraffic> Traffic() override;

    // The thread the object lives on (for tests).
    QThread* Thread() const { return thread_.get(); }

private:
    struct CallState;
    // Runs `work` on the component's thread; the calling thread runs its
    // events until it is done. Errors of `work` are raised here.
    void Call(std::function<void(TripObject&)> work);
    void TakeReport(TripObject& object);
    void OnProgress(int port, const std::string& device);

    std::unique_ptr<QThread> thread_;
    std::unique_ptr<QObject> worker_;  // lives on thread_: calls are posted to it
    QObject home_;                     // lives on the creating thread: results come back to it
    TripObject object_;                // used on thread_ only (after creation)
    std::atomic<ConnectionSearch*> search_{nullptr};
    std::mutex reportMutex_;
    std::string report_;
    Progress progress_;
};

}  // namespace diag
