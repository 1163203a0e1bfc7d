// The C interface of libtrip.so: a thin shell around ZEL_Trip that lets no
// exception out and leaves out-parameters alone unless the call succeeds.
#include "zel_trip.h"

#include "trip/ZEL_Trip.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

struct zel_trip {
    trip::ZEL_Trip object;
    int calls = 0;          // calls of this object in progress
    bool released = false;  // released from an event inside one of them
};

namespace {

// Keeps the object alive for the length of a call: its waits run the
// thread's events, and a release made from one of them takes effect when the
// outermost call returns.
class CallScope {
public:
    explicit CallScope(zel_trip* t) : t_(t) { ++t_->calls; }
    ~CallScope()
    {
        if (--t_->calls == 0 && t_->released)
            std::unique_ptr<zel_trip> owned(t_);
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    zel_trip* t_;
};

std::string Text(const char* s)
{
    return s ? std::string(s) : std::string();
}

// Runs `call`; maps the component's run-time errors to their status codes.
template <typename Call>
int Guarded(Call&& call) noexcept
{
    try {
        call();
        return ZEL_TRIP_OK;
    } catch (const trip::TripError& error) {
        return static_cast<int>(error.code());
    } catch (...) {
        return ZEL_TRIP_E_FAILED;
    }
}

// A malloc'ed copy for the caller, who frees it with zel_trip_free_string.
char* Duplicate(const std::string& text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (!copy)
        throw std::bad_alloc();
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// `text` into `buffer` of `size` bytes, cut to fit, always NUL-terminated.
void CopyCut(const std::string& text, char* buffer, std::size_t size)
{
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

}  // namespace

extern "C" {

int zel_trip_create(zel_trip** out)
{
    if (!out)
        return ZEL_TRIP_E_INVALID_ARGUMENT;
    return Guarded([&] {
        auto object = std::make_unique<zel_trip>();
        *out = object.release();  // owned by the caller until zel_trip_release
    });
}

void zel_trip_release(zel_trip* t)
{
    if (t && t->calls > 0) {
        t->released = true;
        return;
    }
    Guarded([&] { std::unique_ptr<zel_trip> owned(t); });
}

int zel_trip_send_command(zel_trip* t, const char* reg, const char* command, int* result)
{
    if (!t || !result)
        return ZEL_TRIP_E_INVALID_ARGUMENT;
    const CallScope scope(t);
    return Guarded([&] {
        const bool done = t->object.Send_trip_command(Text(reg), Text(command));
        *result = done ? 1 : 0;
    });
}

int zel_trip_get_value(zel_trip* t, const char* reg, char** result)
{
    if (!t || !result)
        return ZEL_TRIP_E_INVALID_ARGUMENT;
    const CallScope scope(t);
    return Guarded([&] { *result = Duplicate(t->object.Get_trip_value(Text(reg))); });
}

int zel_trip_init(zel_trip* t, const char* par, char** result)
{
    if (!t || !result)
        return ZEL_TRIP_E_INVALID_ARGUMENT;
    const CallScope scope(t);
    return Guarded([&] { *result = Duplicate(t->object.Init_trip(Text(par))); });
}

int zel_trip_testing(zel_trip* t, int32_t* result)
{
    if (!t || !result)
        return ZEL_TRIP_E_INVALID_ARGUMENT;
    const CallScope scope(t);
    return Guarded([&] { *result = t->object.Testing(); });
}

int zel_trip_search_report(zel_trip* t, char** result)
{
    if (!t || !result)
        return ZEL_TRIP_E_INVALID_ARGUMENT;
    return Guarded([&] { *result = Duplicate(t->object.SearchReport()); });
}

int zel_trip_set_search_progress(zel_trip* t, zel_trip_progress_fn progress, void* context)
{
    if (!t)
        return ZEL_TRIP_E_INVALID_ARGUMENT;
    return Guarded([&] {
        if (!progress) {
            t->object.SetSearchProgress({});
            return;
        }
        t->object.SetSearchProgress([progress, context](int port, const std::string& device) {
            try {
                progress(context, port, device.c_str());
            } catch (...) {
                // A host's exception must not cross the search.
            }
        });
    });
}

void zel_trip_cancel(zel_trip* t)
{
    // Touches only the object's call-off, which is safe from any thread.
    if (t)
        Guarded([&] { t->object.CancelSearch(); });
}

int zel_trip_get_connection(zel_trip* t, zel_trip_connection* out)
{
    if (!t || !out)
        return ZEL_TRIP_E_INVALID_ARGUMENT;
    return Guarded([&] {
        const trip::ConnectionSnapshot now = t->object.Connection();
        zel_trip_connection filled{};
        filled.number = now.number;
        filled.connected = now.connected ? 1 : 0;
        filled.port = now.port;
        CopyCut(now.device, filled.device, sizeof filled.device);
        CopyCut(now.identification, filled.identification, sizeof filled.identification);
        *out = filled;
    });
}

int zel_trip_get_traffic(zel_trip* t, uint64_t* requests, uint64_t* answers)
{
    if (!t || !requests || !answers)
        return ZEL_TRIP_E_INVALID_ARGUMENT;
    return Guarded([&] {
        const trip::ConnectionSnapshot now = t->object.Connection();
        *requests = now.requests;
        *answers = now.answers;
    });
}

void zel_trip_free_string(char* s)
{
    std::free(s);
}

}  // extern "C"
