#pragma once
// The headless frontend: a virtual clock, keys from a script, screen dumps and
// a log of tones, bells and port accesses. Deterministic: the same script and
// data give the same run.
//
// The clock starts at the given local time and moves on by every delay and by
// the tick at every keyboard poll. The script advances at every poll, key wait
// and delay. When it has run out and the program polls or waits for a key, the
// run ends with code 124 ("script ended"); a wait that times out ends it with
// 125.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "frontends/frontend.h"
#include "frontends/headless/script.h"

namespace kiertola::frontends::headless {

inline constexpr int kScriptEnded = 124;
inline constexpr int kWaitTimedOut = 125;

struct HeadlessOptions {
    platform::LocalTime start;
    int tickMilliseconds = 20;
    std::vector<ScriptLine> script;
    std::string logPath;  // empty: no log
    bool vga = true;
};

class HeadlessHost : public Frontend {
public:
    explicit HeadlessHost(HeadlessOptions options);
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    void attach(platform::Pc& pc) override;
    void poll(platform::PollReason reason) override;
    void delay(int milliseconds) override;
    platform::LocalTime localTime() override;
    void sound(int hertz) override;
    void noSound() override;
    void bell() override;
    bool vgaPresent() const override { return options_.vga; }
    void portAccess(platform::PortDirection direction, std::uint16_t port, std::uint8_t value) override;
    int finish(int code) override;
    void close() override;
    void attachDevices(platform::DevicePanel& panel) override { devices_ = &panel; }
    void deviceNote(std::string_view event) override;
    std::int64_t deviceMilliseconds() override { return elapsed_; }

    std::int64_t elapsedMilliseconds() const { return elapsed_; }
    bool scriptFinished() const { return next_ >= options_.script.size() && pendingKeys_.empty(); }

private:
    void advance(std::int64_t milliseconds);
    void runScript();
    void feedKeys();
    bool screenShows(const std::string& cp437) const;
    void writeScreenFile(const ScriptLine& line) const;
    void writeDevicesFile(const ScriptLine& line) const;
    void commandDevice(const ScriptLine& line);
    [[noreturn]] void fail(int code, const std::string& message);
    void logEvent(const char* format, ...) __attribute__((format(printf, 2, 3)));

    HeadlessOptions options_;
    platform::Pc* pc_ = nullptr;
    platform::DevicePanel* devices_ = nullptr;
    std::int64_t elapsed_ = 0;  // virtual milliseconds since the start
    std::size_t next_ = 0;      // next script line
    std::vector<platform::Key> pendingKeys_;
    std::optional<std::int64_t> sleepUntil_;
    std::optional<std::int64_t> waitSince_;
    mutable std::uint64_t checkedGeneration_ = ~std::uint64_t{0};
    mutable std::string checkedText_;
    mutable bool lastCheckResult_ = false;
    bool endedByScript_ = false;
    std::FILE* log_ = nullptr;
};

// "YYYY-MM-DDTHH:MM:SS" as a local time, checked.
std::optional<platform::LocalTime> parseClock(std::string_view text);

// The local time a number of milliseconds after another (calendar arithmetic).
platform::LocalTime addMilliseconds(const platform::LocalTime& start, std::int64_t milliseconds);

}  // namespace kiertola::frontends::headless
