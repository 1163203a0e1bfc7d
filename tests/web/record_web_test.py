#!/usr/bin/env python3
"""hexor-record-web against a real PostgreSQL: who sees what, sign-in and
sessions, the security headers, escaping, the certificate's PDF, HTTPS.

    record_web_test.py HEXOR_RECORD_WEB TRIPCTL PG_SERVER_SCRIPT
"""
import os
import re
import ssl
import subprocess
import sys
import tempfile
import time
import unittest

from record_web_fixture import Client, RecordServer, Web

PROGRAM, TRIPCTL, PG_SCRIPT = sys.argv[1:4]
VERIFY_SQL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "systemd",
                          "hexor-record-web-verify.sql")
HOSTILE = ["<img src=x onerror=alert(1)>", "\"><script>alert(2)</script>", "' onmouseover='alert(3)",
           "VAN &amp; <b>bold</b>", "VAN/7 ?#%20+"]
SECURITY_HEADERS = {"Content-Security-Policy": "default-src 'self'", "X-Content-Type-Options": "nosniff",
                    "Referrer-Policy": "same-origin"}


SERVER = None
ENTRIES = {}


def setUpModule():
    global SERVER
    SERVER = RecordServer(PG_SCRIPT, TRIPCTL)
    SERVER.add_owner("owner_a", "alpha-pass", "Fleet A")
    SERVER.add_owner("owner_b", "bravo-pass", "Fleet B")
    SERVER.add_pc("bay1", "bay-pass")
    ENTRIES["a_old"] = SERVER.add_entry("VAN-A1", "Fleet A", outcome="failed")
    ENTRIES["a_new"] = SERVER.add_entry("VAN-A1", "Fleet A")
    ENTRIES["a_other"] = SERVER.add_entry("VAN-A2", "Fleet A", host="bay2")
    ENTRIES["b_entry"] = SERVER.add_entry("VAN-B1", "Fleet B")
    ENTRIES["hostile"] = [SERVER.add_entry(name, "Fleet A") for name in HOSTILE]


def tearDownModule():
    SERVER.stop()


class RecordWebTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = SERVER
        for name, value in ENTRIES.items():
            setattr(cls, name, value)
        cls.web = Web(PROGRAM, SERVER.url)

    @classmethod
    def tearDownClass(cls):
        cls.web.stop()

    def signed_in(self, user, password):
        client = Client(self.web)
        answer = client.sign_in(user, password)
        self.assertEqual(answer.status, 303, answer.text)
        self.assertEqual(answer.header("Location"), "/")
        return client

    def test_owners_see_only_their_fleet(self):
        cases = [("owner_a", "alpha-pass", ["VAN-A1", "VAN-A2"], ["VAN-B1"], self.a_new, self.b_entry),
                 ("owner_b", "bravo-pass", ["VAN-B1"], ["VAN-A1", "VAN-A2"], self.b_entry, self.a_new)]
        for user, password, own, others, own_entry, other_entry in cases:
            with self.subTest(user=user):
                client = self.signed_in(user, password)
                home = client.get("/")
                self.assertEqual(home.status, 200)
                for van in own:
                    self.assertIn(">%s</a>" % van, home.text)
                for van in others:
                    self.assertNotIn(van, home.text)
                self.assertEqual(client.get("/entry/" + own_entry).status, 200)
                for path in ["/entry/" + other_entry, "/entry/%s/certificate.pdf" % other_entry,
                             "/vehicle/" + others[0], "/entry/not-a-uuid"]:
                    self.assertEqual(client.get(path).status, 404, path)

    def test_pc_sees_all_vans(self):
        home = self.signed_in("bay1", "bay-pass").get("/")
        for van in ["VAN-A1", "VAN-A2", "VAN-B1"]:
            self.assertIn(">%s</a>" % van, home.text)

    def test_vans_list_shows_the_newest_entry(self):
        home = self.signed_in("owner_a", "alpha-pass").get("/")
        self.assertIn("/entry/" + self.a_new, home.text)
        self.assertNotIn("/entry/" + self.a_old, home.text)
        self.assertIn("<td>Fleet A</td>", home.text)
        self.assertIn("<td>bay2</td>", home.text)
        search = self.signed_in("owner_a", "alpha-pass").get("/?q=a2")
        self.assertIn("VAN-A2", search.text)
        self.assertNotIn(">VAN-A1<", search.text)

    def test_vehicle_page_lists_entries_newest_first(self):
        page = self.signed_in("owner_a", "alpha-pass").get("/vehicle/VAN-A1")
        self.assertEqual(page.status, 200)
        self.assertLess(page.text.index(self.a_new), page.text.index(self.a_old))
        self.assertIn("failed", page.text)

    def test_every_vehicle_link_leads_to_its_vehicle(self):
        client = self.signed_in("owner_a", "alpha-pass")
        home = client.get("/")
        links = re.findall(r'<a href="(/vehicle/[^"]*)">([^<]*)</a>', home.text)
        self.assertEqual(len(links), 2 + len(HOSTILE))
        for link, shown in links:
            with self.subTest(link=link):
                page = client.get(link.replace("&amp;", "&"))
                self.assertEqual(page.status, 200)
                self.assertIn("<h1>%s</h1>" % shown, page.text)

    def test_entry_page_marks_changed_registers(self):
        page = self.signed_in("owner_a", "alpha-pass").get("/entry/" + self.a_new)
        self.assertRegex(page.text, r'<tr class="changed"><td>E07</td>')
        self.assertEqual(page.text.count('<tr class="changed">'), 1)
        self.assertIn("Calibration value", page.text)

    def test_certificate_pdf_names_its_van(self):
        client = self.signed_in("owner_a", "alpha-pass")
        pdf = client.get("/entry/%s/certificate.pdf" % self.a_new)
        self.assertEqual(pdf.status, 200)
        self.assertEqual(pdf.header("Content-Type"), "application/pdf")
        text = subprocess.run(["pdftotext", "-", "-"], input=pdf.body, capture_output=True, timeout=60).stdout
        self.assertIn(b"VAN-A1", text)
        german = Client(self.web, language="de-DE,de;q=0.9,en;q=0.5")
        german.cookies = dict(client.cookies)
        text = subprocess.run(["pdftotext", "-", "-"], input=german.get("/entry/%s/certificate.pdf" % self.a_new).body,
                              capture_output=True, timeout=60).stdout.decode()
        self.assertIn("Konfigurationsnachweis", text)

    def test_without_session_every_page_sends_to_login(self):
        client = Client(self.web)
        for path in ["/", "/?q=VAN", "/vehicle/VAN-A1", "/entry/" + self.a_new,
                     "/entry/%s/certificate.pdf" % self.a_new, "/no/such/page"]:
            with self.subTest(path=path):
                answer = client.get(path)
                self.assertEqual(answer.status, 303)
                self.assertEqual(answer.header("Location"), "/login")
                self.assertNotIn("VAN", answer.text)
        for method in ["DELETE", "PUT", "POST"]:
            answer = client.request(method, "/entry/" + self.a_new)
            self.assertEqual((answer.status, answer.header("Location")), (303, "/login"), method)
        self.assertEqual(client.get("/login").status, 200)
        self.assertEqual(client.get("/style.css").status, 200)
        forged = Client(self.web)
        forged.cookies = {"hexor_session": "0" * 64}
        self.assertEqual(forged.get("/").status, 303)

    def test_wrong_password_and_password_less_roles_are_refused(self):
        # hexor is let in by trust, without a password: the form signs in
        # no one the server did not ask for a password.
        for user, password in [("owner_a", "wrong"), ("nobody_here", "x"), ("hexor", "anything"),
                               ("owner_a", ""), ("", "alpha-pass")]:
            with self.subTest(user=user, password=password):
                web = Web(PROGRAM, SERVER.url)  # a web of its own: failures slow later sign-ins
                try:
                    client = Client(web)
                    answer = client.sign_in(user, password)
                    self.assertEqual(answer.status, 401)
                    self.assertIn("Wrong user or password", answer.text)
                    self.assertNotIn("hexor_session", client.cookies)
                    self.assertEqual(client.get("/").status, 303)
                finally:
                    web.stop()

    def test_an_empty_password_never_falls_back_to_a_password_file(self):
        # The web's own password file (its verifying role's) holds a line
        # that would match any role: a form without a password must not use it.
        passfile = os.path.join(SERVER.dir, "any.pgpass")
        with open(passfile, "w", encoding="utf-8") as f:
            f.write("*:*:*:*:alpha-pass\n")
        os.chmod(passfile, 0o600)
        web = Web(PROGRAM, SERVER.url, env={"PGPASSFILE": passfile})
        try:
            client = Client(web)
            self.assertEqual(client.sign_in("owner_a", "").status, 401)
            self.assertNotIn("hexor_session", client.cookies)
            self.assertEqual(client.sign_in("owner_a", "alpha-pass").status, 303)
        finally:
            web.stop()

    def test_session_cookie_and_sign_out(self):
        client = self.signed_in("owner_a", "alpha-pass")
        session = [line for line in client.set_cookie_lines if line.startswith("hexor_session=")][0]
        self.assertRegex(session, r"^hexor_session=[0-9a-f]{64}; Path=/; HttpOnly; SameSite=Strict$")
        home = client.get("/")
        # Without the form's token sign-out is refused, and the session stays.
        self.assertEqual(client.request("POST", "/logout", {}).status, 403)
        self.assertEqual(client.request("POST", "/logout", {"token": "1" * 64}).status, 403)
        self.assertEqual(client.get("/").status, 200)
        # Sign-out is POST only.
        self.assertNotEqual(client.get("/logout").status, 303)
        self.assertEqual(client.get("/").status, 200)
        kept = dict(client.cookies)
        answer = client.request("POST", "/logout", {"token": client.form_token(home)})
        self.assertEqual((answer.status, answer.header("Location")), (303, "/login"))
        replay = Client(self.web)
        replay.cookies = kept
        self.assertEqual(replay.get("/").status, 303)

    def test_sign_in_needs_the_form_token(self):
        client = Client(self.web)
        client.get("/login")
        for form in [{"user": "owner_a", "password": "alpha-pass"},
                     {"user": "owner_a", "password": "alpha-pass", "token": "0" * 64}]:
            answer = client.request("POST", "/login", form)
            self.assertEqual(answer.status, 403)
            self.assertNotIn("hexor_session", client.cookies)
        no_cookie = Client(self.web)
        token = no_cookie.form_token(no_cookie.get("/login"))
        no_cookie.cookies = {}
        self.assertEqual(no_cookie.request("POST", "/login", {"user": "owner_a", "password": "alpha-pass",
                                                              "token": token}).status, 403)

    def test_security_headers_on_every_response(self):
        client = self.signed_in("owner_a", "alpha-pass")
        anonymous = Client(self.web)
        requests = [(anonymous, "GET", "/login"), (anonymous, "GET", "/style.css"), (anonymous, "GET", "/"),
                    (anonymous, "GET", "/verify/nothing"), (anonymous, "POST", "/login"),
                    (anonymous, "POST", "/logout"), (anonymous, "PUT", "/"), (client, "GET", "/"),
                    (client, "GET", "/entry/" + self.b_entry), (client, "GET", "/entry/%s/certificate.pdf" % self.a_new),
                    (client, "GET", "/vehicle/VAN-A1"), (client, "DELETE", "/entry/" + self.a_new),
                    (client, "GET", "/" + "x" * 20000)]
        for who, method, path in requests:
            with self.subTest(method=method, path=path[:40]):
                answer = who.request(method, path, {} if method == "POST" else None)
                for name, value in SECURITY_HEADERS.items():
                    self.assertEqual(answer.header(name), value)

    def test_hostile_vehicle_names_are_shown_as_text(self):
        client = self.signed_in("owner_a", "alpha-pass")
        pages = [client.get("/").text] + [client.get("/entry/" + e).text for e in self.hostile]
        for page in pages:
            self.assertNotIn("<img", page)
            self.assertNotIn("<script", page)
            self.assertNotIn("<b>", page)
            self.assertNotIn("' onmouseover", page)
        self.assertIn("&lt;img src=x onerror=alert(1)&gt;", pages[0])
        self.assertIn("VAN &amp;amp; &lt;b&gt;bold&lt;/b&gt;", pages[0])
        self.assertIn("&#39; onmouseover=&#39;alert(3)", pages[0])

    def test_pages_in_the_browsers_language(self):
        for header, lang, sign_in in [("de-AT,de;q=0.9", "de", "Anmelden"), ("fr;q=0.8, es", "es", "Iniciar"),
                                      ("fr-CH", "fr", "Se connecter"), ("it, en;q=0.3", "en", "Sign in"), ("", "en", "Sign in")]:
            with self.subTest(header=header):
                page = Client(self.web, language=header or None).get("/login")
                self.assertIn('<html lang="%s">' % lang, page.text)
                self.assertIn(sign_in, page.text)

    def test_requests_are_bounded(self):
        client = Client(self.web)
        token = client.form_token(client.get("/login"))
        answer = client.request("POST", "/login", {"user": "owner_a", "password": "x" * 40000, "token": token})
        self.assertEqual(answer.status, 413)
        self.assertNotIn("hexor_session", client.cookies)
        # Any body beyond 16 KiB, whatever it claims to be.
        for size, status in [(15000, 403), (17000, 413)]:
            answer = client.request("POST", "/logout", headers={"Content-Type": "application/octet-stream"},
                                    body=b"x" * size)
            self.assertEqual(answer.status, status, size)


