"""A record server and a hexor-record-web of a test's own.

RecordServer starts a PostgreSQL in a temporary folder (tests/pg_server.sh),
sets up the record with its roles, and adds entries; Web starts the program
on a free loopback port and Client talks to it like a browser without
script: it keeps cookies and does not follow redirects.
"""
import http.client
import os
import re
import select
import signal
import ssl
import subprocess
import tempfile
import time
import urllib.parse
import uuid as uuidlib

DEADLINE_SECONDS = 30


class RecordServer:
    def __init__(self, pg_script, tripctl):
        self.pg_script = pg_script
        self.tripctl = tripctl
        self.dir = tempfile.mkdtemp(prefix="record-web-")
        env = dict(os.environ, HEXOR_PG_WATCH_PID=str(os.getpid()))
        subprocess.run([pg_script, "start", self.dir], check=True, env=env, timeout=120)
        self.url = "postgresql:///workshop?host=" + self.dir
        self.admin_url = self.url + "&user=hexor"
        # Every role but the superuser signs in with its password.
        hba = os.path.join(self.dir, "data", "pg_hba.conf")
        with open(hba, "w", encoding="utf-8") as f:
            f.write("local all hexor trust\nlocal all all scram-sha-256\n")
        self.sql("SELECT pg_reload_conf()")
        self.setup()
        self.time_ms = 1767225600000  # 2026-01-01 UTC

    def psql(self, *arguments, user="hexor", env=None):
        bin_dir = sorted(os.listdir("/usr/lib/postgresql"), key=lambda v: int(v))[-1]
        psql = "/usr/lib/postgresql/%s/bin/psql" % bin_dir
        done = subprocess.run([psql, "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", self.dir, "-U", user,
                               "-d", "workshop"] + list(arguments), capture_output=True, text=True, timeout=60,
                              env=dict(os.environ, **(env or {})))
        if done.returncode != 0:
            raise RuntimeError("psql: " + done.stderr)
        return done.stdout.strip()

    def sql(self, sql):
        return self.psql("-c", sql)

    def add_verifier(self, sql_file, password):
        """The verifying role, made by the SQL the package ships; a password
        file for it, whose path is returned."""
        self.psql("-v", "password='%s'" % password, "-f", sql_file)
        passfile = os.path.join(self.dir, "verify.pgpass")
        with open(passfile, "w", encoding="utf-8") as f:
            f.write("*:*:workshop:hexor_verify:%s\n" % password)
        os.chmod(passfile, 0o600)
        return passfile

    def setup(self):
        done = subprocess.run([self.tripctl, "--record-server", self.admin_url, "record-server-setup"],
                              capture_output=True, text=True, timeout=60)
        if done.returncode != 0:
            raise RuntimeError("record-server-setup: " + done.stdout + done.stderr)

    def add_owner(self, role, password, fleet):
        self.sql("CREATE ROLE %s LOGIN PASSWORD '%s' IN ROLE hexor_fleet_owner" % (role, password))
        self.sql("INSERT INTO hexor_fleet_member VALUES ('%s', '%s')" % (role, fleet.replace("'", "''")))

    def add_pc(self, role, password):
        self.sql("CREATE ROLE %s LOGIN PASSWORD '%s' IN ROLE hexor_pc" % (role, password))

    def add_entry(self, vehicle, fleet, outcome="set", host="bay1"):
        """An entry of `vehicle` one minute after the previous one; its UUID."""
        self.time_ms += 60000
        entry = str(uuidlib.uuid4())
        before = " ".join(["0"] * 32)
        after = " ".join(["0"] * 7 + ["3"] + ["0"] * 24)
        q = lambda text: "'" + text.replace("'", "''") + "'"
        self.sql("INSERT INTO hexor_record (uuid, local_id, time_ms, utc_offset, tool, tool_version, \"user\", host,"
                 " port, device, identification, vehicle, request, before, after, outcome, failed_registers,"
                 " revision, fleet) VALUES (%s, 1, %d, 3600, 'tripctl', '1.0.0', 'fitter', %s, 'COM1',"
                 " '/dev/ttyUSB0', '3.0b,Hexor', %s, 'apply van.s_u', %s, %s, %s, '', 1, %s)"
                 % (q(entry), self.time_ms, q(host), q(vehicle), q(before), q(after), q(outcome), q(fleet)))
        return entry

    def stop(self):
        subprocess.run([self.pg_script, "stop", self.dir], timeout=120)
        subprocess.run(["rm", "-rf", self.dir])


