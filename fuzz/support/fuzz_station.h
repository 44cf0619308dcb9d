#pragma once
// What every fuzz target stands on: one data directory for the whole
// process, into which each input is written as the file the reader opens,
// and a tracker on a quiet PC: a virtual clock, keys given by the target,
// no sound, no log, no devices.
//
// The PC is made once per process (its screen alone is some hundreds of
// kilobytes, whose allocation would cost more than most readers), and put
// back to its start for each input: the clock at 2026-11-20 12:00 local
// time, the keyboard empty, the text screen blank. The Tracker is made
// afresh for each input, so no input sees the state an earlier one left.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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

// The code a run ends with when the program waits for a key after the
// keys given have run out (as in a headless run whose script has ended).
inline constexpr int kKeysRanOut = 124;

// A Tracker on the process's PC, which this puts back to its start. One at
// a time. `keys` are the key and type lines of a headless script
// ("type 1", "key PgDn"); they are typed one by one as the program polls.
class FuzzStation {
public:
    explicit FuzzStation(std::string_view keys = {});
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
    Tracker tracker_;
};

// A finding: the condition that failed, where, and an abort, which libFuzzer
// (and the replay of the corpus) reports with the input that caused it.
[[noreturn]] void fail(const char* condition, const char* file, int line);

}  // namespace kiertola::fuzzing

#define FUZZ_EXPECT(condition) \
    ((condition) ? static_cast<void>(0) : ::kiertola::fuzzing::fail(#condition, __FILE__, __LINE__))
