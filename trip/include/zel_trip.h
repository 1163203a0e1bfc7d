/* C interface of the trip communication component (libtrip.so).
 *
 * One zel_trip object talks to a tripmeter on a serial port. All calls of
 * one object must come from the thread that created it, except
 * zel_trip_cancel and zel_trip_get_connection. Strings are
 * NUL-terminated 8-bit text; a NULL string argument counts as empty.
 * Strings returned through an out-parameter are freed by the caller with
 * zel_trip_free_string. A status other than ZEL_TRIP_OK leaves the
 * out-parameter untouched.
 */
#ifndef ZEL_TRIP_H
#define ZEL_TRIP_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ZEL_TRIP_OK 0
#define ZEL_TRIP_E_INVALID_ARGUMENT 5
#define ZEL_TRIP_E_OVERFLOW 6
#define ZEL_TRIP_E_TYPE_MISMATCH 13
#define ZEL_TRIP_E_FAILED -1

typedef struct zel_trip zel_trip;

int zel_trip_create(zel_trip** out);
void zel_trip_release(zel_trip* t);
/* *result: 1 True, 0 False */
int zel_trip_send_command(zel_trip* t, const char* reg, const char* command, int* result);
int zel_trip_get_value(zel_trip* t, const char* reg, char** result);
int zel_trip_init(zel_trip* t, const char* par, char** result);
int zel_trip_testing(zel_trip* t, int32_t* result);
/* What the last port search of this object (by zel_trip_init or the
 * automatic search of the first get or send call) found on each port it
 * tried: one line per port that has a device, each ending in LF, made of
 * "COM" and the port number, the device path and the outcome, separated by
 * tabs. A port without a device (no TRIP_PORTS entry, or an empty one, and
 * no device found in /dev) has no line. Outcomes:
 *   "absent"                  the path does not exist
 *   "not a serial device"     the path exists but is no terminal device
 *                             (a plain file, a folder)
 *   "busy"                    held by another program, named when its lock
 *                             file tells: "busy (held by minicom, process 4711)"
 *   "no permission (join the group dialout)"
 *   "silent"                  nothing answered
 *   "garbled answers"         something answered, but every answer failed
 *                             its checksum (cable, baud rate, noise)
 *   "not a tripmeter"         something answered other than the protocol
 *   "version not supported (<version text>)"
 *                             a tripmeter whose firmware is not of the 3.0
 *                             family, with the version it answered
 *   "unknown model <type code>"
 *   "hung up"                 the device hung up or vanished while it was
 *                             identified
 *   "called off"              the search was called off (zel_trip_cancel)
 *                             before the port's outcome was known
 *   "tripmeter found"
 *   "register not available"  the tripmeter lacks a register named to
 *                             zel_trip_init
 * Ports after the one where a tripmeter was found are not tried and have no
 * line. Empty before the first search. */
int zel_trip_search_report(zel_trip* t, char** result);
/* Progress of the port searches of this object: during each search
 * `progress` is called on the calling thread with `context`, the port whose
 * outcome the search waits for next and its device path (ports without a
 * device are passed over), and once with port 0 and an empty path when the
 * ports have been searched. It must not run the thread's events or call
 * into the object, with one exception: zel_trip_search_report, which then
 * gives the lines of the ports this search has finished so far (all of
 * them at port 0). NULL turns it off. */
typedef void (*zel_trip_progress_fn)(void* context, int port, const char* device);
int zel_trip_set_search_progress(zel_trip* t, zel_trip_progress_fn progress, void* context);
/* Calls off the port search under way on t, if any. Callable from any
 * thread while t exists (with zel_trip_get_connection the exception to the
 * thread rule above). The search stops at once: its probes are called off
 * and their ports closed; the call that started it returns as a search that
 * found nothing ("Failure:No Trip available", or "Failure:COM-port busy"
 * after a busy port, from zel_trip_init; "n.a." from zel_trip_get_value; 0
 * from zel_trip_send_command), and the search report marks "called off"
 * each port whose outcome was not known, and a port whose tripmeter was
 * identified but not yet taken up. Nothing else is interrupted: a write
 * under way finishes, and no request goes out in part. Without a search
 * under way it does nothing, and a later search runs as usual. */
void zel_trip_cancel(zel_trip* t);
/* The connection of t as it is now. Callable from any thread while t
 * exists. `number` grows by one each time a tripmeter is found anew (a
 * search that finds one, also on the same port after a hang-up); 0 before
 * the first. `connected` is 1 while a tripmeter is found and its port open,
 * and turns 0 as soon as the link is lost, not at the next call: a hang-up
 * is noticed through the port's events on t's thread, while that thread
 * runs its event loop or a call; a new search of t, or another object of
 * the same thread taking the port, also ends it. `port` (COM number),
 * `device` (path) and `identification` (the model, a blank and the version
 * text it answered from its "3.0" on, four characters at most, e.g. "Hexor
 * 3.0b") describe the tripmeter of `number`; they stay after the link is
 * lost and are empty (0) before the first. Texts are NUL-terminated and cut
 * to fit. */
typedef struct zel_trip_connection {
    uint64_t number;
    int32_t connected;
    int32_t port;
    char device[256];
    char identification[128];
} zel_trip_connection;
int zel_trip_get_connection(zel_trip* t, zel_trip_connection* out);
/* The traffic with the tripmeter of the current connection number since it
 * was found: `requests` written to its port, and `answers`, the lines
 * (answers and register updates, sound or garbled) heard from it; both 0
 * before the first. A tripmeter that stops answering while its port stays
 * open stops the answers, while `connected` stays 1. Callable from any
 * thread while t exists, like zel_trip_get_connection. */
int zel_trip_get_traffic(zel_trip* t, uint64_t* requests, uint64_t* answers);
void zel_trip_free_string(char* s);

#ifdef __cplusplus
}
#endif

#endif
