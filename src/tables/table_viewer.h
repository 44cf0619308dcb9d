#pragma once
// The pass-table viewer of F9: the operator picks one of the .LOC tables of
// the data directory and reads it from today's date on, paging up and down,
// then returns to tracking. Runs on the 80 x 25 text screen; the caller
// leaves and restores the graphics screen.

namespace kiertola {
struct Tracker;
}

namespace kiertola::tables {

void browseTables(Tracker& tracker);

}  // namespace kiertola::tables
