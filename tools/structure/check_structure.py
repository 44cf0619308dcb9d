#!/usr/bin/env python3
"""Checks the direction of dependence between the modules of src/.

    check_structure.py order    includes and Tracker record reads against the order
    check_structure.py owners   writes into another module's Tracker records
    check_structure.py all      both

The order is the block after "dependency-order" in src/README.md: a module
may use the modules listed before it: include their headers, name their
namespaces and read their records in the Tracker. frontends/ and devices/ use platform/
only; app/ may use everything; every module may include tracker/tracker.h,
which includes the modules' record headers.

A record belongs to the module whose namespace its type is in, as
tracker/tracker.h declares it ("core::CycleState cycle;" is core's). A read
is any "tracker.<record>" in a module's source; a write is a line that
assigns to, increments or calls a mutating member (clear, push_back, assign,
erase, insert, resize, emplace_back, pop_back) of tracker.<record>..., binds
a non-const reference or pointer to it, or returns it from a function whose
result is a non-const reference.

Prints every place found and its count; exits with 1 when there is any.
"""
import pathlib
import re
import sys

top = pathlib.Path(__file__).resolve().parents[2]
src = top / "src"


def dependency_order():
    text = (src / "README.md").read_text()
    block = re.search(r"dependency-order.*?```\n(.*?)```", text, re.S)
    if not block:
        sys.exit("src/README.md has no dependency-order block")
    return block.group(1).split()


def allowed_uses(order):
    allowed = {module: set(order[:index + 1]) | {"tracker"} for index, module in enumerate(order)}
    allowed["app"] |= {"frontends", "devices"}
    for module in ("frontends", "devices"):
        allowed[module] = {module, "platform"}
    allowed["tracker"] = set(order) | {"tracker"}
    return allowed


def record_owners():
    owners = {}
    for line in (src / "tracker" / "tracker.h").read_text().splitlines():
        m = re.match(r"\s*(\w+)::[\w:]+\s+(\w+);", line)
        if m and m.group(1) != "platform":
            owners[m.group(2)] = m.group(1)
    return owners


def sources():
    for path in sorted(src.rglob("*")):
        if path.suffix in (".cpp", ".h"):
            yield path, path.relative_to(src).parts[0], path.read_text().splitlines()


def code_lines(lines):
    for number, line in enumerate(lines, 1):
        if not line.lstrip().startswith("//"):
            yield number, line


def order_places(allowed, owners):
    include = re.compile(r'^\s*#\s*include\s+"(\w+)/')
    record = re.compile(r"\btracker\.(%s)\b" % "|".join(owners))
    namespace = re.compile(r"(?<![\w:])(?:kiertola::)?(%s)::" % "|".join(sorted(allowed)))
    for path, module, lines in sources():
        uses = allowed.get(module)
        if uses is None:
            yield f"{path.relative_to(top)}: module {module} is not in the dependency order"
            continue
        for number, line in code_lines(lines):
            m = include.match(line)
            if m and m.group(1) not in uses and m.group(1) != module:
                yield f"{path.relative_to(top)}:{number}: {module} includes {m.group(1)}: {line.strip()}"
            if module == "tracker":
                continue
            for n in namespace.finditer(line):
                if n.group(1) not in uses:
                    yield f"{path.relative_to(top)}:{number}: {module} names {n.group(1)}::: {line.strip()}"
            for r in record.finditer(line):
                owner = owners[r.group(1)]
                if owner not in uses:
                    yield f"{path.relative_to(top)}:{number}: {module} reads {owner}'s {r.group(1)}: {line.strip()}"


def owner_places(owners):
    access = r"\btracker\.(%s)\b((?:\.\w+|\[[^\]]*\])*)" % "|".join(owners)
    patterns = [
        re.compile(access + r"\s*(?:[-+*/|&^]?=(?!=)|\+\+|--)"),
        re.compile(r"(?:\+\+|--)\s*" + access),
        re.compile(access + r"\.(?:clear|push_back|assign|erase|insert|resize|emplace_back|pop_back)\s*\("),
    ]
    reference = re.compile(r"(\bconst\s+)?\b[\w:<>]+\s*[&*]\s*\w+\s*=\s*&?\s*" + access + r"\s*[;,)]")
    returned = re.compile(r"^\s*(?!const\b)[\w:<>]+&\s+\w+\([^)]*\)\s*\{\s*return\s+" + access)
    signature = re.compile(r"^\s*(?!const\b)[\w:<>]+&\s+\w+\([^)]*\)\s*\{\s*$")
    return_line = re.compile(r"^\s*return\s+" + access + r"\s*;")
    for path, module, lines in sources():
        for number, line in code_lines(lines):
            found = []
            for pattern in patterns:
                found += [m.group(1) for m in pattern.finditer(line)]
            found += [m.group(2) for m in reference.finditer(line) if not m.group(1)]
            m = returned.search(line) or (
                number > 1 and signature.search(lines[number - 2]) and return_line.search(line))
            if m:
                found.append(m.group(1))
            for name in found:
                if owners[name] != module:
                    yield f"{path.relative_to(top)}:{number}: {module} writes {owners[name]}'s {name}: {line.strip()}"


def main():
    what = sys.argv[1] if len(sys.argv) > 1 else "all"
    owners = record_owners()
    places = []
    if what in ("order", "all"):
        order = dependency_order()
        found = list(order_places(allowed_uses(order), owners))
        places += found
        print(f"{len(found)} uses against the order {' < '.join(order)}")
    if what in ("owners", "all"):
        found = list(owner_places(owners))
        places += found
        print(f"{len(found)} writes into another module's records")
    for place in places:
        print(place)
    return 1 if places else 0


if __name__ == "__main__":
    sys.exit(main())
