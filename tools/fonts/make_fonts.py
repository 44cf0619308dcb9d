#!/usr/bin/env python3
"""Generate the CP437 bitmap font tables used by the platform layer.

Writes font_8x16.inc and font_8x8.inc: the bodies of C++ initializer lists
of 256 glyphs (one per CP437 byte value), each glyph a braced list of row
bytes from the top, bit 7 = leftmost pixel.

Sources (Linux console fonts in PSF format, from Debian packages):

  8x16  Terminus Font (SIL OFL 1.1), package console-setup-linux:
          Uni2-Terminus16.psf.gz       primary
          FullGreek-Terminus16.psf.gz  fallback (same Terminus glyphs, but
                                       a larger character set: it has the
                                       double-line box drawing, the card
                                       suits and the half blocks that the
                                       Uni2 set lacks or approximates)
        Look-alike characters are used for the two glyphs that Terminus
        does not have at all: U+25BA is drawn with U+25B6 and U+25C4 with
        U+25C0 (the same black triangles).

  8x8   Spleen 5x8 (BSD-2-Clause), package fonts-spleen:
          spleen-5x8.psfu.gz           primary, 4-pixel-wide glyphs centred
                                       in the 8-pixel cell
        Fallbacks, tried in this order:
          - box drawing and block elements (U+2500..U+259F) always come from
            the 8x16 Terminus glyph, so that the whole family lines up:
            glyphs that repeat every 8 rows (shades, full/half blocks,
            vertical lines) keep their top 8 rows; the others keep the three
            rows of the line centre (single and double lines) and sample the
            constant parts above and below, so double lines stay double;
          - accented letters missing from Spleen are composed from the Spleen
            base letter and a small accent mark (Unicode decomposition);
          - inverted punctuation is the Spleen glyph rotated by 180 degrees;
          - anything else is the 8x16 Terminus glyph reduced 2:1 vertically
            (each output row is the OR of two source rows; the row pairing
            that merges the fewest pixels is chosen).

A glyph counts as present in a font only if the font's Unicode table maps
the character to it, it is not blank (unless the character is a space), and
it is not shared with another CP437 character that the font lists first for
that glyph (console fonts often map e.g. double box lines to single ones).

Bytes 0x00, 0x20 and 0xFF are always blank.

Run by hand when the sources change, then commit the output:

    python3 tools/fonts/make_fonts.py --out src/platform/fonts

The CP437 codes that used a fallback are printed to stderr.
"""

import argparse
import gzip
import os
import struct
import sys
import unicodedata

CONSOLEFONTS = "/usr/share/consolefonts"

# CP437: bytes 0x00..0xFF as Unicode. 0x01..0x1F and 0x7F are the PC glyphs,
# 0x00 is blank, 0xFF is the no-break space.
CP437 = (
    "\u0000\u263a\u263b\u2665\u2666\u2663\u2660\u2022"
    "\u25d8\u25cb\u25d9\u2642\u2640\u266a\u266b\u263c"
    "\u25ba\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8"
    "\u2191\u2193\u2192\u2190\u221f\u2194\u25b2\u25bc"
    + "".join(chr(c) for c in range(0x20, 0x7F))
    + "\u2302"
    "\u00c7\u00fc\u00e9\u00e2\u00e4\u00e0\u00e5\u00e7"
    "\u00ea\u00eb\u00e8\u00ef\u00ee\u00ec\u00c4\u00c5"
    "\u00c9\u00e6\u00c6\u00f4\u00f6\u00f2\u00fb\u00f9"
    "\u00ff\u00d6\u00dc\u00a2\u00a3\u00a5\u20a7\u0192"
    "\u00e1\u00ed\u00f3\u00fa\u00f1\u00d1\u00aa\u00ba"
    "\u00bf\u2310\u00ac\u00bd\u00bc\u00a1\u00ab\u00bb"
    "\u2591\u2592\u2593\u2502\u2524\u2561\u2562\u2556"
    "\u2555\u2563\u2551\u2557\u255d\u255c\u255b\u2510"
    "\u2514\u2534\u252c\u251c\u2500\u253c\u255e\u255f"
    "\u255a\u2554\u2569\u2566\u2560\u2550\u256c\u2567"
    "\u2568\u2564\u2565\u2559\u2558\u2552\u2553\u256b"
    "\u256a\u2518\u250c\u2588\u2584\u258c\u2590\u2580"
    "\u03b1\u00df\u0393\u03c0\u03a3\u03c3\u00b5\u03c4"
    "\u03a6\u0398\u03a9\u03b4\u221e\u03c6\u03b5\u2229"
    "\u2261\u00b1\u2265\u2264\u2320\u2321\u00f7\u2248"
    "\u00b0\u2219\u00b7\u221a\u207f\u00b2\u25a0\u00a0"
)
assert len(CP437) == 256

