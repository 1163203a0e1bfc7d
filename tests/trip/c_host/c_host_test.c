/* A host without Qt driving the instrument through the C interface only.
 * Expects TRIP_PORTS to name the simulated instrument as COM1. */
#include "zel_trip.h"

#include <stdio.h>
#include <string.h>

static int failures = 0;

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
    if (length) {
        snprintf(what, sizeof what, "get_value(%s) = \"%s\" has %u characters", reg ? reg : "NULL", result, (unsigned)length);
        check(strlen(result) == length, what);
    }
    zel_trip_free_string(result);
}

static void expect_send(zel_trip* t, const char* reg, const char* command, int status, int answer)
{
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

static void on_progress(void* context, int port, const char* device)
{
    (void)device;
    *(int*)context += (port == 1 || port == 0) ? 1 : 100;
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

    check(zel_trip_init(t, "com1", &text) == ZEL_TRIP_OK, "init status");
    if (text) {
        check(strstr(text, ".Hour..1") != NULL && strncmp(text, "Failure:", 8) != 0, "init lists the registers");
        zel_trip_free_string(text);
    }

    check(progress_calls == 2, "progress: the port, then the end");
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
    expect_value(t, "M4?E", ZEL_TRIP_E_TYPE_MISMATCH, "", 0);
    expect_value(t, "M4?E99999999999", ZEL_TRIP_E_OVERFLOW, "", 0);

    expect_send(t, "M1SE12", "", ZEL_TRIP_E_INVALID_ARGUMENT, 0);
    expect_send(t, "M1SE12021", NULL, ZEL_TRIP_OK, 1);
    expect_value(t, "M4?E12", ZEL_TRIP_OK, "021", 12);
    expect_send(t, ".Hour..1", "120000", ZEL_TRIP_OK, 1);
    expect_send(t, "B3", NULL, ZEL_TRIP_OK, 0);
    expect_send(t, NULL, NULL, ZEL_TRIP_OK, 0);
    expect_send(t, "B3", "press", ZEL_TRIP_OK, 1);
    expect_send(t, "B3", "RELEASE", ZEL_TRIP_OK, 1);

    zel_trip_free_string(NULL);
    zel_trip_release(t);
    zel_trip_release(NULL);

    if (failures)
        fprintf(stderr, "%d check(s) failed\n", failures);
    return failures ? 1 : 0;
}
