#pragma once
// Why a data file could not be read. Readers return their value or one of
// these; the loaders decide what the operator sees: a stop screen, a notice,
// silence, or "Runtime error 100".

#include <string>

#include "platform/error_or.h"

namespace kiertola::data {

enum class FileFault {
    Missing,   // the file cannot be opened
    TooShort,  // it holds fewer records than are read
};

struct FileError {
    FileFault fault;
    std::string fileName;
};

template <typename T>
using FileResult = platform::ErrorOr<T, FileError>;

}  // namespace kiertola::data
