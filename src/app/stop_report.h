#pragma once
// What the operator reads on standard error when the program has stopped on a
// screen with a message: the message as the screen shows it, and for a
// missing data file one line naming the kiertola-data command that makes it.

#include <string>

namespace kiertola::platform {
class Files;
class Video;
}

namespace kiertola::app {

// The screen's text, line by line without the blanks around it; empty lines left out.
std::string messageText(const platform::Video& video);

// "kiertola: make ASETUS.DTA with: kiertola-data build asetus.toml -o ASETUS.DTA ..."
std::string missingFileHint(const std::string& fileName);

// For a data file too short for its records, two lines: its size and the
// size its records need, and the command that makes it.
//   kiertola: RADAT.SAT is 1000 bytes long, but needs 3822 (49 records of 78 bytes)
//   kiertola: make RADAT.SAT with: kiertola-data tle ELEMENTS.tle -o RADAT.SAT
std::string damagedFileReport(const platform::Files& files, const std::string& fileName);

}  // namespace kiertola::app
