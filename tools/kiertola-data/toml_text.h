#pragma once
// Pieces of TOML text as the dumps write them. Reading TOML is toml++'s.

#include <cstddef>
#include <string>
#include <string_view>

namespace kiertola::datatool {

// A basic string in double quotes; quotes, backslashes and control
// characters are escaped. The text is UTF-8.
std::string tomlString(std::string_view utf8);

// The shortest decimal that reads back as exactly the same double (at most
// 17 significant digits), always with a fraction or an exponent so that TOML
// reads it as a float: 360.0, 315.94032506, 1.5e-05.
std::string tomlFloat(double value);

// The line, padded to `column` characters (at least one blank), then "# " and
// the comment. Without a comment the line as it is.
std::string withComment(std::string line, std::string_view comment, std::size_t column);

}  // namespace kiertola::datatool
