#include "support/fuzz_station.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <variant>
#include <vector>

#include "frontends/headless/headless_host.h"
#include "frontends/headless/script.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "support/fixtures.h"

namespace kiertola::fuzzing {

namespace {

constexpr int kTickMilliseconds = 20;

// Removed with what it holds when the process ends normally; a crashing
// input leaves it in the temporary directory for a look.
const testing::TempDirectory& scratchDirectory() {
    static const testing::TempDirectory directory;
    return directory;
}

std::vector<platform::Key> keysOf(std::string_view script) {
    auto parsed = frontends::headless::parseScript(script);
    if (auto* message = std::get_if<std::string>(&parsed)) throw std::invalid_argument(*message);
    std::vector<platform::Key> keys;
    for (const auto& line : std::get<std::vector<frontends::headless::ScriptLine>>(parsed))
        keys.insert(keys.end(), line.keys.begin(), line.keys.end());
    return keys;
}

// The virtual clock of the headless frontend and its typist, without a
// screen to look at: each poll and delay moves the clock on and types the
// next key once the program has taken the last one.
class QuietHost : public platform::Host {
public:
    void restart(std::vector<platform::Key> keys) {
        keys_ = std::move(keys);
        next_ = 0;
        elapsed_ = 0;
        pc_->keyboard.clear();
    }

    void attach(platform::Pc& pc) override { pc_ = &pc; }
    void poll(platform::PollReason) override {
        elapsed_ += kTickMilliseconds;
        type();
        if (next_ >= keys_.size() && pc_->keyboard.empty()) throw platform::ProgramEnd{kKeysRanOut, "keys ran out"};
    }
    void delay(int milliseconds) override {
        elapsed_ += milliseconds;
        type();
    }
    platform::LocalTime localTime() override { return frontends::headless::addMilliseconds(start_, elapsed_); }
    void sound(int) override {}
    void noSound() override {}
    void bell() override {}
    bool vgaPresent() const override { return true; }

private:
    void type() {
        if (next_ < keys_.size() && pc_->keyboard.empty()) pc_->keyboard.push(keys_[next_++]);
    }

    const platform::LocalTime start_ = *frontends::headless::parseClock("2026-11-20T12:00:00");
    platform::Pc* pc_ = nullptr;
    std::vector<platform::Key> keys_;
    std::size_t next_ = 0;
    std::int64_t elapsed_ = 0;
};

struct QuietPc {
    QuietPc() : pc(host, dataDirectory()) { host.attach(pc); }
    QuietHost host;
    platform::Pc pc;
};

platform::Pc& restartedPc(std::string_view keys) {
    static QuietPc quiet;
    quiet.host.restart(keysOf(keys));
    quiet.pc.video.setTextMode();
    return quiet.pc;
}

}  // namespace

const std::filesystem::path& dataDirectory() { return scratchDirectory().path(); }

void putFile(std::string_view name, std::span<const std::uint8_t> bytes) {
    scratchDirectory().write(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

void putFile(std::string_view name, std::string_view text) { scratchDirectory().writeText(name, text); }

FuzzStation::FuzzStation(std::string_view keys) : tracker_(restartedPc(keys), {}) {}

void fail(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: expected %s\n", file, line, condition);
    std::abort();
}

}  // namespace kiertola::fuzzing