def client_page_of(web, entry):
    """The entry's page as owner_a sees it."""
    client = Client(web)
    client.sign_in("owner_a", "alpha-pass")
    return client.get("/entry/" + entry).text


class VerifyTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.passfile = SERVER.add_verifier(VERIFY_SQL, "verify-pass")
        cls.entry = SERVER.add_entry("VAN-V1", "Fleet A", host="bay3")
        cls.web = Web(PROGRAM, SERVER.url, "--verify-server", SERVER.url + "&user=hexor_verify",
                      "--config", cls.config(), env={"PGPASSFILE": cls.passfile})

    @classmethod
    def config(cls):
        path = os.path.join(SERVER.dir, "web.conf")
        with open(path, "w", encoding="utf-8") as f:
            f.write("[Workshop]\nName=Test Garage <Ltd>\n")
        return path

    @classmethod
    def tearDownClass(cls):
        cls.web.stop()

    def check_code(self):
        client = Client(self.web)
        self.assertEqual(client.sign_in("owner_a", "alpha-pass").status, 303)
        page = client.get("/entry/" + self.entry)
        found = re.search(r'href="/verify/([0-9a-f-]{53})"', page.text)
        self.assertIsNotNone(found, page.text)
        return found.group(1)

    def test_the_three_answers(self):
        code = self.check_code()
        anonymous = Client(self.web)
        matches = anonymous.get("/verify/" + code)
        self.assertEqual(matches.status, 200)
        self.assertIn("This certificate matches the record", matches.text)
        self.assertIn('<span class="workshop">Test Garage &lt;Ltd&gt;</span>', client_page_of(self.web, self.entry))
        for shown in ["VAN-V1", "Fleet A", "bay3", "Test Garage &lt;Ltd&gt;", "<td>set</td>", "2026-01-01"]:
            self.assertIn(shown, matches.text)
        for hidden in ["apply van.s_u", "E07", "/dev/ttyUSB0", "fitter", "sign-out", "Sign out"]:
            self.assertNotIn(hidden, matches.text)
        self.assertEqual(anonymous.get("/verify/" + code.upper()).status, 200)
        for unknown in ["0" * 8 + code[8:], "nothing", code + "0", ""]:
            with self.subTest(code=unknown):
                answer = anonymous.get("/verify/" + unknown)
                self.assertEqual(answer.status, 404)
                self.assertIn("No such certificate", answer.text)
                self.assertNotIn("VAN-V1", answer.text)
        # The entry gains a revision: the certificate no longer matches.
        SERVER.sql("UPDATE hexor_record SET outcome = 'failed', failed_registers = '7', revision = 2"
                   " WHERE uuid = '%s'" % self.entry)
        received = SERVER.sql("SELECT to_char(received AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"')"
                              " FROM hexor_record WHERE uuid = '%s'" % self.entry)
        changed = anonymous.get("/verify/" + code)
        self.assertEqual(changed.status, 200)
        self.assertIn("This certificate does not match the record", changed.text)
        self.assertIn("The record changed on %s." % received, changed.text)
        self.assertNotIn("VAN-V1", changed.text)
        self.assertIn("This certificate matches the record", anonymous.get("/verify/" + self.check_code()).text)

    def test_a_tripctl_certificate_checks_until_the_entry_changes(self):
        entry = SERVER.add_entry("VAN-T9", "Fleet B", host="bay4")
        passfile = os.path.join(SERVER.dir, "bay1.pgpass")
        with open(passfile, "w", encoding="utf-8") as f:
            f.write("*:*:workshop:bay1:bay-pass\n")
        os.chmod(passfile, 0o600)
        pdf = os.path.join(SERVER.dir, "t9.pdf")
        made = subprocess.run([TRIPCTL, "--record-server", SERVER.url + "&user=bay1", "--record-web",
                               "https://records.example", "certificate", "--server", entry, pdf],
                              capture_output=True, text=True, timeout=120,
                              env=dict(os.environ, PGPASSFILE=passfile, QT_QPA_PLATFORM="offscreen"))
        self.assertEqual(made.returncode, 0, made.stderr)
        text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, timeout=60).stdout
        found = re.search(r"https://records\.example/verify/([0-9a-f-]{53})", text)
        self.assertIsNotNone(found, text)
        anonymous = Client(self.web)
        matches = anonymous.get("/verify/" + found.group(1))
        self.assertIn("This certificate matches the record", matches.text)
        self.assertIn("<td>VAN-T9</td>", matches.text)
        self.assertIn("<td>Fleet B</td>", matches.text)
        SERVER.sql("UPDATE hexor_record SET request = 'apply other.s_u', revision = 2 WHERE uuid = '%s'" % entry)
        self.assertIn("This certificate does not match the record", anonymous.get("/verify/" + found.group(1)).text)

    def test_the_webs_certificate_prints_its_check_address(self):
        web = Web(PROGRAM, SERVER.url, "--public-url", "https://records.example/", "--verify-server",
                  SERVER.url + "&user=hexor_verify", env={"PGPASSFILE": self.passfile})
        try:
            client = Client(web)
            self.assertEqual(client.sign_in("owner_a", "alpha-pass").status, 303)
            # Behind an HTTPS proxy the cookie is for HTTPS only.
            session = [line for line in client.set_cookie_lines if line.startswith("hexor_session=")][0]
            self.assertTrue(session.endswith("; Secure"), session)
            page = client.get("/entry/" + self.entry)
            address = re.search(r'href="(https://records\.example/verify/[0-9a-f-]{53})"', page.text).group(1)
            pdf = client.get("/entry/%s/certificate.pdf" % self.entry).body
            text = subprocess.run(["pdftotext", "-", "-"], input=pdf, capture_output=True, timeout=60).stdout.decode()
            self.assertIn(address, text)
            code = address.rsplit("/", 1)[1]
            self.assertEqual(Client(web).get("/verify/" + code).status, 200)
        finally:
            web.stop()

    def test_the_verifying_role_cannot_list_the_record(self):
        env = {"PGPASSFILE": self.passfile}
        with self.assertRaisesRegex(RuntimeError, "permission denied"):
            SERVER.psql("-c", "SELECT count(*) FROM hexor_record", user="hexor_verify", env=env)
        self.assertEqual(SERVER.psql("-c", "SELECT count(*) FROM hexor_verify_entry('%s')" % self.entry,
                                     user="hexor_verify", env=env), "1")

    def test_a_verifying_role_the_server_refuses_is_an_error_page(self):
        web = Web(PROGRAM, SERVER.url, "--verify-server", SERVER.url + "&user=hexor_verify",
                  env={"PGPASSFILE": os.devnull})
        try:
            answer = Client(web).get("/verify/" + self.check_code())
            self.assertEqual(answer.status, 503)
            self.assertNotIn("VAN-V1", answer.text)
        finally:
            web.stop()

    def test_without_a_verifying_role_nothing_is_checked(self):
        web = Web(PROGRAM, SERVER.url)
        try:
            answer = Client(web).get("/verify/" + self.check_code())
            self.assertIn("Certificates are not checked here", answer.text)
            self.assertNotIn("VAN-V1", answer.text)
        finally:
            web.stop()