BLANK_CODES = (0x00, 0x20, 0xFF)
SPACES = {"\u0000", " ", "\u00a0"}

# Characters Terminus lacks, drawn with a look-alike that it has.
LOOKALIKES_8X16 = {
    "\u25ba": "\u25b6",  # black right-pointing pointer -> triangle
    "\u25c4": "\u25c0",  # black left-pointing pointer -> triangle
}

# Accent marks for composing letters in the 8x8 font, in the 4-pixel-wide
# coordinates of the Spleen glyphs. "above" marks sit on top of the letter
# with one blank row between; "below" marks take the descender row.
ACCENTS_ABOVE = {
    "\u0300": ["##.."],          # grave
    "\u0301": ["..##"],          # acute
    "\u0302": [".##.", "#..#"],  # circumflex
    "\u0303": [".#.#", "#.#."],  # tilde
    "\u0308": ["#..#"],          # diaeresis
    "\u030a": [".##.", ".##."],  # ring above
}
ACCENTS_BELOW = {
    "\u0327": ["..#."],          # cedilla
}
ROTATED_8X8 = {"\u00bf": "?", "\u00a1": "!"}

BASELINE_8X8 = 6  # last row of a letter without descender (Spleen 5x8)


class PsfFont:
    """A PSF (version 1 or 2) console font with its Unicode table."""

    def __init__(self, path):
        self.path = path
        self.name = os.path.basename(path)
        opener = gzip.open if path.endswith(".gz") else open
        with opener(path, "rb") as f:
            data = f.read()
        if data[:2] == b"\x36\x04":
            self._parse_v1(data)
        elif data[:4] == b"\x72\xb5\x4a\x86":
            self._parse_v2(data)
        else:
            raise ValueError(f"{path}: not a PSF font")
        if not self.entries:
            raise ValueError(f"{path}: font has no Unicode table")
        # Character -> glyph index (first glyph that lists the character).
        self.index = {}
        for i, chars in enumerate(self.entries):
            for c in chars:
                self.index.setdefault(c, i)

    def _parse_v1(self, data):
        mode, charsize = data[2], data[3]
        count = 512 if mode & 0x01 else 256
        self.width, self.height = 8, charsize
        self._read_glyphs(data, 4, count, charsize)
        self.entries = []
        if mode & 0x06:
            pos = 4 + count * charsize
            for _ in range(count):
                chars, in_sequence = [], False
                while True:
                    (u,) = struct.unpack_from("<H", data, pos)
                    pos += 2
                    if u == 0xFFFF:
                        break
                    if u == 0xFFFE:
                        in_sequence = True  # combining sequences follow
                    elif not in_sequence:
                        chars.append(chr(u))
                self.entries.append(chars)

    def _parse_v2(self, data):
        (_, header_size, flags, count, glyph_bytes, height,
         width) = struct.unpack_from("<7I", data, 4)
        self.width, self.height = width, height
        self._read_glyphs(data, header_size, count, glyph_bytes)
        self.entries = []
        if flags & 0x01:
            pos = header_size + count * glyph_bytes
            for _ in range(count):
                end = data.index(b"\xff", pos)
                singles = data[pos:end].split(b"\xfe")[0]
                self.entries.append(list(singles.decode("utf-8")))
                pos = end + 1

    def _read_glyphs(self, data, offset, count, glyph_bytes):
        row_bytes = (self.width + 7) // 8
        if glyph_bytes != row_bytes * self.height:
            raise ValueError(f"{self.path}: unexpected glyph size")
        if self.width > 8:
            raise ValueError(f"{self.path}: glyphs wider than 8 pixels")
        self.glyphs = []
        for i in range(count):
            start = offset + i * glyph_bytes
            self.glyphs.append(list(data[start:start + glyph_bytes]))

    def glyph(self, char):
        """Rows of the glyph that genuinely shows char, or None."""
        i = self.index.get(char)
        if i is None:
            return None
        rows = self.glyphs[i]
        if not any(rows) and char not in SPACES:
            return None  # placeholder: a blank glyph for a visible character
        first = self.entries[i][0]
        if first != char and first in CP437_SET and first not in SPACES:
            return None  # approximated by another CP437 character's glyph
        return rows


