#pragma once
// The next-satellite file: an empty file named after the satellite being
// followed, "ISS.NXT", in the data directory, for other programs that look
// at the directory. It is written each time a tracking phase begins
// (core/next_satellite.h says what could not be done).

#include <string>
#include <string_view>
#include <vector>

namespace kiertola::platform {
class Files;
}

namespace kiertola::data {

// The satellite's name and ".NXT", made by fileNameFor (file_names.h):
// "XY-10/11" gives "XY-10_11.NXT", and no control byte reaches the name.
std::string nextSatelliteFileName(std::string_view satellite);

struct NextSatelliteOutcome {
    std::string fileName;
    std::vector<std::string> leftInPlace;  // older *.NXT entries that could not be deleted
    bool created = false;
};

// Every other entry matching *.NXT that is a regular, writable file or a
// symbolic link is deleted (a link as a file is: the link itself, never what
// it points to); directories and read-only files stay (and are named in the
// outcome), nothing is deleted inside a directory. Then the satellite's file is put in place at once (made under a
// temporary name and renamed over any file of that name), so a program
// watching the directory sees either no .NXT file or the right one.
NextSatelliteOutcome replaceNextSatelliteFile(platform::Files& files, std::string_view satellite);

}  // namespace kiertola::data