class SignInSlowingTest(unittest.TestCase):
    def test_failures_slow_the_next_sign_in(self):
        web = Web(PROGRAM, SERVER.url)
        try:
            client = Client(web)
            for _ in range(3):
                self.assertEqual(client.sign_in("owner_a", "wrong").status, 401)
            refused = client.sign_in("owner_a", "alpha-pass")
            self.assertEqual((refused.status, refused.header("Retry-After")), (429, "1"))
            self.assertNotIn("hexor_session", client.cookies)
            time.sleep(1.2)
            self.assertEqual(client.sign_in("owner_a", "wrong").status, 401)
            refused = client.sign_in("owner_a", "alpha-pass")
            self.assertEqual((refused.status, refused.header("Retry-After")), (429, "2"))
            time.sleep(2.2)
            self.assertEqual(client.sign_in("owner_a", "alpha-pass").status, 303)
            # A success forgets the failures.
            self.assertEqual(Client(web).sign_in("owner_a", "wrong").status, 401)
            self.assertEqual(Client(web).sign_in("owner_a", "alpha-pass").status, 303)
        finally:
            web.stop()


class SessionIdleTest(unittest.TestCase):
    def test_an_idle_session_ends(self):
        web = Web(PROGRAM, SERVER.url, "--session-idle", "2")
        try:
            client = Client(web)
            self.assertEqual(client.sign_in("owner_a", "alpha-pass").status, 303)
            for _ in range(3):  # each use starts the idle time again
                time.sleep(1)
                self.assertEqual(client.get("/").status, 200)
            time.sleep(3)
            answer = client.get("/")
            self.assertEqual((answer.status, answer.header("Location")), (303, "/login"))
            self.assertNotIn("VAN-A1", answer.text)
        finally:
            web.stop()


