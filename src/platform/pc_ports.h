#pragma once
// Where the PC's parallel and serial ports answer on the I/O bus.

#include <array>
#include <cstdint>

namespace kiertola::platform {

// A parallel port: data, status and control registers from its base.
inline constexpr std::uint16_t kFirstParallelPort = 0x378;
inline constexpr std::uint16_t kSecondParallelPort = 0x278;
inline constexpr std::uint16_t kParallelPortRegisters = 3;

// COM1 .. COM4: a UART's eight registers from each base.
inline constexpr std::array<std::uint16_t, 4> kSerialPorts = {0x3F8, 0x2F8, 0x3E8, 0x2E8};
inline constexpr std::uint16_t kUartRegisters = 8;

}  // namespace kiertola::platform
