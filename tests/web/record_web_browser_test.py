#!/usr/bin/env python3
"""hexor-record-web in a real browser: Debian's Chromium, headless, signs in
as a fleet owner through the sign-in form and reads the list of vans, and
opens a page without signing in (--dump-dom). With a file name as its
last argument it also saves a screenshot of / there (docs/record-web.png).
Skipped (exit 77) where Chromium is not installed or cannot start.

    record_web_browser_test.py HEXOR_RECORD_WEB TRIPCTL PG_SERVER_SCRIPT [SCREENSHOT]
"""
import base64
import json
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

from record_web_fixture import Client, RecordServer, Web

PROGRAM, TRIPCTL, PG_SCRIPT = sys.argv[1:4]
SCREENSHOT = sys.argv[4] if len(sys.argv) > 4 else ""
VERIFY_SQL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "systemd",
                          "hexor-record-web-verify.sql")
DEADLINE_SECONDS = 60
SKIP = 77


def chromium_program():
    named = os.environ.get("HEXOR_CHROMIUM", "")
    return named if named else shutil.which("chromium") or shutil.which("chromium-browser")


def chromium_command(profile, *arguments):
    command = [chromium_program(), "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--user-data-dir=" + profile, "--lang=en-US"]
    if os.geteuid() == 0:
        command.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
    return command + list(arguments)


class Browser:
    """Chromium driven through its DevTools socket."""

    def __init__(self):
        import websocket  # python3-websocket
        self.profile = tempfile.mkdtemp(prefix="record-web-chromium-")
        self.process = subprocess.Popen(chromium_command(self.profile, "--remote-debugging-port=0",
                                                         "--window-size=1100,640", "about:blank"),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        endpoint = self.endpoint()
        port = re.search(r"ws://127\.0\.0\.1:(\d+)/", endpoint).group(1)
        with urllib.request.urlopen("http://127.0.0.1:%s/json/list" % port, timeout=DEADLINE_SECONDS) as answer:
            pages = [t for t in json.load(answer) if t["type"] == "page"]
        self.socket = websocket.create_connection(pages[0]["webSocketDebuggerUrl"], timeout=DEADLINE_SECONDS,
                                                  suppress_origin=True)
        self.next_id = 0
        self.call("Page.enable")

    def endpoint(self):
        deadline = time.monotonic() + DEADLINE_SECONDS
        seen = ""
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.process.stderr], [], [], 1)
            if ready:
                line = self.process.stderr.readline()
                if not line:
                    break
                seen += line
                found = re.search(r"DevTools listening on (ws://\S+)", line)
                if found:
                    return found.group(1)
        self.close()
        raise RuntimeError("Chromium did not start: " + seen[-2000:])

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})

    def wait_for_load(self):
        while True:
            message = json.loads(self.socket.recv())
            if message.get("method") == "Page.loadEventFired":
                return

    def open(self, url):
        self.call("Page.navigate", url=url)
        self.wait_for_load()

    def evaluate(self, expression):
        return self.call("Runtime.evaluate", expression=expression, returnByValue=True)["result"].get("value")

    def close(self):
        try:
            self.socket.close()
        except AttributeError:
            pass
        self.process.terminate()
        try:
            self.process.wait(timeout=DEADLINE_SECONDS)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self.process.stderr.close()
        shutil.rmtree(self.profile, ignore_errors=True)


class BrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = RecordServer(PG_SCRIPT, TRIPCTL)
        cls.server.add_owner("owner_a", "alpha-pass", "Fleet A")
        cls.server.add_owner("owner_b", "bravo-pass", "Fleet B")
        for van, outcome, host in [("VAN-A1", "set", "bay1"), ("VAN-A2", "failed", "bay2"),
                                   ("Sprinter 7", "set", "bay1"), ("<img src=x onerror=alert(1)>", "set", "bay2")]:
            cls.server.add_entry(van, "Fleet A", outcome=outcome, host=host)
        cls.server.add_entry("VAN-B1", "Fleet B")
        cls.checked = cls.server.add_entry("VAN-C3", "Fleet B", host="bay3")
        passfile = cls.server.add_verifier(VERIFY_SQL, "verify-pass")
        cls.web = Web(PROGRAM, cls.server.url, "--verify-server", cls.server.url + "&user=hexor_verify",
                      env={"PGPASSFILE": passfile})

    @classmethod
    def tearDownClass(cls):
        try:
            cls.web.stop()
        finally:
            cls.server.stop()

    def test_signs_in_through_the_form_and_reads_the_vans(self):
        browser = Browser()
        try:
            browser.open(self.web.address + "/")
            self.assertEqual(browser.evaluate("location.pathname"), "/login")
            browser.evaluate("document.querySelector('input[name=user]').value = 'owner_a';"
                             "document.querySelector('input[name=password]').value = 'alpha-pass';"
                             "document.querySelector('form.login button').click()")
            browser.wait_for_load()
            self.assertEqual(browser.evaluate("location.pathname"), "/", browser.evaluate("document.body.innerText"))
            cells = browser.evaluate("[...document.querySelectorAll('table.vans tbody td:first-child')]"
                                     ".map(td => td.textContent)")
            self.assertEqual(sorted(cells), sorted(["VAN-A1", "VAN-A2", "Sprinter 7", "<img src=x onerror=alert(1)>"]))
            self.assertEqual(browser.evaluate("document.querySelectorAll('main img').length"), 0)
            # The stylesheet was allowed by the page's policy and applied.
            self.assertEqual(browser.evaluate("getComputedStyle(document.querySelector('header')).display"), "flex")
            if SCREENSHOT:
                browser.call("Emulation.setDeviceMetricsOverride", width=1100, height=420, deviceScaleFactor=1,
                             mobile=False)
                shot = browser.call("Page.captureScreenshot", format="png")
                with open(SCREENSHOT, "wb") as f:
                    f.write(base64.b64decode(shot["data"]))
        finally:
            browser.close()

    def test_a_page_without_sign_in_shows_only_the_form(self):
        profile = tempfile.mkdtemp(prefix="record-web-chromium-")
        try:
            done = subprocess.run(chromium_command(profile, "--dump-dom", self.web.address + "/vehicle/VAN-A1"),
                                  capture_output=True, text=True, timeout=DEADLINE_SECONDS)
            self.assertIn('<form class="login"', done.stdout)
            self.assertNotIn("VAN-A1", done.stdout)
        finally:
            shutil.rmtree(profile, ignore_errors=True)


    def test_a_verify_address_names_the_van_without_sign_in(self):
        client = Client(self.web)
        client.sign_in("owner_b", "bravo-pass")
        code = re.search(r'href="/verify/([0-9a-f-]{53})"', client.get("/entry/" + self.checked).text).group(1)
        profile = tempfile.mkdtemp(prefix="record-web-chromium-")
        try:
            done = subprocess.run(chromium_command(profile, "--dump-dom", self.web.address + "/verify/" + code),
                                  capture_output=True, text=True, timeout=DEADLINE_SECONDS)
            self.assertIn("<h1>This certificate matches the record</h1>", done.stdout)
            self.assertIn("<td>VAN-C3</td>", done.stdout)
        finally:
            shutil.rmtree(profile, ignore_errors=True)


def chromium_starts():
    if not chromium_program():
        return "no chromium on PATH (or HEXOR_CHROMIUM)"
    try:
        import websocket  # noqa: F401
    except ImportError:
        return "no python3-websocket"
    profile = tempfile.mkdtemp(prefix="record-web-chromium-")
    try:
        done = subprocess.run(chromium_command(profile, "--dump-dom", "about:blank"), capture_output=True, text=True,
                              timeout=DEADLINE_SECONDS)
        return "" if "<html" in done.stdout else "chromium cannot start: " + done.stderr[-500:]
    except (OSError, subprocess.TimeoutExpired) as e:
        return "chromium cannot start: %s" % e
    finally:
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    why = chromium_starts()
    if why:
        print("SKIPPED: " + why)
        sys.exit(SKIP)
    unittest.main(argv=[sys.argv[0], "-v"])
