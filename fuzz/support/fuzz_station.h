#pragma once
// What every fuzz target stands on: one data directory for the whole
// process, into which each input is written as the file the reader opens,
// and a tracker on a headless PC (virtual clock, keys from a script, no log)
// made afresh for each input, so that no input sees what an earlier one left.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "frontends/headless/headless_host.h"
#include "platform/pc.h"
#include "platform/program_end.h"
#include "tracker/tracker.h"

namespace kiertola::fuzzing {

// The process's data directory (made at the first call, removed at exit).
const std::filesystem::path& dataDirectory();
// Puts the bytes into the data directory under this name.
void putFile(std::string_view name, std::span<const std::uint8_t> bytes);
void putFile(std::string_view name, std::string_view text);

inline std::span<const std::uint8_t> bytesOf(const std::uint8_t* data, std::size_t size) { return {data, size}; }
inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A Tracker on the data directory, its clock at 2026-11-20 12:00 local time,
// its keys from a headless script.
class FuzzStation {
public:
    explicit FuzzStation(std::string_view script = {});
    FuzzStation(const FuzzStation&) = delete;
    FuzzStation& operator=(const FuzzStation&) = delete;

    // Runs the operation: nothing when it returned, the exit code when it
    // ended the program (a stop screen, a run-time error, the keys running out).
    template <typename Operation>
    std::optional<int> run(Operation operation) {
        try {
            operation(tracker_);
        } catch (const platform::ProgramEnd& end) {
            return end.code;
        }
        return std::nullopt;
    }

    Tracker& tracker() { return tracker_; }

private:
    frontends::headless::HeadlessHost host_;
    platform::Pc pc_;
    Tracker tracker_;
};

// A finding: the condition that failed, where, and an abort, which libFuzzer
// (and the replay of the corpus) reports with the input that caused it.
[[noreturn]] void fail(const char* condition, const char* file, int line);

}  // namespace kiertola::fuzzing

#define FUZZ_EXPECT(condition) \
    ((condition) ? static_cast<void>(0) : ::kiertola::fuzzing::fail(#condition, __FILE__, __LINE__))