CP437_SET = set(CP437)


def code_label(code):
    char = CP437[code]
    text = f"0x{code:02X} U+{ord(char):04X}"
    names = {0x00: "(blank)", 0x20: "(space)", 0xFF: "(no-break space)",
             0x5C: "\\ (backslash)"}
    return f"{text} {names.get(code, char)}"


# --------------------------------------------------------------------------
# 8x16

def build_8x16(fonts):
    table, used = [], {}
    for code, char in enumerate(CP437):
        if code in BLANK_CODES:
            table.append([0] * 16)
            continue
        rows, source = None, None
        for n, font in enumerate(fonts):
            rows = font.glyph(char)
            if rows is not None:
                source = None if n == 0 else font.name
                break
        if rows is None and char in LOOKALIKES_8X16:
            alt = LOOKALIKES_8X16[char]
            for font in fonts:
                rows = font.glyph(alt)
                if rows is not None:
                    source = f"{font.name}, drawn as U+{ord(alt):04X}"
                    break
        if rows is None:
            raise SystemExit(f"no 8x16 glyph for {code_label(code)}")
        if source:
            used.setdefault(source, []).append(code)
        table.append(list(rows))
    return table, used


# --------------------------------------------------------------------------
# 8x8

def bits(row, width=8):
    return [(row >> (width - 1 - x)) & 1 for x in range(width)]


def pattern(text):
    value = 0
    for ch in text:
        value = (value << 1) | (ch == "#")
    return value


def spleen_ink(font, char):
    """Spleen glyph as rows of font.width bits, or None."""
    rows = font.glyph(char)
    if rows is None:
        return None
    return [(r >> (8 - font.width)) & ((1 << font.width) - 1) for r in rows]


def ink_to_cell(ink_rows, ink_width):
    """Place Spleen rows in the 8-pixel cell. Spleen letters are drawn in
    the first ink_width - 1 columns (the last one is normally the gap, used
    only by a few wide glyphs); that body is centred in the cell."""
    shift = (8 - (ink_width - 1)) // 2
    return [(r << (8 - ink_width - shift)) & 0xFF for r in ink_rows]


def squeeze(rows, count):
    """Reduce a list of rows to count rows. Cheapest first: merging (OR) two
    equal neighbours, dropping a blank row at either end, then merging the
    neighbours that differ in the fewest pixels (nearest the middle)."""
    rows = list(rows)
    while len(rows) > count:
        mid = (len(rows) - 2) / 2
        options = []
        for i in range(len(rows) - 1):
            cost = bin(rows[i] ^ rows[i + 1]).count("1")
            options.append((cost, abs(i - mid), i, "merge"))
        if not rows[0]:
            options.append((0.5, 0, 0, "drop"))
        if not rows[-1]:
            options.append((0.5, 0, len(rows) - 1, "drop"))
        _, _, i, action = min(options)
        if action == "drop":
            del rows[i]
        else:
            rows[i:i + 2] = [rows[i] | rows[i + 1]]
    return rows


def compose_8x8(font, char, ink_width):
    decomposition = unicodedata.decomposition(char).split()
    if len(decomposition) != 2 or decomposition[0].startswith("<"):
        return None
    base, mark = (chr(int(x, 16)) for x in decomposition)
    body = spleen_ink(font, base)
    if body is None:
        return None
    body = list(body)
    if base in "ij":  # dotless: drop the dot and the gap below it
        top = next(y for y, r in enumerate(body) if r)
        gap = next(y for y in range(top, len(body)) if not body[y])
        for y in range(gap):
            body[y] = 0
    accent_rows = [pattern(p) << (ink_width - 4) for p in
                   ACCENTS_ABOVE.get(mark, ACCENTS_BELOW.get(mark, []))]
    if not accent_rows:
        return None
    out = [0] * 8
    if mark in ACCENTS_BELOW:
        if any(body[BASELINE_8X8 + 1:]):
            return None
        out[:BASELINE_8X8 + 1] = body[:BASELINE_8X8 + 1]
        for k, r in enumerate(accent_rows):
            out[BASELINE_8X8 + 1 + k] = r
        return ink_to_cell(out, ink_width)
    top = next(y for y, r in enumerate(body) if r)
    first_free = len(accent_rows) + 1  # accent, then one blank row
    letter = body[top:BASELINE_8X8 + 1]
    room = BASELINE_8X8 + 1 - first_free
    letter = squeeze(letter, room)
    start = BASELINE_8X8 + 1 - len(letter)
    out[start:BASELINE_8X8 + 1] = letter
    out[BASELINE_8X8 + 1:] = body[BASELINE_8X8 + 1:]
    for k, r in enumerate(accent_rows):
        out[k] = r
    return ink_to_cell(out, ink_width)


