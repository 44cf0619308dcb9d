// kiertola-data's dump of a record file (the layout chosen by the input's
// first byte, the file the rest): the dump builds back to the same bytes,
// a damaged file too.

#include "data/record_layouts.h"
#include "kiertola-data/record_dump.h"
#include "kiertola-data/source_build.h"
#include "support/fuzz_station.h"

using namespace kiertola;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto layouts = data::allLayouts();
    const data::RecordLayout& layout = *layouts[data[0] % layouts.size()];
    const std::vector<std::uint8_t> file(data + 1, data + size);
    const std::string dump = datatool::dumpRecordFile(layout, file);
    const datatool::BuiltFile built = datatool::buildFromSource(dump, "dump.toml");
    FUZZ_EXPECT(built.fileName == layout.fileName);
    FUZZ_EXPECT(built.bytes == file);
    return 0;
}