class VansListTest(unittest.TestCase):
    """The list of vans walks from van to van: across fleets, fleets named
    in another case and fleets the owner does not see, each van once with
    its newest entry, in the order of fleet and vehicle."""

    def test_each_van_once_with_its_newest_entry(self):
        server = RecordServer(PG_SCRIPT, TRIPCTL)
        web = None
        try:
            server.add_owner("owner_c", "charlie-pass", "Fleet C")
            server.sql("INSERT INTO hexor_fleet_member VALUES ('owner_c', 'Fleet E')")
            for vehicle, fleet in [("VAN-1", "Fleet C"), ("VAN-2", "Fleet C"), ("VAN-1", "Fleet C"),
                                   ("VAN-1", "fleet c"), ("VAN-3", "FLEET C"), ("VAN-1", "Fleet D"),
                                   ("VAN-9", "Fleet Ca"), ("VAN-4", "Fleet E"), ("VAN-2", "Fleet E"),
                                   ("VAN-5", ""), ("VAN-2", "fleet c")]:
                server.add_entry(vehicle, fleet)
            # Each van's newest entry among the owner's fleets, by fleet and vehicle.
            expected = server.sql("SELECT DISTINCT ON (fleet, vehicle) uuid FROM hexor_record"
                                  " WHERE hexor_fold(fleet) IN ('fleet c', 'fleet e')"
                                  " ORDER BY fleet, vehicle, time_ms DESC, uuid").split()
            self.assertEqual(len(expected), 7)
            web = Web(PROGRAM, server.url)
            client = Client(web)
            self.assertEqual(client.sign_in("owner_c", "charlie-pass").status, 303)
            shown = re.findall(r'href="/entry/([0-9a-f-]{36})"', client.get("/").text)
            self.assertEqual(list(dict.fromkeys(shown)), expected)
            search = server.sql("SELECT DISTINCT ON (fleet, vehicle) uuid FROM hexor_record"
                                " WHERE hexor_fold(fleet) IN ('fleet c', 'fleet e') AND vehicle = 'VAN-2'"
                                " ORDER BY fleet, vehicle, time_ms DESC, uuid").split()
            self.assertEqual(len(search), 3)
            shown = re.findall(r'href="/entry/([0-9a-f-]{36})"', client.get("/?q=van-2").text)
            self.assertEqual(list(dict.fromkeys(shown)), search)
        finally:
            if web:
                web.stop()
            server.stop()


