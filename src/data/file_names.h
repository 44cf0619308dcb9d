#pragma once
// File names the station makes from a name: the next-satellite file
// "ISS.NXT", a satellite's CAT file "ISScom.dta", a satellite's pass table.
// A name comes from a data file and may hold anything a damaged record
// holds; the file name made from it always names one plain file of the data
// directory.

#include <string>
#include <string_view>

namespace kiertola::data {

// The name followed by `ending` (".NXT", "com.dta"), with every "/" and "\"
// (path separators) and every control byte (0 to 31, 127: a line feed, a
// NUL) turned into "_": "XY-10/11" and ".NXT" give "XY-10_11.NXT". Every
// other byte stays as it is (CP437; the directory stores it as UTF-8).
std::string fileNameFor(std::string_view name, std::string_view ending);

}  // namespace kiertola::data
