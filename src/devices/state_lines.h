#pragma once
// The forms of the device panel's "name value" lines.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/serial_line.h"

namespace kiertola::devices {

// "<device>_<item> <value>"
std::string stateLine(std::string_view device, std::string_view item, std::string_view value);
// "0x3f8": lower-case hexadecimal with at least `digits` digits.
std::string hexValue(unsigned value, int digits);
// "fe fe 60 e0"
std::string hexBytes(std::span<const std::uint8_t> bytes);
// "9600 8N1" (divisor 12); "0 8N1" before a divisor is set; 1.5 stop bits as "1.5".
std::string settingsText(const platform::SerialSettings& settings);

}  // namespace kiertola::devices
