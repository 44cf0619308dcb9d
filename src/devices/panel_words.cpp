/*
 * Splits a panel command into words and reads single words as a number, an axis or switches. A
 * word that does not fit gives an empty optional, and unitCommandWants() words an answer for the
 * caller. Matching is exact, so "On" is refused.
 */
#include "devices/panel_words.h"

#include <charconv>
#include <cmath>
#include <string>

namespace kiertola::devices {

std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const auto start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        const auto end = text.find(' ');
        // The word is a view into the caller's text, which must outlive it. For the last word end
        // is npos, and substr takes the rest.
        words.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
    }
    return words;
}

std::optional<double> numberOf(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "12x" fails; "inf" and "nan" do parse, and are refused by
    // isfinite.
    if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<Axis> axisOf(std::string_view word) {
    if (word == "az") return Axis::Azimuth;
    if (word == "el") return Axis::Elevation;
    return std::nullopt;
}

std::optional<bool> switchOf(std::string_view word) {
    if (word == "on") return true;
    if (word == "off") return false;
    return std::nullopt;
}

std::optional<std::array<bool, 2>> manualSwitchesOf(std::string_view word) {
    if (word != "on" && word != "off" && word != "az" && word != "el") return std::nullopt;
    return std::array<bool, 2>{word == "on" || word == "az", word == "on" || word == "el"};
}

std::optional<std::array<bool, 2>> manualCommandSwitches(const std::vector<std::string_view>& words) {
    // Only the count is checked; the first word is left to the caller.
    if (words.size() != 2) return std::nullopt;
    return manualSwitchesOf(words[1]);
}

std::string unitCommandWants(std::string_view command, std::string_view usage) {
    return "lpt " + std::string(command) + ": wants " + std::string(usage);
}

std::string_view manualSwitchesText(const std::array<bool, 2>& manual) {
    const bool az = manual[0];
    const bool el = manual[1];
    return az && el ? "on" : az ? "az" : el ? "el" : "off";
}

}  // namespace kiertola::devices
