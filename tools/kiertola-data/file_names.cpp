/*
 * Checks a UTF-8 name in a fixed order: NUL, then separators, then a round trip through code page
 * 437 that must give back the same text.
 */
#include "kiertola-data/file_names.h"

#include "platform/cp437.h"

namespace kiertola::datatool {

std::optional<FileNameFault> fileNameFault(std::string_view utf8Name) {
    if (utf8Name.find('\0') != std::string_view::npos) return FileNameFault::Nul;
    if (utf8Name.find_first_of("/\\") != std::string_view::npos) return FileNameFault::PathSeparator;
    if (platform::toUtf8(platform::toCp437(utf8Name)) != utf8Name) return FileNameFault::NotCodePage437;
    return std::nullopt;
}

}  // namespace kiertola::datatool
