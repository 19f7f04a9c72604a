#!/usr/bin/python3
"""Puts an iCalendar file into a calendar of a Radicale of its own, as a CalDAV client uploads
a calendar, then reads the calendar back: prints the server's status for the upload, then the
calendar as the server keeps it. The server listens on loopback only, on a port it picks, keeps
its collections in a temporary folder, and is stopped before this script ends, whatever fails.
Usage: caldav_upload.py FILE.ics"""
import base64
import http.client
import re
import signal
import subprocess
import sys
import tempfile
import threading

# The upload is bounded: a server that never answers fails the test instead of stalling it.
signal.signal(signal.SIGALRM, lambda *_: sys.exit("the server did not answer in time"))
signal.alarm(50)  # before the test gives up on this script (60 s) and leaves the server running
calendar = open(sys.argv[1], "rb").read()
with tempfile.TemporaryDirectory() as storage:
    server = subprocess.Popen(
        [sys.executable, "-m", "radicale", "-C", "/dev/null", "--server-hosts", "127.0.0.1:0",
         "--storage-filesystem-folder", storage, "--auth-type", "none", "--logging-level", "info"],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        port = None
        for line in server.stderr:
            listening = re.search(r"Listening on '\[127\.0\.0\.1\]:(\d+)'", line)
            if listening:
                port = int(listening.group(1))
                break
        if port is None:
            sys.exit("the server did not start")
        # Its log, read on so that a full pipe never stops the server.
        threading.Thread(target=server.stderr.read, daemon=True).start()
        # Any user and password will do with no authentication; the calendar is that user's.
        user = {"Authorization": "Basic " + base64.b64encode(b"user:password").decode()}
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
        connection.request("PUT", "/user/records/", body=calendar,
                           headers=dict(user, **{"Content-Type": "text/calendar; charset=utf-8"}))
        upload = connection.getresponse()
        print(upload.status, upload.read().decode(errors="replace").strip())
        connection.request("GET", "/user/records/", headers=user)
        sys.stdout.write(connection.getresponse().read().decode())
    finally:
        server.terminate()
        server.wait(10)