class ServerTroubleTest(unittest.TestCase):
    def test_a_server_that_cannot_be_reached(self):
        web = Web(PROGRAM, "postgresql:///workshop?host=/nonexistent-folder")
        try:
            answer = Client(web).sign_in("owner_a", "alpha-pass")
            self.assertEqual(answer.status, 503)
            self.assertIn("The record server cannot be reached.", answer.text)
        finally:
            web.stop()

    def test_a_server_lost_while_signed_in_ends_the_session(self):
        server = RecordServer(PG_SCRIPT, TRIPCTL)
        web = None
        try:
            server.add_owner("owner_a", "alpha-pass", "Fleet A")
            server.add_entry("VAN-A1", "Fleet A")
            web = Web(PROGRAM, server.url)
            client = Client(web)
            self.assertEqual(client.sign_in("owner_a", "alpha-pass").status, 303)
            subprocess.run([PG_SCRIPT, "stop", server.dir], check=True, timeout=120)
            lost = client.get("/")
            self.assertEqual(lost.status, 503)
            self.assertNotIn("VAN-A1", lost.text)
            subprocess.run([PG_SCRIPT, "start", server.dir], check=True, timeout=120)
            self.assertEqual(client.get("/").status, 303)  # the session ended with its connection
            self.assertEqual(client.sign_in("owner_a", "alpha-pass").status, 303)
            self.assertIn("VAN-A1", client.get("/").text)
        finally:
            if web:
                web.stop()
            server.stop()

    def test_a_port_in_use(self):
        web = Web(PROGRAM, SERVER.url)
        try:
            taken = subprocess.run([PROGRAM, "--record-server", SERVER.url, "--listen", "127.0.0.1:%d" % web.port],
                                   capture_output=True, text=True, timeout=60)
            self.assertEqual(taken.returncode, 1)
            self.assertIn("cannot listen on 127.0.0.1:%d" % web.port, taken.stderr)
        finally:
            web.stop()

    def test_options_it_cannot_use(self):
        for args, message in [(["--record-server", "postgresql://fitter@db/workshop"], "names no user"),
                              (["--listen", "nowhere"], "--listen wants HOST:PORT")]:
            done = subprocess.run([PROGRAM] + args, capture_output=True, text=True, timeout=60)
            self.assertEqual(done.returncode, 2)
            self.assertIn(message, done.stderr)
        shown = subprocess.run([PROGRAM, "--help"], capture_output=True, text=True, timeout=60)
        self.assertEqual(shown.returncode, 0)
        self.assertIn("--record-server URL", shown.stdout)


