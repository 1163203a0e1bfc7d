/* A host without Qt driving the instrument through the C interface only.
 * Expects TRIP_PORTS to name the simulated instrument as COM1. */
#define _XOPEN_SOURCE 600

#include "zel_trip.h"

#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

/* Drives the C interface from a plain C program and compares statuses and answers with the
   expected ones. A mismatch goes to stderr and adds to a shared count, which main turns into the
   exit code. main takes one object through a fixed sequence: calls before a search, a search on
   COM1, reads and writes, searches called off from a second thread, then a read that sets off an
   automatic search. The order matters, since later checks rely on the connection number and the
   register value left by earlier ones. */
static int failures = 0;

/* Counts a failure and carries on, so one run can report several. The count has no lock, so the
   canceller thread must not call this. */
static void check(int ok, const char* what)
{
    if (!ok) {
        fprintf(stderr, "FAILED: %s\n", what);
        ++failures;
    }
}

/* Calls get_value and checks status and, on success, the text. */
static void expect_value(zel_trip* t, const char* reg, int status, const char* prefix, size_t length)
{
    /* The library cannot hand out the address of this local variable, so a result that still
       equals it shows that the refused call wrote nothing. */
    char sentinel = 0;
    char* result = &sentinel;
    char what[160];
    const int got = zel_trip_get_value(t, reg, &result);
    snprintf(what, sizeof what, "get_value(%s) status %d, expected %d", reg ? reg : "NULL", got, status);
    check(got == status, what);
    if (status != ZEL_TRIP_OK) {
        snprintf(what, sizeof what, "get_value(%s) left its out-parameter alone", reg ? reg : "NULL");
        check(result == &sentinel, what);
        return;
    }
    snprintf(what, sizeof what, "get_value(%s) = \"%s\" begins \"%s\"", reg ? reg : "NULL", result, prefix);
    check(strncmp(result, prefix, strlen(prefix)) == 0, what);
    /* A length of 0 skips this check: "VER" only has to begin with 3.0. An empty prefix does the
       reverse: "M4?E0" only has to have 12 characters. */
    if (length) {
        snprintf(what, sizeof what, "get_value(%s) = \"%s\" has %u characters", reg ? reg : "NULL", result, (unsigned)length);
        check(strlen(result) == length, what);
    }
    zel_trip_free_string(result);
}

static void expect_send(zel_trip* t, const char* reg, const char* command, int status, int answer)
{
    /* 42 is neither of the answers 0 and 1 that the callers expect, so a refused call that still
       writes one of them is noticed. */
    int result = 42;
    char what[160];
    const int got = zel_trip_send_command(t, reg, command, &result);
    snprintf(what, sizeof what, "send(%s, %s) status %d, expected %d", reg ? reg : "NULL", command ? command : "NULL", got, status);
    check(got == status, what);
    snprintf(what, sizeof what, "send(%s, %s) answered %d, expected %d", reg ? reg : "NULL", command ? command : "NULL", result,
             status == ZEL_TRIP_OK ? answer : 42);
    check(result == (status == ZEL_TRIP_OK ? answer : 42), what);
}

static int progress_calls = 0;

/* A port other than 0 or 1 adds 100, so the total of 2 that main expects can only come from two
   calls with those ports. */
static void on_progress(void* context, int port, const char* device)
{
    (void)device;
    *(int*)context += (port == 1 || port == 0) ? 1 : 100;
}

