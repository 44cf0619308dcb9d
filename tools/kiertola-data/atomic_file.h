#pragma once
// Files the tool writes appear whole or not at all: the bytes go to a
// temporary file in the target's directory, which then takes the target's
// name. A failure on the way (a full disk, a bad source) leaves the old file
// as it was and no temporary file behind.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace kiertola::datatool {

// Throws std::runtime_error naming the file and the reason.
void writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);
void writeFileAtomically(const std::filesystem::path& target, std::string_view text);

// Where an output goes: the -o path, or a file of the default name in it when
// it is a directory, or the default name in the current directory without -o.
std::filesystem::path outputPath(const std::filesystem::path& option, std::string_view defaultName);

}  // namespace kiertola::datatool
