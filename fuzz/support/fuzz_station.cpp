#include "support/fuzz_station.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <variant>

namespace kiertola::fuzzing {

namespace {

// Removed with what it holds when the process ends normally; a crashing
// input leaves it in the temporary directory for a look.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kiertola-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
        path_ = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

frontends::headless::HeadlessOptions optionsWith(std::string_view script) {
    frontends::headless::HeadlessOptions options;
    options.start = *frontends::headless::parseClock("2026-11-20T12:00:00");
    auto parsed = frontends::headless::parseScript(script);
    if (auto* message = std::get_if<std::string>(&parsed)) throw std::invalid_argument(*message);
    options.script = std::move(std::get<std::vector<frontends::headless::ScriptLine>>(parsed));
    return options;
}

}  // namespace

const std::filesystem::path& dataDirectory() {
    static const ScratchDirectory directory;
    return directory.path();
}

void putFile(std::string_view name, std::span<const std::uint8_t> bytes) {
    std::ofstream out(dataDirectory() / std::string(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + std::string(name));
}

void putFile(std::string_view name, std::string_view text) {
    putFile(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

FuzzStation::FuzzStation(std::string_view script)
    : host_(optionsWith(script)), pc_(host_, dataDirectory()), tracker_(pc_, {}) {
    host_.attach(pc_);
    pc_.video.setTextMode();
}

void fail(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: expected %s\n", file, line, condition);
    std::abort();
}

}  // namespace kiertola::fuzzing
