#!/usr/bin/env python3
"""The program's stop screen as a person meets it in the window and in the terminal.

Started in a directory without data files, the program stops on the screen
that names ASETUS.DTA. The window keeps that screen until a key (xdotool
presses it on a virtual display), standard error has its text and the line
naming the kiertola-data command, and nothing of the sound library. The
terminal frontend leaves the screen on the terminal (tmux), once, with the
command's line after it. Exits 77 (skipped) where neither Xvfb nor tmux can run.
Usage: stop_screen_check.py PATH_TO_kiertola PATH_TO_with-virtual-display.sh
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from terminal_checks import check, failures, wait_for  # noqa: E402

MESSAGE = "Tiedosto ASETUS.DTA puuttuu."
HINT = "kiertola: make ASETUS.DTA with: kiertola-data build asetus.toml -o ASETUS.DTA"
def check_standard_error(errors, where):
    lines = errors.splitlines()
    check(MESSAGE in lines, where + ": standard error has the message", errors)
    check(bool(lines) and lines[-1] == HINT, where + ": the last line names the kiertola-data command", errors)
    check(not any(line.startswith("ALSA lib") for line in lines), where + ": nothing of the sound library", errors)
    check(sum(line.startswith("kiertola: no sound") for line in lines) <= 1, where + ": one line about the sound",
          errors)


# ---------------------------------------------------------------- the window (on the virtual display)

def window_inside(program):
    with tempfile.TemporaryDirectory() as empty:
        errors_path = os.path.join(empty, "errors")
        with open(errors_path, "w") as errors:
            run = subprocess.Popen([program, "--frontend", "sdl"], cwd=empty, stdout=subprocess.DEVNULL,
                                   stderr=errors)
        time.sleep(1.5)
        check(run.poll() is None, "the window keeps the stop screen (it closed after %r)" % run.poll())
        if run.poll() is None:
            window = subprocess.run(["xdotool", "search", "--sync", "--name", "^Kiertola$"], capture_output=True,
                                    text=True, timeout=10).stdout.split()
            if window:
                subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], timeout=10)
            subprocess.run(["xdotool", "key", "space"], timeout=10)
            try:
                code = run.wait(timeout=5)
            except subprocess.TimeoutExpired:
                run.kill()
                code = run.wait()
                check(False, "a key closes the window kept on the stop screen")
            check(code == 0, "after the key the program ends with code 0 (got %r)" % code)
        check_standard_error(open(errors_path).read(), "window")
    return 1 if failures else 0


def window(program, display_script):
    if shutil.which("xdotool") is None:
        print("SKIPPED: the window: xdotool is not installed (tools/install-deps.sh test installs it)")
        return
    environment = dict(os.environ)
    environment.pop("SDL_AUDIODRIVER", None)  # the machine's own sound devices, or none
    result = subprocess.run(["sh", display_script, sys.executable, os.path.abspath(__file__), "--window-inside",
                             program], env=environment, capture_output=True, text=True)
    if result.returncode == 77:
        print("SKIPPED: the window: no virtual display")
        return
    sys.stdout.write(result.stdout)
    check(result.returncode == 0, "the window's checks", result.stderr)


# ---------------------------------------------------------------- the terminal (in tmux)

def terminal(program):
    if shutil.which("tmux") is None:
        print("SKIPPED: the terminal: tmux is not installed")
        return
    for errors_to_terminal in (False, True):
        with tempfile.TemporaryDirectory() as work:
            socket = os.path.join(work, "tmux.socket")
            tmux = ["tmux", "-S", socket, "-f", "/dev/null"]
            redirect = "2>&1" if errors_to_terminal else "2>%s/errors" % work
            command = "sh -c 'cd %s && %s --frontend tty %s; echo $? > %s/rc; sleep 30'" % (
                work, program, redirect, work)
            try:
                subprocess.run(tmux + ["new-session", "-d", "-x", "80", "-y", "30", command], check=True)
            except (subprocess.CalledProcessError, OSError):
                print("SKIPPED: the terminal: tmux cannot start a session here")
                return
            try:
                rc = wait_for(lambda: os.path.exists(os.path.join(work, "rc")) and
                              open(os.path.join(work, "rc")).read().strip())
                check(rc == "0", "the terminal: the program ends with code 0 (got %r)" % rc)
                screen = subprocess.run(tmux + ["capture-pane", "-p"], capture_output=True, text=True).stdout
                lines = screen.split("\n")
                check(len(lines) > 7 and lines[7] == MESSAGE,
                      "the terminal: the final screen stays, the message on row 8", screen)
                if errors_to_terminal:
                    check(screen.count(MESSAGE) == 1, "the terminal: the message once, not again on stderr", screen)
                    check(HINT in screen, "the terminal: the command's line after the screen", screen)
                else:
                    check_standard_error(open(os.path.join(work, "errors")).read(), "terminal")
            finally:
                subprocess.run(tmux + ["kill-server"], capture_output=True)


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "--window-inside":
        return window_inside(sys.argv[2])
    program = os.path.abspath(sys.argv[1])
    if shutil.which("tmux") is None and shutil.which("Xvfb") is None:
        print("SKIPPED: neither Xvfb nor tmux is installed")
        return 77
    window(program, sys.argv[2])
    terminal(program)
    if failures:
        return 1
    print("stop screens: every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
