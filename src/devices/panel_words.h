#pragma once
// Reading the words of a device panel command ("manual az", "speed el 30").

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devices/unit_lines.h"

namespace kiertola::devices {

std::vector<std::string_view> wordsOf(std::string_view text);
// A finite number written whole, as from_chars reads it.
std::optional<double> numberOf(std::string_view word);
// "az" or "el".
std::optional<Axis> axisOf(std::string_view word);
// "on" or "off".
std::optional<bool> switchOf(std::string_view word);
// The manual switches of azimuth and elevation that "on", "off", "az" or "el" names.
std::optional<std::array<bool, 2>> manualSwitchesOf(std::string_view word);
// The same from a whole command, "manual az".
std::optional<std::array<bool, 2>> manualCommandSwitches(const std::vector<std::string_view>& words);
// The answer to an interface unit's command that is not as it should be:
// "lpt speed az fast: wants speed az|el SECONDS (0: stuck)".
std::string unitCommandWants(std::string_view command, std::string_view usage);
// The form of the switches as the "manual" state line gives it.
std::string_view manualSwitchesText(const std::array<bool, 2>& manual);

}  // namespace kiertola::devices
