#pragma once
// What building a text source gives: the file's name as the station knows it,
// its bytes, and warnings for the operator (things the station will not like,
// although the file is what the text asks for).

#include <cstdint>
#include <string>
#include <vector>

namespace kiertola::datatool {

struct BuiltFile {
    std::string fileName;
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> warnings;
};

}  // namespace kiertola::datatool
