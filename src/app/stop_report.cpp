/*
 * Builds the texts that run() prints on standard error when a run cannot start or has ended: the
 * message screen as plain lines, the command that makes a data file, and the size of a damaged
 * file beside the size it needs. The functions print nothing themselves, and the damage report
 * ends with the same hint a missing file gets.
 */
#include "app/stop_report.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "data/record_layouts.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/video.h"

namespace kiertola::app {

namespace {

struct MadeBy {
    std::string_view fileName;
    std::string_view command;
};

// The files made otherwise than from a TOML source of their own name.
constexpr std::array<MadeBy, 2> kMadeOtherwise = {{
    {"RADAT.SAT", "kiertola-data tle ELEMENTS.tle -o RADAT.SAT"},
    {"KARPISTE.DTA", "kiertola-data map -o KARPISTE.DTA"},
}};

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // For two blanks, AB and a blank, first is 2 and the last non-blank is 3, so the length is 2.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string lowerStem(const std::string& fileName) {
    // Without a dot, find gives npos and the whole name is the stem.
    std::string stem = fileName.substr(0, fileName.find('.'));
    // The unsigned char matters: tolower is undefined for negative values other than EOF.
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
    return stem;
}

}  // namespace

std::string messageText(const platform::Video& video) {
    std::string text;
    for (const std::string& row : video.visibleText()) {
        const std::string line = trimmed(row);
        if (!line.empty()) text += platform::toUtf8(line) + "\n";
    }
    return text;
}

std::string missingFileHint(const std::string& fileName) {
    // The comparison is exact, capitals included; any other name gets the build command with its
    // lower-case stem.
    const auto other = std::find_if(kMadeOtherwise.begin(), kMadeOtherwise.end(),
                                    [&](const MadeBy& made) { return made.fileName == fileName; });
    const std::string command =
        other != kMadeOtherwise.end()
            ? std::string(other->command)
            : "kiertola-data build " + lowerStem(fileName) + ".toml -o " + fileName;
    return "kiertola: make " + fileName + " with: " + command;
}

std::string damagedFileReport(const platform::Files& files, const std::string& fileName) {
    std::string report = "kiertola: " + fileName;
    const auto path = files.find(fileName);
    std::error_code error;
    // With the error_code no exception is thrown; a file that cannot be measured only loses its
    // size in the report.
    const auto size = path ? std::filesystem::file_size(*path, error) : std::uintmax_t{0};
    if (path && !error) report += " is " + std::to_string(size) + (size == 1 ? " byte" : " bytes") + " long, but";
    const data::RecordLayout* layout = data::layoutForFile(fileName);
    // For 3 records of 40 bytes the text is "needs 120 (3 records of 40 bytes)".
    if (layout && layout->recordsExpected > 0) {
        report += " needs " + std::to_string(layout->recordsExpected * layout->recordSize) + " (" +
                  std::to_string(layout->recordsExpected) + (layout->recordsExpected == 1 ? " record" : " records") +
                  " of " + std::to_string(layout->recordSize) + " bytes)";
    } else {
        report += " is too short for its records";
    }
    return report + "\n" + missingFileHint(fileName) + "\n";
}

}  // namespace kiertola::app
