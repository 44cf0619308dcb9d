#!/usr/bin/env python3
"""Runs the terminal frontend inside tmux and reads its screen back.

Checks text at its position and in its colours, keys sent as a terminal sends
them, the half-block picture of the graphics screen and its larger layout
after a resize, and that Ctrl+C and SIGTERM end the program with the terminal
put back as it was. Exits 77 (skipped) where tmux cannot run.
Usage: tty_terminal_check.py PATH_TO_tty_terminal_check
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from terminal_checks import Tmux, check, failures, line, wait_for  # noqa: E402

def sgr_before(coloured_line, text):
    """The SGR parameters in force where text starts on a line of capture-pane -e."""
    position = coloured_line.find(text)
    if position < 0:
        return None
    state = {}
    for match in re.finditer(r"\x1b\[([0-9;]*)m", coloured_line[:position]):
        for parameter in (match.group(1) or "0").split(";"):
            number = int(parameter or 0)
            if number == 0:
                state = {}
            elif 30 <= number <= 37 or 90 <= number <= 97:
                state["fg"] = number
            elif 40 <= number <= 47 or 100 <= number <= 107:
                state["bg"] = number
            elif number == 5:
                state["blink"] = True
    return state


def plain_column(coloured_line, text):
    """The 1-based column of text on a line once its escape sequences are taken out."""
    plain = re.sub(r"\x1b\[[0-9;]*m", "", coloured_line)
    return plain.find(text) + 1


def terminal_restored(work, tmux):
    settings = wait_for(lambda: open(os.path.join(work, "stty")).read()
                        if os.path.exists(os.path.join(work, "stty")) else "")
    check(re.search(r"(^|\s)icanon(\s|$)", settings) is not None, "line editing is back after the end")
    check(re.search(r"(^|\s)echo(\s|$)", settings) is not None, "echo is back after the end")
    check(tmux.pane("#{alternate_on}") == "0", "the main screen is back after the end")
    check(tmux.pane("#{cursor_flag}") == "1", "the cursor is visible after the end")


def exit_code(work):
    path = os.path.join(work, "rc")
    text = wait_for(lambda: open(path).read().strip() if os.path.exists(path) else "")
    return text


def session_command(program, work):
    # Ctrl+C reaches the whole foreground group: the shell around the program
    # traps it so that it lives on to write down the exit code and the
    # terminal settings after the program has put them back.
    return ("sh -c 'trap : INT; {program} {work}/pid; echo $? > {work}/rc.new; mv {work}/rc.new {work}/rc; "
            "stty -a > {work}/stty.new; mv {work}/stty.new {work}/stty; sleep 30'").format(program=program, work=work)


def text_mode_keys_and_ctrl_c(program, work):
    tmux = Tmux(work)
    tmux.start(session_command(program, work))
    try:
        screen = wait_for(lambda: "Kiertola" in tmux.screen() and tmux.screen())
        check("Kiertola" in line(screen, 5), "text mode: 'Kiertola' on row 5", screen)
        check(line(screen, 5).find("Kiertola") == 9, "text mode: 'Kiertola' at column 10", screen)
        check(line(screen, 7).startswith("Näppäimet:"), "text mode: Finnish letters on row 7", screen)
        coloured = line(tmux.screen(colours=True), 5)
        state = sgr_before(coloured, "Kiertola")
        check(state is not None and state.get("fg") == 93 and state.get("bg") == 44,
              "text mode: colour 14 on 1 is bright yellow (93) on blue (44): %r" % (state,), coloured)

        for key in ["F1", "F5", "F10", "Up", "PageDown", "PageUp"]:
            tmux.keys(key)
        tmux.keys("äö", literal=True)
        tmux.keys("Escape")
        time.sleep(0.2)  # a pause tells Esc alone from a sequence
        tmux.keys("x", literal=True)
        tmux.keys("Enter")
        expected = "F1 F5 F10 Up PgDn PgUp ä ö Esc x Enter"
        screen = wait_for(lambda: expected in tmux.screen() and tmux.screen())
        check(line(screen, 8).strip() == expected, "keys as the program reads them: " + expected, screen)

        tmux.keys("C-c")
        check(exit_code(work) == "0", "Ctrl+C ends the program with code 0 (got %r)" % exit_code(work))
        terminal_restored(work, tmux)
    finally:
        tmux.stop()


def graphics_resize_and_sigterm(program, work):
    tmux = Tmux(work)
    tmux.start(session_command(program, work), 80, 30)
    try:
        wait_for(lambda: "Kiertola" in tmux.screen())
        tmux.keys("g", literal=True)
        screen = wait_for(lambda: "KARTTA" in tmux.screen() and tmux.screen())
        check(line(screen, 3).find("KARTTA") == 4, "graphics: 'KARTTA' at column 5, row 3", screen)
        coloured = tmux.screen(colours=True)
        sea = sgr_before(line(coloured, 20), " ")
        check(sea is not None and sea.get("bg") == 44, "graphics: the left half is blue (44): %r" % (sea,))
        row20 = line(coloured, 20)
        land_at = row20.rfind("\x1b[")
        land = sgr_before(row20[land_at:] + " ", " ")
        check(land is not None and land.get("bg") == 42, "graphics: the right half is green (42): %r" % (land,))

        tmux.run("resize-window", "-x", "160", "-y", "60")
        screen = wait_for(lambda: line(tmux.screen(), 5).find("KARTTA") == 8 and tmux.screen())
        check(bool(screen) and line(screen, 5).find("KARTTA") == 8,
              "graphics at 160 x 60: 'KARTTA' at column 9, row 5", tmux.screen())

        pid = int(open(os.path.join(work, "pid")).read())
        os.kill(pid, signal.SIGTERM)
        check(exit_code(work) == "143", "SIGTERM ends the program with code 143 (got %r)" % exit_code(work))
        terminal_restored(work, tmux)
    finally:
        tmux.stop()


def main():
    if shutil.which("tmux") is None:
        print("SKIPPED: tmux is not installed (tools/install-deps.sh test installs it)")
        return 77
    program = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        probe = Tmux(work)
        try:
            probe.start("sleep 5")
        except (subprocess.CalledProcessError, OSError):
            print("SKIPPED: tmux cannot start a session here")
            return 77
        probe.stop()
    for scenario in (text_mode_keys_and_ctrl_c, graphics_resize_and_sigterm):
        with tempfile.TemporaryDirectory() as work:
            scenario(program, work)
    if failures:
        return 1
    print("tty terminal: every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
