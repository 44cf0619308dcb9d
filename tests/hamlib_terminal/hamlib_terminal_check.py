#!/usr/bin/env python3
"""The tracker in a terminal with its antennas on Hamlib, while rotctld hangs, dies or trickles.

The demo's data; the unit on Hamlib against rotctld's dummy rotator on
loopback at a free port, started here and stopped after, whatever happens.
While the daemon is stopped (SIGSTOP) the clock on the tracking screen keeps
turning and F5 brings the satellite list at once; the rotator fields say
"Ei ohjausta" and row 16 why; once the daemon goes on, row 16 says it answers
again. The same for a daemon killed and started again at its port; at the end
standard error names what happened. Then a second run through a daemon in
front of rotctld that trickles (a byte every 0.3 s, never a line's end): row
16 tells it, the clock turns, it is seen back, and F10 while it trickles ends
the program within the 3 s the end may wait. Exits 77 (skipped) where tmux,
rotctld or gmt cannot run.
Usage: hamlib_terminal_check.py PATH_TO_kiertola PATH_TO_kiertola-data PATH_TO_build-data.sh
"""

import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from terminal_checks import Tmux, check, failures, line, wait_for  # noqa: E402

def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Daemon:
    """rotctld -m 1 on loopback."""

    def __init__(self, port):
        self.port = port
        self.process = None

    def start(self):
        self.process = subprocess.Popen(["rotctld", "-m", "1", "-T", "127.0.0.1", "-t", str(self.port)],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        def listening():
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=0.2):
                    return True
            except OSError:
                return False
        if not wait_for(listening, 5):
            raise RuntimeError("rotctld does not listen")

    def signal(self, number):
        self.process.send_signal(number)

    def kill(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGCONT)
            self.process.kill()
            self.process.wait()


class Trickler:
    """A daemon on loopback in front of another: passes everything on until
    trickling, then passes nothing and sends every connection one byte every
    0.3 s, never the end of a line."""

    def __init__(self, behind):
        self.behind = behind
        self.trickling = False
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen()
        self.port = self.listener.getsockname()[1]
        self.sockets = []
        self.lock = threading.Lock()
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            try:
                upstream = socket.create_connection(("127.0.0.1", self.behind))
            except OSError:
                client.close()
                continue
            with self.lock:
                self.sockets += [client, upstream]
            threading.Thread(target=self.pump, args=(client, upstream), daemon=True).start()
            threading.Thread(target=self.pump, args=(upstream, client), daemon=True).start()
            threading.Thread(target=self.trickle, args=(client,), daemon=True).start()

    def pump(self, source, target):
        try:
            while True:
                data = source.recv(4096)
                if not data:
                    break
                if not self.trickling:
                    target.sendall(data)
        except OSError:
            pass
        for end in (source, target):
            try:
                end.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def trickle(self, client):
        try:
            while True:
                time.sleep(0.3)
                if self.trickling:
                    client.send(b"1")
        except OSError:
            pass

    def stop(self):
        self.listener.close()
        with self.lock:
            for s in self.sockets:
                s.close()


def to_tracking(tmux):
    check(wait_for(lambda: "Valinta ?" in tmux.screen()), "the station list", tmux.screen())
    tmux.keys("1", "Enter")
    check(wait_for(lambda: "vuorottelu" in tmux.screen()), "the satellite list", tmux.screen())
    tmux.keys("e")
    time.sleep(0.3)
    tmux.keys("1", "Enter")
    check(wait_for(lambda: "KIERTOLA VIRTA" in tmux.screen() and clock(tmux.screen())),
          "the tracking screen", tmux.screen())
    check(wait_for(lambda: "Ei ohjausta" not in line(tmux.screen(), 15)), "the rotator answers", tmux.screen())


def clock_turns(tmux, seconds):
    seen = set()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        seen.add(clock(tmux.screen()))
        time.sleep(0.1)
    return sorted(seen - {None})


