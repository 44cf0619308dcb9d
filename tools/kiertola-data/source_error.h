#pragma once
// Bad input in a text source, with the place it was found: the message reads
// "demo/sources/asetus.toml:12: record 0, field controlThreshold: ...", so the
// operator goes straight to the line to mend.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kiertola::datatool {

class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "path:line: what" (the line left out when it is not known, 0).
inline SourceError sourceError(std::string_view path, std::uint32_t line, std::string_view what) {
    std::string message(path);
    if (line > 0) message += ":" + std::to_string(line);
    message += ": ";
    message += what;
    return SourceError(message);
}

}  // namespace kiertola::datatool
