/* C interface of the trip communication component (libtrip.so).
 *
 * One zel_trip object talks to a tripmeter on a serial port. All calls of
 * one object must come from the thread that created it. Strings are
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
 * tried: one line per port, each ending in LF, made of "COM" and the port
 * number, the device path and the outcome, separated by tabs. Outcomes:
 * "absent", "busy" (with the holder when its lock file tells, e.g.
 * "busy (held by minicom, process 4711)"), "no permission (join the group
 * dialout)", "silent", "not a tripmeter", "version not supported",
 * "unknown model <type code>", "tripmeter found", "register not available".
 * Ports after the one where a tripmeter was found are not tried and have no
 * line. Empty before the first search. */
int zel_trip_search_report(zel_trip* t, char** result);
/* Progress of the port searches of this object: during each search
 * `progress` is called on the calling thread with `context`, the port whose
 * outcome the search waits for next and its device path, and once with port
 * 0 and an empty path when the ports have been searched. It must not run
 * the thread's events or call into the object. NULL turns it off. */
typedef void (*zel_trip_progress_fn)(void* context, int port, const char* device);
int zel_trip_set_search_progress(zel_trip* t, zel_trip_progress_fn progress, void* context);
void zel_trip_free_string(char* s);

#ifdef __cplusplus
}
#endif

#endif
