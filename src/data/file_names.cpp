/*
 * Makes a file name by swapping unfit bytes of the name one for one; the ending is added
 * afterwards, untested.
 */
#include "data/file_names.h"

#include <algorithm>

namespace kiertola::data {

namespace {

constexpr char kStandIn = '_';
constexpr unsigned char kFirstPrintable = 32;
constexpr unsigned char kDelete = 127;

bool unfitForFileName(char character) {
    // As a signed char a CP437 letter above 127 would be negative and pass for a control byte.
    const auto byte = static_cast<unsigned char>(character);
    return byte < kFirstPrintable || byte == kDelete || character == '/' || character == '\\';
}

}  // namespace

std::string fileNameFor(std::string_view name, std::string_view ending) {
    std::string fileName(name);
    std::replace_if(fileName.begin(), fileName.end(), unfitForFileName, kStandIn);
    return fileName + std::string(ending);
}

}  // namespace kiertola::data
