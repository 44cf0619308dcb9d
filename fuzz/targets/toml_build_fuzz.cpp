// kiertola-data's text sources: a source is built into its file or refused
// with a SourceError naming the place (nothing else may escape), and a file
// built dumps to a text that builds the same bytes again.

#include <string>

#include "data/record_layouts.h"
#include "kiertola-data/cat_file.h"
#include "kiertola-data/record_dump.h"
#include "kiertola-data/source_build.h"
#include "kiertola-data/source_error.h"
#include "support/fuzz_station.h"

using namespace kiertola;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    datatool::BuiltFile built;
    try {
        built = datatool::buildFromSource(fuzzing::textOf(data, size), "fuzz.toml");
    } catch (const datatool::SourceError&) {
        return 0;
    }
    const data::RecordLayout* layout = data::layoutForFile(built.fileName);
    const std::string dump = layout ? datatool::dumpRecordFile(*layout, built.bytes)
                                    : datatool::dumpCatFile(built.fileName, built.bytes);
    const datatool::BuiltFile again = datatool::buildFromSource(dump, "dump.toml");
    FUZZ_EXPECT(again.fileName == built.fileName);
    FUZZ_EXPECT(again.bytes == built.bytes);
    return 0;
}