class Web:
    """hexor-record-web on 127.0.0.1 and a port the system chose."""

    def __init__(self, program, record_url, *options, env=None):
        self.process = subprocess.Popen([program, "--record-server", record_url, "--listen", "127.0.0.1:0"]
                                        + list(options), stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                        env=dict(os.environ, **(env or {})))
        ready, _, _ = select.select([self.process.stdout], [], [], DEADLINE_SECONDS)
        line = self.process.stdout.readline() if ready else ""
        found = re.search(r"listening on (https?)://127\.0\.0\.1:(\d+)", line)
        if not found:
            self.process.kill()
            raise RuntimeError("hexor-record-web did not start within %d s: %r %s"
                               % (DEADLINE_SECONDS, line, self.process.stderr.read()))
        self.scheme, self.port = found.group(1), int(found.group(2))
        self.address = "%s://127.0.0.1:%d" % (self.scheme, self.port)

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=DEADLINE_SECONDS)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise AssertionError("hexor-record-web did not stop within %d s of SIGTERM" % DEADLINE_SECONDS)
        error = self.process.stderr.read()
        self.process.stdout.close()
        self.process.stderr.close()
        if self.process.returncode != 0:
            raise AssertionError("hexor-record-web ended with %d: %s" % (self.process.returncode, error))


class Answer:
    def __init__(self, response):
        self.status = response.status
        self.headers = response.headers
        self.body = response.read()
        self.text = self.body.decode("utf-8", "replace")

    def header(self, name):
        return self.headers.get(name, "")


class Client:
    def __init__(self, web, ssl_context=None, language=None):
        self.web = web
        self.ssl_context = ssl_context
        self.language = language
        self.cookies = {}
        self.set_cookie_lines = []

    def request(self, method, path, form=None, headers=None, body=None):
        if self.web.scheme == "https":
            connection = http.client.HTTPSConnection("127.0.0.1", self.web.port, timeout=DEADLINE_SECONDS,
                                                     context=self.ssl_context)
        else:
            connection = http.client.HTTPConnection("127.0.0.1", self.web.port, timeout=DEADLINE_SECONDS)
        sent = dict(headers or {})
        if self.cookies:
            sent["Cookie"] = "; ".join("%s=%s" % kv for kv in self.cookies.items())
        if self.language:
            sent["Accept-Language"] = self.language
        if form is not None:
            body = urllib.parse.urlencode(form)
            sent["Content-Type"] = "application/x-www-form-urlencoded"
        connection.request(method, path, body=body, headers=sent)
        answer = Answer(connection.getresponse())
        connection.close()
        for line in answer.headers.get_all("Set-Cookie") or []:
            self.set_cookie_lines.append(line)
            name, _, rest = line.partition("=")
            value = rest.split(";")[0]
            if "Max-Age=0" in line or value == "":
                self.cookies.pop(name, None)
            else:
                self.cookies[name] = value
        return answer

    def get(self, path):
        return self.request("GET", path)

    def form_token(self, page):
        found = re.search(r'name="token" value="([0-9a-f]+)"', page.text)
        return found.group(1) if found else ""

    def sign_in(self, user, password):
        page = self.get("/login")
        return self.request("POST", "/login", {"user": user, "password": password, "token": self.form_token(page)})
