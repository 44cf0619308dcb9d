#pragma once
// The names of files the tool writes for the station into its data
// directory, where the station opens them by a plain name: a NUL, "/" or "\\"
// can be in no such name, and the station's names are code page 437, so a
// name holding a character outside it is one no satellite of the station
// has. Each command words the refusal for its own files.

#include <optional>
#include <string_view>

namespace kiertola::datatool {

enum class FileNameFault {
    Nul,            // no file name can hold it
    PathSeparator,  // "/" or "\\": the station opens plain names only
    NotCodePage437,
};

// The fault of a UTF-8 name, the first of the list above that it has.
std::optional<FileNameFault> fileNameFault(std::string_view utf8Name);

}  // namespace kiertola::datatool
