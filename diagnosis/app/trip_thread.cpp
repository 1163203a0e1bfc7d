#include "trip_thread.h"

#include <QEventLoop>
#include <QLoggingCategory>

#include <condition_variable>
#include <future>
#include <utility>

namespace diag {

namespace {
Q_LOGGING_CATEGORY(lcTripThread, "hexor.diagnosis.tripthread", QtWarningMsg)
}  // namespace

// One call handed to the component's thread. `done` and `error` are written
// there and read here under the mutex; `loop` is touched on the calling
// thread only.
struct TripThread::CallState {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::exception_ptr error;
    QEventLoop* loop = nullptr;

    bool Done()
    {
        const std::lock_guard lock(mutex);
        return done;
    }
};

TripThread::TripThread(std::function<TripObject()> create)
    : thread_(std::make_unique<QThread>()), worker_(std::make_unique<QObject>())
{
    thread_->setObjectName(QStringLiteral("trip component"));
    worker_->moveToThread(thread_.get());
    thread_->start();
    // The object is made on its thread before the first call can come;
    // making it only loads nothing, so the wait is short.
    std::promise<void> made;
    std::future<void> madeFuture = made.get_future();
    QMetaObject::invokeMethod(
        worker_.get(),
        [this, &made, create = std::move(create)] {
            try {
                object_ = create();
                if (object_.search != nullptr) {
                    object_.search->SetSearchProgress([this](int port, const std::string& device) {
                        // On the component's thread, inside the search: the
                        // report of the ports searched so far is taken, so
                        // that the window shows the search as it goes, and
                        // the window hears of it through its events.
                        TakeReport(object_);
                        QMetaObject::invokeMethod(
                            &home_, [this, port, device] { OnProgress(port, device); }, Qt::QueuedConnection);
                    });
                }
                search_.store(object_.search);
                made.set_value();
            } catch (...) {
                made.set_exception(std::current_exception());
            }
        },
        Qt::QueuedConnection);
    try {
        madeFuture.get();
    } catch (...) {
        thread_->quit();
        thread_->wait();
        throw;
    }
}

TripThread::~TripThread()
{
    CancelSearch();
    search_.store(nullptr);
    // Released on its own thread, which then ends.
    QMetaObject::invokeMethod(
        worker_.get(),
        [this] {
            object_ = {};
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    thread_->wait();
}

void TripThread::Call(std::function<void(TripObject&)> work)
{
    auto state = std::make_shared<CallState>();
    QMetaObject::invokeMethod(
        worker_.get(),
        [this, state, work = std::move(work)] {
            try {
                if (object_.trip == nullptr) throw std::runtime_error("The trip component object is gone");
                work(object_);
            } catch (...) {
                state->error = std::current_exception();
            }
            TakeReport(object_);
            {
                const std::lock_guard lock(state->mutex);
                state->done = true;
            }
            state->finished.notify_all();
            QMetaObject::invokeMethod(
                &home_, [state] { if (state->loop != nullptr) state->loop->quit(); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);

    QEventLoop loop;
    state->loop = &loop;
    while (!state->Done()) {
        loop.exec();
        if (state->Done()) break;
        // The loop was ended from outside (the application is quitting):
        // no more events run, so the call is called off where it can be and
        // waited for without them.
        qCDebug(lcTripThread) << "event loop ended during a component call; waiting for it";
        CancelSearch();
        std::unique_lock lock(state->mutex);
        state->finished.wait(lock, [&] { return state->done; });
    }
    state->loop = nullptr;
    if (state->error) std::rethrow_exception(state->error);
}

void TripThread::TakeReport(TripObject& object)
{
    if (object.search == nullptr) return;
    try {
        std::string report = object.search->SearchReport();
        const std::lock_guard lock(reportMutex_);
        report_ = std::move(report);
    } catch (...) {
        // No report (the library could not be loaded): the last one stays.
    }
}

bool TripThread::Send_trip_command(std::string_view reg, std::string_view command)
{
    bool result = false;
    Call([&, r = std::string(reg), c = std::string(command)](TripObject& o) {
        result = o.trip->Send_trip_command(r, c);
    });
    return result;
}

std::string TripThread::Get_trip_value(std::string_view reg)
{
    std::string result;
    Call([&, r = std::string(reg)](TripObject& o) { result = o.trip->Get_trip_value(r); });
    return result;
}

std::string TripThread::SearchAgain()
{
    std::string result;
    Call([&](TripObject& o) {
        if (o.search == nullptr) throw std::runtime_error("The trip component cannot search again");
        result = o.search->SearchAgain();
    });
    return result;
}

std::string TripThread::SearchPort(int port)
{
    std::string result;
    Call([&, port](TripObject& o) {
        if (o.search == nullptr) throw std::runtime_error("The trip component cannot search a port");
        result = o.search->SearchPort(port);
    });
    return result;
}

std::string TripThread::SearchReport()
{
    const std::lock_guard lock(reportMutex_);
    return report_;
}

void TripThread::SetSearchProgress(Progress progress) { progress_ = std::move(progress); }

void TripThread::OnProgress(int port, const std::string& device)
{
    if (progress_) progress_(port, device);
}

void TripThread::CancelSearch()
{
    if (ConnectionSearch* s = search_.load()) s->CancelSearch();
}

ConnectionState TripThread::State()
{
    ConnectionSearch* s = search_.load();
    return s != nullptr ? s->State() : ConnectionState{};
}

std::optional<ConnectionTraffic> TripThread::Traffic()
{
    ConnectionSearch* s = search_.load();
    return s != nullptr ? s->Traffic() : std::nullopt;
}

}  // namespace diag
