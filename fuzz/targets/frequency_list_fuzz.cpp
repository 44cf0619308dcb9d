// The frequency list KANAVAT.DTA: its 21 entries, and for each satellite it
// names (and one it does not) the frequency set-up and the Doppler steps of
// a pass with the list's values.

#include <string>
#include <vector>

#include "data/frequency_list.h"
#include "platform/files.h"
#include "support/frequency_setting.h"
#include "support/fuzz_station.h"

using namespace kiertola;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::putFile("KANAVAT.DTA", fuzzing::bytesOf(data, size));
    const auto entries = data::readFrequencyList(platform::Files(fuzzing::dataDirectory()));
    if (entries.isError()) return 0;
    std::vector<std::string> names{"AO-7"};
    for (const data::FrequencyEntry& entry : *entries) {
        FUZZ_EXPECT(entry.name.size() <= 13);
        if (!entry.name.empty()) names.push_back(entry.name);
    }
    for (const std::string& name : names) {
        fuzzing::FuzzStation station;
        const auto ended = station.run([&](Tracker& t) { fuzzing::setUpAndFollow(t, name); });
        FUZZ_EXPECT(!ended);
    }
    return 0;
}
