// The six-byte real of every record file: each six bytes decode to a double
// that encodes back to the same bytes (a zero exponent byte is the value 0,
// stored as six zero bytes), and show in the screens' columns; each eight
// bytes read as a double encode to the nearest six-byte real, or to nothing
// when the value has no six-byte form.

#include <cmath>
#include <cstring>

#include "data/numbers.h"
#include "data/real6.h"
#include "support/fuzz_station.h"

using namespace kiertola;

namespace {

void checkSixBytes(const std::uint8_t* bytes) {
    const std::span<const std::uint8_t, data::kReal6Size> stored(bytes, data::kReal6Size);
    const double value = data::decodeReal6(stored);
    FUZZ_EXPECT(std::isfinite(value) && std::fabs(value) <= data::kLargestReal6);
    const auto again = data::encodeReal6(value);
    FUZZ_EXPECT(again.has_value());
    if (bytes[0] == 0)
        FUZZ_EXPECT(*again == data::Real6Bytes{});
    else
        FUZZ_EXPECT(std::memcmp(again->data(), bytes, data::kReal6Size) == 0);
    const std::string shown = data::formatReal(value, bytes[1] % 16, bytes[2] % 12);
    FUZZ_EXPECT(!shown.empty() && shown.find("nan") == std::string::npos && shown.find("inf") == std::string::npos);
}

void checkDouble(const std::uint8_t* bytes) {
    double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    const auto stored = data::encodeReal6(value);
    if (!std::isfinite(value)) {
        FUZZ_EXPECT(!stored);
        return;
    }
    const double magnitude = std::fabs(value);
    if (!stored) {
        FUZZ_EXPECT(magnitude > data::kLargestReal6);
        return;
    }
    const double back = data::decodeReal6(*stored);
    if (magnitude < data::kSmallestReal6 / 2) {
        FUZZ_EXPECT(back == 0);
    } else if (magnitude < data::kSmallestReal6) {
        FUZZ_EXPECT(std::fabs(back) == data::kSmallestReal6 && std::signbit(back) == std::signbit(value));
    } else {
        // Nearest: within half a unit of the 40-bit significand.
        FUZZ_EXPECT(std::fabs(back - value) <= std::ldexp(magnitude, -40));
        FUZZ_EXPECT(std::signbit(back) == std::signbit(value));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at + data::kReal6Size <= size; at += data::kReal6Size) checkSixBytes(data + at);
    for (std::size_t at = 0; at + sizeof(double) <= size; at += sizeof(double)) checkDouble(data + at);
    return 0;
}
