// Look angles and sub-satellite points through the tracker's own orbit code,
// for the comparison with an independent model (compare_with_skyfield.py).
//
// Reads lines from standard input:
//   clock YYYY-MM-DDTHH:MM:SS                      local clock at program start
//   station LATITUDE_DEG LONGITUDE_DEG HEIGHT_M
//   element NAME EPOCHYEAR EPOCHDAY INCL RAAN E ARGP M MEANMOTION DECAY REV
//   at NAME DAYNUMBER
// and writes one line per "at": NAME DAYNUMBER AZIMUTH_DEG ELEVATION_DEG
// RANGE_KM SUBLAT_DEG SUBLON_DEG (geocentric latitude, east longitude).
//
// The elements and the station go through the real data files: they are
// written with the Real6 encoder into RADAT.SAT, SIJAINTI.DTA and JAKSOT.DTA
// of a scratch directory and read back by checkElementFile, loadStation and
// loadElements, so units and conversions are those of a real run. A satellite
// is set up (startPropagation) at its first instant and then tracked.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "data/counted_string.h"
#include "data/real6.h"
#include "data/record_layouts.h"
#include "frontends/headless/headless_host.h"
#include "orbit/clock_reading.h"
#include "orbit/element_file.h"
#include "orbit/look_angles.h"
#include "orbit/propagation.h"
#include "platform/pc.h"
#include "platform/program_end.h"
#include "tracker/tracker.h"

namespace {

using namespace kiertola;

constexpr double kDegreesPerRadian = 57.29577951308232;

struct ElementLine {
    std::string name;
    int epochYear = 0;
    double epochDay = 0, inclination = 0, raan = 0, eccentricity = 0, argPerigee = 0, meanAnomaly = 0,
           meanMotion = 0, decay = 0, epochRev = 0;
};

class Record {
public:
    explicit Record(const data::RecordLayout& layout) : layout_(layout), bytes_(layout.recordSize, 0) {}
    Record& real(std::string_view field, double value) {
        const auto encoded = data::encodeReal6OrThrow(value);
        std::copy(encoded.begin(), encoded.end(), bytes_.begin() + static_cast<long>(offset(field)));
        return *this;
    }
    Record& text(std::string_view field, std::string_view value) {
        const data::FieldSpec& spec = data::fieldOf(layout_, field);
        data::encodeCountedString(value, spec.length,
                                  std::span<std::uint8_t>(bytes_).subspan(spec.offset, spec.length + 1));
        return *this;
    }
    Record& int16(std::string_view field, int value) {
        const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
        bytes_[offset(field)] = static_cast<std::uint8_t>(bits & 0xFF);
        bytes_[offset(field) + 1] = static_cast<std::uint8_t>(bits >> 8);
        return *this;
    }
    Record& byte(std::string_view field, std::uint8_t value) {
        bytes_[offset(field)] = value;
        return *this;
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::size_t offset(std::string_view field) const { return data::fieldOf(layout_, field).offset; }
    const data::RecordLayout& layout_;
    std::vector<std::uint8_t> bytes_;
};

void writeRecords(const std::filesystem::path& path, const std::vector<Record>& records) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const Record& record : records)
        out.write(reinterpret_cast<const char*>(record.bytes().data()), static_cast<std::streamsize>(record.bytes().size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void writeElementFile(const std::filesystem::path& directory, const std::vector<ElementLine>& elements) {
    if (elements.size() > static_cast<std::size_t>(orbit::kElementSlots)) throw std::runtime_error("too many satellites");
    std::vector<Record> slots(orbit::kElementSlots, Record(data::kElementLayout));
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const ElementLine& e = elements[i];
        slots[i]
            .text("satName", e.name)
            .int16("epochYear", e.epochYear)
            .real("epochDay", e.epochDay)
            .real("inclination", e.inclination)
            .real("raan", e.raan)
            .real("eccentricity", e.eccentricity)
            .real("argPerigee", e.argPerigee)
            .real("meanAnomaly", e.meanAnomaly)
            .real("meanMotion", e.meanMotion)
            .real("decay", e.decay)
            .real("epochRev", e.epochRev)
            .real("semiMajorAxis", 0);
    }
    writeRecords(directory / "RADAT.SAT", slots);
}

void writeStationFiles(const std::filesystem::path& directory, double latitude, double longitude, double height) {
    std::vector<Record> stations(6, Record(data::kStationLayout));
    stations[0].text("name", "REFERENCE").real("latitude", latitude).real("longitude", longitude).real("height", height);
    writeRecords(directory / "SIJAINTI.DTA", stations);
    std::vector<Record> modes(7, Record(data::kModeLayout));
    modes[0].byte("automaticStation", 1);
    writeRecords(directory / "JAKSOT.DTA", modes);
}

int run(std::istream& in) {
    std::string clock = "2026-11-12T12:00:00";
    double latitude = 0, longitude = 0, height = 0;
    std::vector<ElementLine> elements;
    std::vector<std::pair<std::string, double>> instants;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "clock") {
            words >> clock;
        } else if (kind == "station") {
            words >> latitude >> longitude >> height;
        } else if (kind == "element") {
            ElementLine e;
            words >> e.name >> e.epochYear >> e.epochDay >> e.inclination >> e.raan >> e.eccentricity >> e.argPerigee >>
                e.meanAnomaly >> e.meanMotion >> e.decay >> e.epochRev;
            elements.push_back(e);
        } else if (kind == "at") {
            std::pair<std::string, double> instant;
            words >> instant.first >> instant.second;
            instants.push_back(instant);
        } else if (!kind.empty()) {
            std::cerr << "unknown line: " << line << "\n";
            return 2;
        }
        if (!words && !kind.empty() && kind != "clock") {
            std::cerr << "bad line: " << line << "\n";
            return 2;
        }
    }

