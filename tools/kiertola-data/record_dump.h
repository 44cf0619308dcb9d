#pragma once
// A record file as readable TOML: a header naming the file, one table per
// record with every field under the station's own name and its unit in a
// comment. Records that are all zero bytes are left out (`records` keeps the
// count, `index` numbers each record shown). Whatever the values cannot say
// goes into the record's `raw` table and a partial record at the end into
// `trailingBytes`, so that building the text gives back the same bytes, for a
// damaged file too.

#include <cstdint>
#include <span>
#include <string>

#include "data/record_layouts.h"

namespace kiertola::datatool {

std::string dumpRecordFile(const data::RecordLayout& layout, std::span<const std::uint8_t> bytes);

}  // namespace kiertola::datatool
