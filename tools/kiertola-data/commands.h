#pragma once
// The commands of kiertola-data, run in-process: each reads its input,
// writes its output file whole or not at all, reports on `out` what it made
// and on `err` what went wrong or needs the operator's eye. The result is the
// exit code: 0 done, 1 bad input or a failure, 2 a bad command line.

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "kiertola-data/command_line.h"

namespace kiertola::datatool {

// The element sets of `text` into the element file (`tle`); `invocation.input`
// names the text in messages.
int importTle(std::string_view text, const Invocation& invocation, std::ostream& out, std::ostream& err);

int runCommand(const Invocation& invocation, std::ostream& out, std::ostream& err);

// The whole program: the arguments after the program name.
int runKiertolaData(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

}  // namespace kiertola::datatool
