#!/usr/bin/env python3
"""The manual pages name every option and command the programs' usage texts
name, and man reads them without a warning.

    man_pages_check.py KIERTOLA KIERTOLA_DATA MAN_DIR
"""
import pathlib
import re
import shutil
import subprocess
import sys

kiertola, data_tool, man_dir = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
failures = []


def page_text(name):
    # The roff source with its escapes for "-" taken away, as a reader sees it.
    return (man_dir / name).read_text().replace("\\-", "-").replace("\\c", "")


def usage(*command):
    return subprocess.run(command, capture_output=True, text=True, check=True).stdout


tracker_page = page_text("kiertola.1")
for option in sorted(set(re.findall(r"(?<![\w-])--?[a-z][\w-]*", usage(kiertola, "--help")))):
    if not re.search(re.escape(option) + r"(?![\w-])", tracker_page):
        failures.append(f"kiertola.1 does not name {option}")
for kind in ("sim", "ppdev:", "hamlib:", "tty:"):
    if kind not in tracker_page:
        failures.append(f"kiertola.1 does not name the device {kind}")

tool_usage = usage(data_tool, "--help")
tool_page = page_text("kiertola-data.1")
for command in re.findall(r"^  kiertola-data ([a-z]+|--[a-z]+)", tool_usage, re.M):
    # Each command has a paragraph of its own under COMMANDS: ".TP" then its name.
    if not re.search(r"^\.TP\n\.B[IR]* [\"]?" + re.escape(command) + r"(?![\w-])", tool_page, re.M):
        failures.append(f"kiertola-data.1 does not describe {command}")
for option in sorted(set(re.findall(r"(?<![\w-])--[a-z][\w-]*|(?<![\w-])-o\b", tool_usage))):
    if option not in tool_page:
        failures.append(f"kiertola-data.1 does not name {option}")

if shutil.which("man"):
    for page in ("kiertola.1", "kiertola-data.1"):
        checked = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", str(man_dir / page)],
                                 capture_output=True, text=True, env={"MANWIDTH": "80", "LC_ALL": "C.UTF-8",
                                                                       "PATH": "/usr/bin:/bin"})
        if checked.returncode != 0 or checked.stderr.strip():
            failures.append(f"man warns of {page}: {checked.stderr.strip()}")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
