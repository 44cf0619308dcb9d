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
//     ]
//
// A line is a text (UTF-8, stored as CP437) or, for command bytes that are no
// text, its bytes as hexadecimal pairs. Lines end with CR LF, as DOS wrote them.
// The lines and their kinds are read as the station reads them (radio/cat_file.h).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <toml++/toml.h>

#include "kiertola-data/built_file.h"
#include "radio/cat_file.h"

namespace kiertola::datatool {

// Throws SourceError.
BuiltFile buildCatFile(const toml::table& document, std::string_view sourcePath);

// The text source of a CAT file. Lines may end with CR LF, LF or CR; the file
// ends at the end-of-file byte 26 if it has one. Written back, every line ends
// with CR LF.
std::string dumpCatFile(std::string_view fileName, std::span<const std::uint8_t> bytes);

}  // namespace kiertola::datatool
