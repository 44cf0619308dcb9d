#pragma once
// A satellite's CAT file, "<name>com.dta": a CP437 text of value lines ("@"
// start frequency, "&" receive correction, "%" down-link, "£" up-link, all
// MHz), "#" comments, the serial set-up line and the command lines sent to
// the transceiver byte for byte. Its text source lists the lines in order:
//
//     file = "SO-50com.dta"
//     lines = [
//       "@436.795",
//       "com1 9600baud 8bit 1stop",
//       { bytes = "FE FE 60 E0 05 00 50 79 36 04 FD" },
//       { text = "# written on Linux", end = "LF" },
//     ]
//
// A line is a text (UTF-8, stored as CP437) or, for command bytes that are no
// text, its bytes as hexadecimal pairs. Lines end with CR LF, as DOS wrote
// them, unless the line's table gives another end.
// The lines and their kinds are read as the station reads them (radio/cat_file.h).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <toml++/toml.h>

#include "kiertola-data/built_file.h"
#include "radio/cat_file.h"

namespace kiertola::datatool {

// Why the station can never open a CAT file of this name (UTF-8): a NUL, a
// "/", "\\" or control character (the station's CAT file names have "_"
// there, data::fileNameFor), a character outside code page 437, no
// satellite's name before the suffix. build refuses such a name and dump
// does not write one.
std::optional<std::string> catFileNameFault(std::string_view name);

// Throws SourceError. A line longer than the station reads, or a name no
// satellite of the station can have (more than 13 characters, or one), is
// built with a warning.
BuiltFile buildCatFile(const toml::table& document, std::string_view sourcePath);

// The text source of a CAT file, which builds back to the same bytes: lines
// that end with CR LF are written as they are, the others with their end
// ("LF", "CR", or "none" for a last line without one), and whatever follows
// the end-of-file byte 26 as trailingBytes.
std::string dumpCatFile(std::string_view fileName, std::span<const std::uint8_t> bytes);

}  // namespace kiertola::datatool