def trickling(kiertola, data, work):
    """The second run, its rotator behind a daemon that trickles."""
    daemon = Daemon(free_port())
    tmux = Tmux(work)
    trickler = None
    errors = os.path.join(work, "errors-trickling.txt")
    try:
        daemon.start()
        trickler = Trickler(daemon.port)
        option = "hamlib:rot=2@127.0.0.1:%d" % trickler.port
        tmux.start("%s --frontend tty --dir %s --lpt %s s 2>%s" % (kiertola, data, option, errors), rows=30)
        to_tracking(tmux)
        told = "Hamlib: rotaattori ei vastaa (answer not complete in time), yritetään uudelleen"
        trickler.trickling = True
        check(wait_for(lambda: told in line(tmux.screen(), 16)), "row 16 tells a daemon that trickles",
              tmux.screen())
        check("Ei ohjausta" in line(tmux.screen(), 15), "the rotator fields say so", tmux.screen())
        seen = clock_turns(tmux, 2.5)
        check(len(seen) >= 2, "the clock turns while the daemon trickles: %s" % seen)
        trickler.trickling = False
        check(wait_for(lambda: "Hamlib: rotaattori vastaa taas" in line(tmux.screen(), 16)),
              "row 16 tells it answers again", tmux.screen())
        trickler.trickling = True
        check(wait_for(lambda: told in line(tmux.screen(), 16)), "row 16 tells it trickles again", tmux.screen())
        pressed = time.monotonic()
        tmux.keys("F10")
        check(wait_for(lambda: tmux.pane("#{pane_dead}") == "1", 3.5),
              "F10 ends the program while the daemon trickles", tmux.screen())
        print("F10 ended the program in %.2f s while the daemon trickles" % (time.monotonic() - pressed))
        with open(errors) as text:
            standard_error = text.read()
        check("did not answer at times during the run (last: answer not complete in time)" in standard_error,
              "standard error names it at the end", standard_error)
    finally:
        tmux.stop()
        if trickler:
            trickler.stop()
        daemon.kill()


def clock(screen):
    found = re.search(r"\d\d\.\d\d\.\d\d", line(screen, 12))
    return found.group(0) if found else None


def main():
    kiertola, datatool, build_data = sys.argv[1:4]
    for tool in ("tmux", "rotctld", "gmt"):
        if not shutil.which(tool):
            print("skipped: no " + tool)
            return 77
    work = tempfile.mkdtemp(prefix="kiertola-hamlib-")
    data = os.path.join(work, "data")
    subprocess.run(["sh", build_data, os.path.dirname(datatool), data], check=True, capture_output=True)
    daemon = Daemon(free_port())
    tmux = Tmux(work)
    errors = os.path.join(work, "errors.txt")
    try:
        daemon.start()
        option = "hamlib:rot=2@127.0.0.1:%d" % daemon.port
        tmux.start("%s --frontend tty --dir %s --lpt %s s 2>%s" % (kiertola, data, option, errors), rows=30)
        to_tracking(tmux)

        # A daemon that hangs.
        daemon.signal(signal.SIGSTOP)
        told = "Hamlib: rotaattori ei vastaa (Communication timed out), yritetään uudelleen"
        check(wait_for(lambda: told in line(tmux.screen(), 16)), "row 16 tells a hanging daemon", tmux.screen())
        check("Ei ohjausta" in line(tmux.screen(), 15), "the rotator fields say so", tmux.screen())
        seen = clock_turns(tmux, 3.5)
        check(len(seen) >= 3, "the clock turns while the daemon hangs: %s" % seen)
        # F5 answers at once: the program's own notice, then (2 s later) the list.
        pressed = time.monotonic()
        tmux.keys("F5")
        check(wait_for(lambda: "Ei satelliittien vuorottelua" in line(tmux.screen(), 1), 1),
              "F5 answers at once while the daemon hangs", tmux.screen())
        print("F5 answered in %.2f s while the daemon hangs" % (time.monotonic() - pressed))
        check(wait_for(lambda: "Valitaan satelliitti" in tmux.screen(), 5), "the satellite list", tmux.screen())
        tmux.keys("1", "Enter")
        check(wait_for(lambda: clock(tmux.screen()) and "Valitaan" not in tmux.screen()),
              "tracking again", tmux.screen())
        daemon.signal(signal.SIGCONT)
        check(wait_for(lambda: "Hamlib: rotaattori vastaa taas" in line(tmux.screen(), 16)),
              "row 16 tells it answers again", tmux.screen())
        check(wait_for(lambda: "Ei ohjausta" not in line(tmux.screen(), 15)), "the fields are back", tmux.screen())

        # A daemon that dies, and is started again.
        daemon.kill()
        gone = re.compile(r"Hamlib: rotaattori ei vastaa \((IO error|Connection refused)\), yritetään uudelleen")
        check(wait_for(lambda: gone.match(line(tmux.screen(), 16))), "row 16 tells a daemon that is gone",
              tmux.screen())
        daemon.start()
        check(wait_for(lambda: "Hamlib: rotaattori vastaa taas" in line(tmux.screen(), 16)),
              "row 16 tells it is back", tmux.screen())

        tmux.keys("F10")
        check(wait_for(lambda: tmux.pane("#{pane_dead}") == "1"), "F10 ends the program", tmux.screen())
        with open(errors) as text:
            standard_error = text.read()
        check("did not answer at times during the run" in standard_error, "standard error names it at the end",
              standard_error)
        tmux.stop()
        daemon.kill()
        trickling(kiertola, data, work)
    finally:
        tmux.stop()
        daemon.kill()
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print("%d failed" % len(failures))
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
