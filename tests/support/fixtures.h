#pragma once
// Fixtures for tests: a temporary data directory and record files built field
// by field with the same encoders the tools use.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kiertola::testing {

// A fresh directory, removed with everything in it at the end of the test.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / std::string(name); }

    void write(std::string_view name, const std::vector<std::uint8_t>& bytes) const;
    void writeText(std::string_view name, std::string_view text) const;
    std::string readText(std::string_view name) const;
    bool exists(std::string_view name) const;

private:
    std::filesystem::path path_;
};

// One fixed-size record, zero-filled, with fields set at their offsets.
class RecordBuilder {
public:
    explicit RecordBuilder(std::size_t size) : bytes_(size, 0) {}
    RecordBuilder& int16(std::size_t offset, int value);
    RecordBuilder& real(std::size_t offset, double value);
    // A counted string of at most maxLength characters; the text is UTF-8 and
    // stored as CP437.
    RecordBuilder& text(std::size_t offset, std::string_view utf8, std::size_t maxLength);
    RecordBuilder& boolean(std::size_t offset, bool value);
    RecordBuilder& byte(std::size_t offset, std::uint8_t value);
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Records back to back, as a record file holds them.
std::vector<std::uint8_t> concatenate(const std::vector<RecordBuilder>& records);

}  // namespace kiertola::testing