static void expect_connection(zel_trip* t, uint64_t number, int connected, int port, const char* device,
                              const char* identification)
{
    zel_trip_connection c;
    char what[1200];
    /* Filled with a pattern so that a field the call leaves unwritten does not pass for the zeros
       and empty texts expected before a search. */
    memset(&c, 0x55, sizeof c);
    check(zel_trip_get_connection(t, &c) == ZEL_TRIP_OK, "get_connection status");
    snprintf(what, sizeof what, "connection %llu, connected %d, COM%d, \"%.255s\", \"%.127s\"; expected %llu, %d, COM%d, \"%s\", \"%s\"",
             (unsigned long long)c.number, (int)c.connected, (int)c.port, c.device, c.identification,
             (unsigned long long)number, connected, port, device, identification);
    check(c.number == number && c.connected == connected && c.port == port && strcmp(c.device, device) == 0 &&
              strcmp(c.identification, identification) == 0,
          what);
}

static double now_seconds(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

/* Waits 200 ms so that the main thread is inside its search by then; a cancel that comes before a
   search does not stop it. */
static void* cancel_soon(void* t)
{
    struct timespec pause = {0, 200 * 1000 * 1000};
    nanosleep(&pause, NULL);
    zel_trip_cancel((zel_trip*)t);
    return NULL;
}

/* A search over a silent port, called off from another thread after 200 ms,
 * in each search mode; then TRIP_PORTS is put back. */
static void cancel_from_another_thread(zel_trip* t, const char* instrument)
{
    static const char* const modes[] = {"sequential", ""};
    /* The master side stays open and nobody serves it, so the port exists but never answers.
       grantpt and unlockpt have to succeed before the other side can be opened. */
    const int silent = posix_openpt(O_RDWR | O_NOCTTY);
    size_t i;
    if (silent < 0 || grantpt(silent) != 0 || unlockpt(silent) != 0) {
        check(0, "a pseudo-terminal for a silent port");
        return;
    }
    setenv("TRIP_PORTS", ptsname(silent), 1);
    for (i = 0; i < 2; ++i) {
        pthread_t canceller;
        char* text = NULL;
        double took;
        setenv("TRIP_SEARCH", modes[i], 1);
        const double start = now_seconds();
        check(pthread_create(&canceller, NULL, cancel_soon, t) == 0, "canceller started");
        check(zel_trip_init(t, "", &text) == ZEL_TRIP_OK && text && strcmp(text, "Failure:No Trip available") == 0,
              "a called-off search found nothing");
        zel_trip_free_string(text);
        /* Taken before the join, so waiting for the thread does not count. The canceller's 200 ms
           are included, which leaves the search about 0.8 s to end. */
        took = now_seconds() - start;
        /* Joined before the next round, so that a late cancel cannot hit the following search or
           an object already released. */
        pthread_join(canceller, NULL);
        check(took < 1.0, "the search ended long before a silent port is given up (3 s)");
        text = NULL;
        check(zel_trip_search_report(t, &text) == ZEL_TRIP_OK && text && strncmp(text, "COM1\t", 5) == 0 &&
                  strstr(text, "\tcalled off\n") != NULL,
              "report: COM1 called off");
        zel_trip_free_string(text);
    }
    unsetenv("TRIP_SEARCH");
    setenv("TRIP_PORTS", instrument, 1);
    close(silent);
}

int main(void)
{
    zel_trip* t = NULL;
    char* text = NULL;
    int32_t number = -1;

    check(zel_trip_create(NULL) == ZEL_TRIP_E_INVALID_ARGUMENT, "create without out-parameter is refused");
    check(zel_trip_create(&t) == ZEL_TRIP_OK && t != NULL, "create");
    if (!t)
        return 1;

    check(zel_trip_testing(t, &number) == ZEL_TRIP_OK && number == 0, "testing answers 0");
    expect_value(t, "dllver", ZEL_TRIP_OK, "Version 1.10", 12);

    text = NULL;
    check(zel_trip_search_report(t, &text) == ZEL_TRIP_OK && text && text[0] == '\0', "no report before a search");
    zel_trip_free_string(text);
    text = NULL;
    check(zel_trip_search_report(NULL, &text) == ZEL_TRIP_E_INVALID_ARGUMENT && text == NULL, "report needs an object");
    check(zel_trip_set_search_progress(t, on_progress, &progress_calls) == ZEL_TRIP_OK, "progress set");

    {
        zel_trip_connection c;
        check(zel_trip_get_connection(NULL, &c) == ZEL_TRIP_E_INVALID_ARGUMENT, "connection needs an object");
        check(zel_trip_get_connection(t, NULL) == ZEL_TRIP_E_INVALID_ARGUMENT, "connection needs an out-parameter");
    }
    expect_connection(t, 0, 0, 0, "", "");
    zel_trip_cancel(NULL);
    zel_trip_cancel(t); /* no search under way: the next one runs as usual */

    check(zel_trip_init(t, "com1", &text) == ZEL_TRIP_OK, "init status");
    if (text) {
        check(strstr(text, ".Hour..1") != NULL && strncmp(text, "Failure:", 8) != 0, "init lists the registers");
        zel_trip_free_string(text);
    }

    check(progress_calls == 2, "progress: the port, then the end");
    expect_connection(t, 1, 1, 1, getenv("TRIP_PORTS"), "Hexor 3.0b");
    text = NULL;
    check(zel_trip_search_report(t, &text) == ZEL_TRIP_OK, "report status");
    if (text) {
        check(strncmp(text, "COM1\t", 5) == 0 && strstr(text, "\ttripmeter found\n") != NULL, "report names the port");
        zel_trip_free_string(text);
    }
    check(zel_trip_set_search_progress(t, NULL, NULL) == ZEL_TRIP_OK, "progress off");

    expect_value(t, "VER", ZEL_TRIP_OK, "3.0", 0);
    expect_value(t, "M4?E0", ZEL_TRIP_OK, "", 12);
    expect_value(t, NULL, ZEL_TRIP_OK, "n.a.", 4);
    /* A missing number and one beyond 32 bits get different statuses, and neither may touch the
       out-parameter. */
    expect_value(t, "M4?E", ZEL_TRIP_E_TYPE_MISMATCH, "", 0);
    expect_value(t, "M4?E99999999999", ZEL_TRIP_E_OVERFLOW, "", 0);

    expect_send(t, "M1SE12", "", ZEL_TRIP_E_INVALID_ARGUMENT, 0);
    /* Writes 021 to E12. The next read must begin with it, and so must the read after the
       called-off searches. */
    expect_send(t, "M1SE12021", NULL, ZEL_TRIP_OK, 1);
    expect_value(t, "M4?E12", ZEL_TRIP_OK, "021", 12);
    expect_send(t, ".Hour..1", "120000", ZEL_TRIP_OK, 1);
    expect_send(t, "B3", NULL, ZEL_TRIP_OK, 0);
    expect_send(t, NULL, NULL, ZEL_TRIP_OK, 0);
    expect_send(t, "B3", "press", ZEL_TRIP_OK, 1);
    expect_send(t, "B3", "RELEASE", ZEL_TRIP_OK, 1);

    {
        /* A copy, because the callee overwrites TRIP_PORTS and the pointer from getenv may not
           survive that. */
        char instrument[4096];
        snprintf(instrument, sizeof instrument, "%s", getenv("TRIP_PORTS"));
        cancel_from_another_thread(t, instrument);
        /* The number counts finds, not searches: the two called-off searches leave it at 1, with
           the last port and identification still shown but connected at 0. The read that follows
           finds the instrument and makes it 2. */
        expect_connection(t, 1, 0, 1, instrument, "Hexor 3.0b");
        expect_value(t, "M4?E12", ZEL_TRIP_OK, "021", 12); /* found anew by the automatic search */
        expect_connection(t, 2, 1, 1, instrument, "Hexor 3.0b");
    }

    zel_trip_free_string(NULL);
    zel_trip_release(t);
    zel_trip_release(NULL);

    if (failures)
        fprintf(stderr, "%d check(s) failed\n", failures);
    return failures ? 1 : 0;
}
