"""What the checks that run a program from outside share: the failures found,
waiting for something to show, and a tmux session on its own socket to run a
terminal program in and read its screen back.

Scripts beside it import it after putting this folder on sys.path.
"""

import subprocess
import time

failures = []


def check(ok, what, details=None):
    if not ok:
        failures.append(what)
        print("FAILED: " + what)
        if details:
            print(details)


def wait_for(what, timeout=10.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = what()
        if result:
            return result
        time.sleep(0.05)
    return what()


def line(screen, row):
    lines = screen.split("\n")
    return lines[row - 1] if row - 1 < len(lines) else ""


class Tmux:
    def __init__(self, work):
        self.socket = work + "/tmux.socket"

    def run(self, *arguments, check_result=True):
        return subprocess.run(["tmux", "-S", self.socket, "-f", "/dev/null"] + list(arguments),
                              check=check_result, capture_output=True, text=True).stdout

    def start(self, command, columns=80, rows=25):
        self.run("new-session", "-d", "-x", str(columns), "-y", str(rows), command)
        self.run("set-option", "-g", "remain-on-exit", "on")

    def screen(self, colours=False):
        return self.run("capture-pane", "-p", *(["-e"] if colours else []))

    def keys(self, *keys, literal=False):
        self.run("send-keys", *(["-l"] if literal else []), *keys)

    def pane(self, format_text):
        return self.run("display-message", "-p", format_text).strip()

    def stop(self):
        self.run("kill-server", check_result=False)