class HttpsTest(unittest.TestCase):
    def test_https_with_a_certificate_of_its_own(self):
        folder = tempfile.mkdtemp(prefix="record-web-tls-")
        cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                        "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert],
                       check=True, capture_output=True, timeout=60)
        server = SERVER
        try:
            web = Web(PROGRAM, server.url, "--tls-cert", cert, "--tls-key", key)
            try:
                self.assertEqual(web.scheme, "https")
                context = ssl.create_default_context(cafile=cert)
                client = Client(web, ssl_context=context)
                self.assertEqual(client.sign_in("owner_a", "alpha-pass").status, 303)
                session = [line for line in client.set_cookie_lines if line.startswith("hexor_session=")][0]
                self.assertTrue(session.endswith("; Secure"), session)
                home = client.get("/")
                self.assertIn("VAN-A1", home.text)
                self.assertEqual(home.header("Content-Security-Policy"), "default-src 'self'")
                with self.assertRaises(ssl.SSLError):  # a client that does not trust the certificate
                    Client(web, ssl_context=ssl.create_default_context()).get("/login")
            finally:
                web.stop()
            bad = subprocess.run([PROGRAM, "--record-server", server.url, "--listen", "127.0.0.1:0",
                                  "--tls-cert", key, "--tls-key", key], capture_output=True, text=True, timeout=60)
            self.assertEqual(bad.returncode, 1)
            self.assertIn("cannot use the certificate", bad.stderr)
        finally:
            subprocess.run(["rm", "-rf", folder])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[4:])
