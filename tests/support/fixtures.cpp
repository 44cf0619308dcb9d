/*
 * Gives tests a throwaway directory and a builder for binary records. RecordBuilder places each
 * value at a byte offset in the form the data files use and returns itself, so calls can be
 * chained; concatenate then joins the records into the bytes that TempDirectory::write stores.
 * Failures to create or write throw, which stops a test before it runs on incomplete data.
 */
#include "support/fixtures.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "data/counted_string.h"
#include "data/real6.h"
#include "platform/cp437.h"

namespace kiertola::testing {

TempDirectory::TempDirectory() {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
    // string then holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "kiertola-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    std::error_code error;
    // A test may have taken rights away from the directory, which would block deleting its
    // contents, so the owner's rights come back first. The error_code overloads keep a failure
    // from throwing out of the destructor.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

void TempDirectory::write(std::string_view name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(path_ / std::string(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + std::string(name));
}

void TempDirectory::writeText(std::string_view name, std::string_view text) const {
    std::ofstream out(path_ / std::string(name), std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + std::string(name));
}

std::string TempDirectory::readText(std::string_view name) const {
    std::ifstream in(path_ / std::string(name), std::ios::binary);
    std::stringstream text;
    // A file that cannot be opened gives an empty string, just like an empty file; use exists to
    // tell them apart.
    text << in.rdbuf();
    return text.str();
}

bool TempDirectory::exists(std::string_view name) const { return std::filesystem::exists(path_ / std::string(name)); }

RecordBuilder& RecordBuilder::int16(std::size_t offset, int value) {
    // Stored low byte first: 300 is 0x012C and becomes 2C 01, and -2 becomes FE FF. A value
    // outside 16 bits loses its high bits.
    const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    bytes_.at(offset) = static_cast<std::uint8_t>(bits & 0xFF);
    bytes_.at(offset + 1) = static_cast<std::uint8_t>(bits >> 8);
    return *this;
}

RecordBuilder& RecordBuilder::real(std::size_t offset, double value) {
    const data::Real6Bytes encoded = data::encodeReal6OrThrow(value);
    for (std::size_t i = 0; i < encoded.size(); ++i) bytes_.at(offset + i) = encoded[i];
    return *this;
}

RecordBuilder& RecordBuilder::text(std::size_t offset, std::string_view utf8, std::size_t maxLength) {
    // Converting first makes maxLength count CP437 bytes: "ä" takes two bytes in UTF-8 but one
    // here. The field needs maxLength + 1 bytes, all within the record.
    const std::string cp437 = platform::toCp437(utf8);
    data::encodeCountedString(cp437, maxLength, std::span<std::uint8_t>(bytes_).subspan(offset, maxLength + 1));
    return *this;
}

RecordBuilder& RecordBuilder::boolean(std::size_t offset, bool value) { return byte(offset, value ? 1 : 0); }

RecordBuilder& RecordBuilder::byte(std::size_t offset, std::uint8_t value) {
    bytes_.at(offset) = value;
    return *this;
}

std::vector<std::uint8_t> concatenate(const std::vector<RecordBuilder>& records) {
    std::vector<std::uint8_t> bytes;
    // Nothing goes between the records, so with equal sizes record n starts at n times the size.
    for (const RecordBuilder& record : records) bytes.insert(bytes.end(), record.bytes().begin(), record.bytes().end());
    return bytes;
}

}  // namespace kiertola::testing