    std::string pattern = (std::filesystem::temp_directory_path() / "kiertola-reference-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch directory");
    const std::filesystem::path directory = pattern;
    writeElementFile(directory, elements);
    writeStationFiles(directory, latitude, longitude, height);

    frontends::headless::HeadlessOptions options;
    const auto start = frontends::headless::parseClock(clock);
    if (!start) throw std::runtime_error("bad clock " + clock);
    options.start = *start;
    frontends::headless::HeadlessHost host(options);
    platform::Pc pc(host, directory);
    host.attach(pc);
    Tracker tracker(pc, {"k"});
    tracker.startup.startMode = "k";
    int code = 0;
    try {
        orbit::readDate(tracker);
        orbit::siderealAtYearStart(tracker);
        orbit::checkElementFile(tracker);
        data::loadStation(tracker);
        std::string current;
        std::printf("# name day azimuth elevation range sublat sublon\n");
        for (const auto& [name, dayNumber] : instants) {
            tracker.time.computeTime = dayNumber;
            if (name != current) {
                if (!orbit::loadElements(tracker, name)) throw std::runtime_error("refused " + name);
                orbit::startPropagation(tracker);
                current = name;
            }
            orbit::advanceOrbit(tracker);
            orbit::lookAngles(tracker);
            orbit::subSatellitePoint(tracker);
            std::printf("%s %.9f %.4f %.4f %.3f %.4f %.4f\n", name.c_str(), dayNumber,
                        tracker.look.azimuthRad * kDegreesPerRadian, tracker.look.elevationDeg, tracker.look.rangeKm,
                        tracker.subSatellite.subSatLat * kDegreesPerRadian,
                        tracker.subSatellite.subSatLon * kDegreesPerRadian);
        }
    } catch (const platform::ProgramEnd& end) {
        std::cerr << "the program ended with code " << end.code << "\n";
        for (const std::string& row : pc.video.visibleText()) std::cerr << row << "\n";
        code = 1;
    }
    std::filesystem::remove_all(directory);
    return code;
}

}  // namespace

int main() {
    try {
        return run(std::cin);
    } catch (const std::exception& error) {
        std::cerr << "reference_probe: " << error.what() << "\n";
        return 2;
    }
}
