/*
 * Feeds the scripted keys to the table browser, on a station made afresh for each call.
 */
#include "support/table_viewing.h"

#include "support/fuzz_station.h"
#include "tables/table_viewer.h"

namespace kiertola::fuzzing {

std::optional<int> viewTables() {
    FuzzStation station(kTableViewerKeys);
    return station.run([](Tracker& t) { tables::browseTables(t); });
}

}  // namespace kiertola::fuzzing
