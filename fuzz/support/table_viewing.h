#pragma once
// The pass-table viewer of F9 as an operator pages through it: the first
// table chosen, a page and a line on and back, past both ends, Esc, the
// list again, another key to end the reading, and back to tracking.

#include <optional>
#include <string_view>

namespace kiertola::fuzzing {

inline constexpr std::string_view kTableViewerKeys =
    "type 1\nkey PgDn\nkey PgDn\nkey PgDn\nkey Down\nkey Up\nkey Up\nkey PgUp\nkey PgUp\nkey PgUp\nkey PgUp\n"
    "key Up\nkey Down\nkey Esc\nkey k\ntype 1\nkey PgDn\nkey x\nkey x\nkey e\n";

// Runs the viewer on the data directory: nothing when it returned to
// tracking, else the exit code it ended the program with.
std::optional<int> viewTables();

}  // namespace kiertola::fuzzing
