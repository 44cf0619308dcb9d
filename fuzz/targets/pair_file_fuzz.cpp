// The stored pairs of PARIVAL.DTA: every record, the list F6 offers, and
// the F6 dialogue shown through every complete pair once and again.

#include <string>

#include "core/pair_choice.h"
#include "data/pair_file.h"
#include "platform/files.h"
#include "support/fuzz_station.h"

using namespace kiertola;

namespace {

// "M" shows the next pair: more than there are records, then "S".
std::string throughEveryPair() {
    std::string script;
    for (int i = 0; i < 30; ++i) script += "key m\n";
    return script + "key s\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::putFile("PARIVAL.DTA", fuzzing::bytesOf(data, size));
    const platform::Files files(fuzzing::dataDirectory());
    for (std::size_t n = 0; n <= data::kLastStoredPair + 1; ++n) {
        const auto pair = data::readPairRecord(files, n);
        if (pair.isError()) break;
        FUZZ_EXPECT(pair->firstName.size() <= 13 && pair->secondName.size() <= 13);
        if (pair->complete()) FUZZ_EXPECT(core::pairLine(*pair).size() <= 80);
    }
    if (const auto list = data::readPairList(files); !list.isError())
        FUZZ_EXPECT(list->size() == data::kLastStoredPair + 1);
    static const std::string script = throughEveryPair();
    fuzzing::FuzzStation station(script);
    station.run([](Tracker& t) { core::choosePair(t); });
    return 0;
}