def rotate_8x8(font, char, ink_width):
    src = ROTATED_8X8.get(char)
    rows = spleen_ink(font, src) if src else None
    if rows is None:
        return None
    body = ink_width - 1  # rotate within the letter body, not the gap
    if any(r & 1 for r in rows):
        return None
    flipped = []
    for r in reversed(rows):
        flipped.append(int("".join(str(b) for b in
                                   reversed(bits(r >> 1, body))), 2) << 1)
    return ink_to_cell(flipped, ink_width)


def line_rows(table16):
    """Rows of a 16-row box glyph kept for 8 rows: the three rows around
    the single horizontal line, and samples of the parts above and below."""
    single = table16[CP437.index("\u2500")]
    centre = [y for y, r in enumerate(single) if r]
    if len(centre) != 1 or not 3 <= centre[0] <= 11:
        raise SystemExit("8x16 U+2500 is not a single line; adjust the script")
    c = centre[0]
    above = [0, c - 2]  # rows 0..c-2 are constant in box glyphs
    below = [c + 2, (c + 2 + 15) // 2, 15]
    return above + [c - 1, c, c + 1] + below


def text_band(rows):
    """First and last inked row of a capital letter glyph."""
    inked = [y for y, r in enumerate(rows) if r]
    return inked[0], inked[-1]


def reduce_2to1(rows, band16, band8):
    """16 rows -> 8, keeping the glyph on the 8x8 font's lines: the rows of
    the 8x16 capital band go to the 8x8 capital band, those above and below
    to the rows above and below it; each part is squeezed by merging (OR)
    the most similar neighbouring rows first, so that repeated rows go
    before distinct strokes."""
    (t16, b16), (t8, b8) = band16, band8
    parts = [(rows[:t16], t8), (rows[t16:b16 + 1], b8 - t8 + 1),
             (rows[b16 + 1:], 7 - b8)]
    out = []
    for part, count in parts:
        part = squeeze(part, count) if count else []
        if count and not part:
            part = [0]
        out.extend(part + [0] * (count - len(part)))
    assert len(out) == 8
    return out


def build_8x8(font, table16):
    ink_width = font.width
    sample = line_rows(table16)
    band16 = text_band(table16[ord("A")])
    band8 = text_band(ink_to_cell(spleen_ink(font, "A"), ink_width))
    table, used = [], {}

    def note(kind, code):
        used.setdefault(kind, []).append(code)

    for code, char in enumerate(CP437):
        if code in BLANK_CODES:
            table.append([0] * 8)
            continue
        rows16 = table16[code]
        if "\u2500" <= char <= "\u259f":
            if rows16[:8] == rows16[8:]:
                table.append(list(rows16[:8]))
                note("8x16 Terminus glyph, top half (repeating pattern)", code)
            else:
                for y in range(16):
                    if y not in sample and not (
                            (y < sample[2] and rows16[y] == rows16[0]) or
                            (y > sample[4] and rows16[y] == rows16[15])):
                        raise SystemExit(
                            f"8x16 {code_label(code)} has detail outside "
                            "the line rows; adjust the script")
                table.append([rows16[y] for y in sample])
                note("8x16 Terminus glyph, line rows kept", code)
            continue
        ink = spleen_ink(font, char)
        if ink is not None:
            table.append(ink_to_cell(ink, ink_width))
            continue
        rows = compose_8x8(font, char, ink_width)
        if rows is not None:
            table.append(rows)
            note("Spleen base letter with accent mark", code)
            continue
        rows = rotate_8x8(font, char, ink_width)
        if rows is not None:
            table.append(rows)
            note("Spleen glyph rotated 180 degrees", code)
            continue
        table.append(reduce_2to1(rows16, band16, band8))
        note("8x16 Terminus glyph reduced 2:1 vertically", code)
    return table, used


# --------------------------------------------------------------------------
# Output

LICENCE_8X16 = """\
// Glyphs: Terminus Font, Copyright (c) 2010 Dimitar Toshkov Zhekov,
// licensed under the SIL Open Font License 1.1 (see LICENSE.Terminus).
// This table is a converted subset; it is not itself named "Terminus Font"."""

LICENCE_8X8 = """\
// Glyphs: Spleen, Copyright (c) 2018-2020 Frederic Cambus, BSD-2-Clause
// (see LICENSE.Spleen). The fallbacks below that start with "8x16 Terminus"
// are derived from Terminus Font, Copyright (c) 2010 Dimitar Toshkov
// Zhekov, SIL Open Font License 1.1 (see LICENSE.Terminus)."""


def package_of(path):
    name = os.path.basename(path)
    if "Terminus" in name:
        return " (Debian package console-setup-linux)"
    if name.startswith("spleen-"):
        return " (Debian package fonts-spleen)"
    return ""


def write_table(path, table, height, sources, licence, used):
    lines = [
        f"// CP437 8x{height} bitmap font: 256 glyphs, {height} rows each, "
        "top row first,",
        "// bit 7 = leftmost pixel. Generated file, do not edit; regenerate "
        "with",
        "//     python3 tools/fonts/make_fonts.py --out src/platform/fonts",
        "// Source fonts:",
        *[f"//     {path}{package_of(path)}" for path in sources],
        licence,
    ]
    if used:
        lines.append("// Fallbacks (CP437 codes):")
        for kind, codes in used.items():
            lines.append(f"//   {kind}:")
            text = " ".join(f"{c:02X}" for c in codes)
            while text:
                lines.append("//     " + text[:60].rstrip())
                text = text[60:].lstrip()
    for code, rows in enumerate(table):
        assert len(rows) == height and all(0 <= r <= 0xFF for r in rows)
        body = ", ".join(f"0x{r:02X}" for r in rows)
        lines.append(f"{{{body}}},  // {code_label(code)}")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def report(title, used):
    print(f"{title}:", file=sys.stderr)
    if not used:
        print("  no fallbacks", file=sys.stderr)
    for kind, codes in used.items():
        print(f"  {kind} ({len(codes)}):", file=sys.stderr)
        for code in codes:
            print(f"    {code_label(code)}", file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", required=True,
                        help="directory for font_8x16.inc and font_8x8.inc")
    parser.add_argument("--font16", nargs="+", metavar="PSF", default=[
        os.path.join(CONSOLEFONTS, "Uni2-Terminus16.psf.gz"),
        os.path.join(CONSOLEFONTS, "FullGreek-Terminus16.psf.gz")],
        help="8x16 fonts, primary first, then fallbacks")
    parser.add_argument("--font8", metavar="PSF", default=os.path.join(
        CONSOLEFONTS, "spleen-5x8.psfu.gz"), help="Spleen 5x8 font")
    args = parser.parse_args()

    fonts16 = [PsfFont(p) for p in args.font16]
    for font in fonts16:
        if (font.width, font.height) != (8, 16):
            raise SystemExit(f"{font.path}: not an 8x16 font")
    font8 = PsfFont(args.font8)
    if font8.height != 8 or font8.width > 8:
        raise SystemExit(f"{font8.path}: not an 8-row font")

    table16, used16 = build_8x16(fonts16)
    table8, used8 = build_8x8(font8, table16)

    os.makedirs(args.out, exist_ok=True)
    write_table(os.path.join(args.out, "font_8x16.inc"), table16, 16,
                [f.path for f in fonts16], LICENCE_8X16, used16)
    write_table(os.path.join(args.out, "font_8x8.inc"), table8, 8,
                [font8.path] + [f.path for f in fonts16], LICENCE_8X8, used8)
    report("8x16 (primary " + fonts16[0].name + ")", used16)
    report("8x8 (primary " + font8.name + ")", used8)


if __name__ == "__main__":
    main()
