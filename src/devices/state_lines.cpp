/*
 * Formats device names, register values, bytes and serial settings as text for the panel's state
 * lines. The functions keep no state; settingsText() builds on the two private helpers for its
 * parity letter and stop bits.
 */
#include "devices/state_lines.h"

#include <cstdio>

namespace kiertola::devices {

namespace {

char parityLetter(platform::Parity parity) {
    switch (parity) {
    case platform::Parity::Odd: return 'O';
    case platform::Parity::Even: return 'E';
    case platform::Parity::Mark: return 'M';
    case platform::Parity::Space: return 'S';
    case platform::Parity::None: break;
    }
    return 'N';
}

std::string_view stopBitsText(platform::StopBits stopBits) {
    switch (stopBits) {
    case platform::StopBits::OneAndHalf: return "1.5";
    case platform::StopBits::Two: return "2";
    case platform::StopBits::One: break;
    }
    return "1";
}

}  // namespace

std::string stateLine(std::string_view device, std::string_view item, std::string_view value) {
    std::string line(device);
    line += '_';
    line += item;
    line += ' ';
    line += value;
    return line;
}

std::string hexValue(unsigned value, int digits) {
    char text[16];
    // The * takes the minimum width from digits: 0x3f8 with 4 digits gives "0x03f8". A value
    // needing more digits is printed in full, as long as it fits the buffer.
    std::snprintf(text, sizeof text, "0x%0*x", digits, value);
    return text;
}

std::string hexBytes(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        // The separator goes before every pair but the first, so an empty span gives an empty
        // string.
        if (!text.empty()) text += ' ';
        text += pair;
    }
    return text;
}

std::string settingsText(const platform::SerialSettings& settings) {
    return std::to_string(settings.baud()) + ' ' + std::to_string(settings.dataBits) + parityLetter(settings.parity) +
           std::string(stopBitsText(settings.stopBits));
}

}  // namespace kiertola::devices
