#pragma once
// Any data file from its text source: the source's `file` key says which
// file it is (one of the record files, or a satellite's CAT file).

#include <string>
#include <string_view>
#include <vector>

#include "kiertola-data/built_file.h"

namespace kiertola::datatool {

// A value to put into the first record in place of the source's own, as
// FIELD=VALUE with VALUE written as in TOML (2, 1.5, true, "SO-50"); how the
// demo sets the clock offset of the machine it runs on.
struct FieldSetting {
    std::string field;
    std::string value;
};

// Throws SourceError naming the source, line and field of bad input.
BuiltFile buildFromSource(std::string_view text, std::string_view sourcePath,
                          const std::vector<FieldSetting>& settings = {});

}  // namespace kiertola::datatool
