#include "kiertola-data/pass_scan.h"

#include <optional>

namespace kiertola::datatool {

namespace {

using std::chrono::seconds;

// Between two samples with positions, an instant without one counts as
// below every horizon.
constexpr double kNoElevationDeg = -90;

double elevationAt(PositionSource& source, Instant t) {
    const auto position = source.at(t);
    return position.isError() ? kNoElevationDeg : position->elevationDeg;
}

// The first second of (below, above] at which the test holds, where it holds
// at `above` and not at `below`: the instant it changes, to the second.
template <typename Holds>
Instant firstSecond(Instant below, Instant above, Holds holds) {
    while (above - below > seconds(1)) {
        const Instant middle = below + (above - below) / 2;
        if (holds(middle))
            above = middle;
        else
            below = middle;
    }
    return above;
}

// The second of [from, to] at which the elevation is highest, for an
// elevation that rises to one top and falls within it.
Instant highestSecond(PositionSource& source, Instant from, Instant to) {
    while (to - from > seconds(2)) {
        const Instant early = from + (to - from) / 3;
        const Instant late = to - (to - from) / 3;
        if (elevationAt(source, early) < elevationAt(source, late))
            from = early;
        else
            to = late;
    }
    Instant best = from;
    for (Instant t = from + seconds(1); t <= to; t += seconds(1))
        if (elevationAt(source, t) > elevationAt(source, best)) best = t;
    return best;
}

class PassFinder {
public:
    PassFinder(PositionSource& source, double minElevationDeg) : source_(source), lowest_(minElevationDeg) {}

    void take(const Sample& sample, bool first) {
        if (!isUp(sample.position)) {
            if (open_) close(sample.time);
            previous_ = sample;
            return;
        }
        if (!open_) open(sample, first);
        if (sample.position.elevationDeg > top_.position.elevationDeg) {
            beforeTop_ = previous_;
            top_ = sample;
            topIsLast_ = true;
            afterTop_.reset();
        } else if (topIsLast_) {
            afterTop_ = sample.time;
            topIsLast_ = false;
        }
        previous_ = sample;
        scan_.up.push_back(sample);
    }

    PassScan finish() {
        if (open_) {
            pass_.upAtEnd = true;
            pass_.los = previous_->time;
            pass_.losAzimuthDeg = previous_->position.azimuthDeg;
            culminate(previous_->time);
            scan_.passes.push_back(pass_);
        }
        return std::move(scan_);
    }

private:
    bool isUp(const SkyPosition& position) const { return position.elevationDeg >= lowest_; }
    bool isUpAt(Instant t) { return elevationAt(source_, t) >= lowest_; }

    // The azimuth at an instant; where the model has none, that of the
    // sample given.
    double azimuthAt(Instant t, const Sample& otherwise) {
        const auto position = source_.at(t);
        return position.isError() ? otherwise.position.azimuthDeg : position->azimuthDeg;
    }

    void open(const Sample& sample, bool first) {
        open_ = true;
        pass_ = {};
        pass_.upAtStart = first;
        pass_.aos =
            first ? sample.time : firstSecond(previous_->time, sample.time, [&](Instant t) { return isUpAt(t); });
        pass_.aosAzimuthDeg = azimuthAt(pass_.aos, sample);
        top_ = sample;
        beforeTop_ = previous_;
        topIsLast_ = true;
        afterTop_.reset();
    }

    void close(Instant down) {
        pass_.los = firstSecond(previous_->time, down, [&](Instant t) { return !isUpAt(t); });
        pass_.losAzimuthDeg = azimuthAt(pass_.los, *previous_);
        culminate(pass_.los);
        scan_.passes.push_back(pass_);
        open_ = false;
    }

    // The highest second between the samples on either side of the highest
    // sample, within the pass.
    void culminate(Instant passEnd) {
        const Instant from = beforeTop_ && beforeTop_->time > pass_.aos ? beforeTop_->time : pass_.aos;
        const Instant to = afterTop_ && *afterTop_ < passEnd ? *afterTop_ : passEnd;
        pass_.culmination = highestSecond(source_, from, to);
        pass_.maxElevationDeg = elevationAt(source_, pass_.culmination);
        if (top_.position.elevationDeg > pass_.maxElevationDeg) {  // an edge of a window, or no single top
            pass_.culmination = top_.time;
            pass_.maxElevationDeg = top_.position.elevationDeg;
        }
    }

    PositionSource& source_;
    double lowest_;
    PassScan scan_;
    bool open_ = false;
    Pass pass_;
    std::optional<Sample> previous_;
    Sample top_;
    std::optional<Sample> beforeTop_;
    std::optional<Instant> afterTop_;
    bool topIsLast_ = false;
};

}  // namespace

PassScan scanPasses(PositionSource& source, std::span<const Instant> sampleTimes, double minElevationDeg) {
    PassFinder finder(source, minElevationDeg);
    bool first = true;
    std::optional<Loss> lost;
    for (const Instant time : sampleTimes) {
        const auto position = source.at(time);
        if (position.isError()) {
            lost = Loss{time, position.error()};
            break;
        }
        finder.take({time, *position}, first);
        first = false;
    }
    PassScan scan = finder.finish();
    scan.lost = lost;
    return scan;
}

std::vector<Instant> tableSampleTimes(std::chrono::sys_days firstDay, int days, int stepMinutes) {
    std::vector<Instant> times;
    for (int day = 0; day < days; ++day)
        for (int minute = 0; minute < kMinutesPerDay; minute += stepMinutes)
            times.push_back(firstDay + std::chrono::days(day) + std::chrono::minutes(minute));
    return times;
}

std::vector<Instant> listSampleTimes(Instant start, Instant end, int stepMinutes) {
    std::vector<Instant> times;
    for (Instant time = start; time < end; time += std::chrono::minutes(stepMinutes)) times.push_back(time);
    return times;
}

}  // namespace kiertola::datatool
