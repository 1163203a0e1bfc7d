#!/usr/bin/env python3
"""Figures of hexor-record-web on a PostgreSQL of its own: a fleet owner's
"/" with 1,000 vans among 1,000,000 entries (10 fleets of 1,000 vans, 100
entries each; goal: 200 ms), 50 clients at once for 1,000 requests (goal:
no error), and the program's memory after them. Prints the figures; fails
only when a request fails.

    record_web_benchmark.py HEXOR_RECORD_WEB TRIPCTL PG_SERVER_SCRIPT
"""
import statistics
import sys
import threading
import time

from record_web_fixture import Client, RecordServer, Web

PROGRAM, TRIPCTL, PG_SCRIPT = sys.argv[1:4]
FLEETS, VANS, ENTRIES = 10, 1000, 100


def fill(server):
    started = time.monotonic()
    # Loaded in bulk without the triggers that stamp and keep revisions.
    server.sql("SET session_replication_role = replica;"
               "INSERT INTO hexor_record (uuid, local_id, time_ms, utc_offset, tool, tool_version, \"user\", host,"
               " port, device, identification, vehicle, fleet, request, before, after, outcome, failed_registers,"
               " revision, pc_role, sent_by)"
               " SELECT gen_random_uuid(), n, 1767225600000 + n * 1000, 3600, 'tripctl', '1.0.0', 'fitter',"
               " 'bay' || mod(n, 7), 'COM1', '/dev/ttyUSB0', '3.0b,Hexor', 'VAN-' || (n / %d), 'Fleet ' || mod(n / %d, %d),"
               " 'apply van.s_u', repeat('0 ', 31) || '0', repeat('0 ', 31) || '3', 'set', '', 1, 'bay1', 'bay1'"
               " FROM generate_series(0, %d) n;"
               "ANALYZE hexor_record" % (ENTRIES, ENTRIES * VANS, FLEETS, FLEETS * VANS * ENTRIES - 1))
    print("filled %d entries in %.1f s" % (FLEETS * VANS * ENTRIES, time.monotonic() - started))


def memory_kib(pid):
    fields = {}
    with open("/proc/%d/status" % pid, encoding="utf-8") as f:
        for line in f:
            name, _, value = line.partition(":")
            fields[name] = value.strip()
    return fields.get("VmRSS", "?"), fields.get("VmHWM", "?")


def main():
    server = RecordServer(PG_SCRIPT, TRIPCTL)
    web = None
    try:
        server.add_owner("owner_a", "alpha-pass", "Fleet 3")
        fill(server)
        web = Web(PROGRAM, server.url)
        client = Client(web)
        assert client.sign_in("owner_a", "alpha-pass").status == 303
        times = []
        for _ in range(20):
            started = time.monotonic()
            page = client.get("/")
            times.append((time.monotonic() - started) * 1000)
            assert page.status == 200 and page.text.count("<tr><td><a href=\"/vehicle/") == VANS, page.status
        print("owner's / with %d vans of %d entries: median %.0f ms, slowest %.0f ms (goal 200 ms)"
              % (VANS, FLEETS * VANS * ENTRIES, statistics.median(times), max(times)))
        errors = []
        entry = page.text.split('href="/entry/', 1)[1].split('"', 1)[0]
        paths = ["/", "/vehicle/VAN-3000", "/style.css", "/entry/" + entry]

        def run(number):
            mine = Client(web)
            if mine.sign_in("owner_a", "alpha-pass").status != 303:
                errors.append("sign-in of client %d" % number)
                return
            for k in range(20):
                answer = mine.get(paths[k % len(paths)])
                if answer.status != 200:
                    errors.append("%s: %d" % (paths[k % len(paths)], answer.status))

        started = time.monotonic()
        threads = [threading.Thread(target=run, args=(n,)) for n in range(50)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        print("50 clients, 1,000 requests: %.1f s, %d errors" % (time.monotonic() - started, len(errors)))
        rss, peak = memory_kib(web.process.pid)
        print("memory of hexor-record-web afterwards: %s (peak %s)" % (rss, peak))
        if errors:
            print("errors: " + "; ".join(errors[:10]))
            return 1
        return 0
    finally:
        if web:
            web.stop()
        server.stop()


if __name__ == "__main__":
    sys.exit(main())
