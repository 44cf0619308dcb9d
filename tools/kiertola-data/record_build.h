#pragma once
// A record file from its TOML text (the form record_dump writes, or one
// written by hand): `file` names the file, `records` the record count (the
// last record shown when left out), each [[record]] gives fields by their
// station names; fields left out are zero bytes, `index` places a record
// (after the previous one when left out), `raw` gives a field's bytes as they
// are and `trailingBytes` a partial record at the end. Anything else is
// refused with the source line and the field named.

#include <string_view>

#include <toml++/toml.h>

#include "data/record_layouts.h"
#include "kiertola-data/built_file.h"

namespace kiertola::datatool {

// Throws SourceError.
BuiltFile buildRecordFile(const toml::table& document, const data::RecordLayout& layout, std::string_view sourcePath);

// The most bytes a built file may have: far above any real data file, low
// enough that a mistyped `records` cannot fill the disk.
inline constexpr std::size_t kLargestBuiltFile = 64u << 20;

}  // namespace kiertola::datatool
