/*
 * Parses a text source, finds in its `file` key which data file it describes, and passes the
 * document to the CAT file builder or the record builder. Settings are put into the parsed
 * document before the record build, so they go through the same checks as values in the source.
 */
#include "kiertola-data/source_build.h"

#include <string>

#include <toml++/toml.h>

#include "data/record_layouts.h"
#include "kiertola-data/cat_file.h"
#include "kiertola-data/record_build.h"
#include "kiertola-data/source_error.h"

namespace kiertola::datatool {

namespace {

// Turns the parser's exception into a source error with its line.
toml::table parsed(std::string_view text, std::string_view sourcePath) {
    try {
        return toml::parse(text, sourcePath);
    } catch (const toml::parse_error& error) {
        throw sourceError(sourcePath, error.source().begin.line, error.description());
    }
}

std::string knownFileNames() {
    std::string names;
    for (const data::RecordLayout* layout : data::allLayouts())
        names += (names.empty() ? "" : ", ") + std::string(layout->fileName);
    return names + " or a CAT file <satellite>com.dta";
}

void applySetting(toml::table& document, const FieldSetting& setting, std::string_view sourcePath) {
    const std::string origin = "--set " + setting.field + "=" + setting.value;
    toml::array* records = document.get("record") ? document.get("record")->as_array() : nullptr;
    toml::table* first = records && !records->empty() ? records->get(0)->as_table() : nullptr;
    if (!first) throw sourceError(sourcePath, 0, origin + ": the source has no record to set it in");
    // Parsed with the --set text as its source name, so a later error in this value points to the
    // setting and not to a line of the file.
    toml::table value = parsed("value = " + setting.value, origin);
    // A value containing a line break could bring further keys with it, so exactly one is
    // accepted.
    if (value.size() != 1 || !value.get("value"))
        throw sourceError(origin, 0, "expected one TOML value after the \"=\"");
    // Replaces the field in the first record or adds it if absent; the name is checked later, by
    // the build.
    value.get("value")->visit([&](auto&& node) { first->insert_or_assign(setting.field, std::move(node)); });
}

}  // namespace

BuiltFile buildFromSource(std::string_view text, std::string_view sourcePath,
                          const std::vector<FieldSetting>& settings) {
    toml::table document = parsed(text, sourcePath);
    const toml::node* file = document.get("file");
    if (!file || !file->is_string())
        throw sourceError(sourcePath, file ? file->source().begin.line : 0,
                          "file: a text naming the data file is needed: " + knownFileNames());
    const std::string fileName(file->as_string()->get());
    if (radio::isCatFileName(fileName)) {
        if (!settings.empty()) throw sourceError(sourcePath, 0, "--set applies to record files, not to CAT files");
        return buildCatFile(document, sourcePath);
    }
    const data::RecordLayout* layout = data::layoutForFile(fileName);
    if (!layout)
        throw sourceError(sourcePath, file->source().begin.line,
                          "file: \"" + fileName + "\" is none of the station's data files: " + knownFileNames());
    // Applied in the order given, so the later of two settings for one field wins.
    for (const FieldSetting& setting : settings) applySetting(document, setting, sourcePath);
    return buildRecordFile(document, *layout, sourcePath);
}

}  // namespace kiertola::datatool
