// SGP4/SDP4 against the revision's verification set: every case of
// SGP4-VER.TLE at every time its reference output tcppver.out lists, within
// 1 m in position and 1 mm/s in velocity; and where the revision's SGP4 ends
// a case with an error (ENDINGS, from error_endings.py), the same error at
// the same time, and nothing listed from there on.
//
// Usage: sgp4_verification SGP4-VER.TLE tcppver.out ENDINGS
// Exit codes: 0 all within, 1 some outside or a file not as expected.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/tle_reader.h"
#include "orbit/sgp4.h"

namespace {

using namespace kiertola;
using orbit::Vector3;

// Positions are in kilometres and velocities in kilometres per second, so these are 1 m and 1
// mm/s. A difference equal to the limit still passes.
constexpr double kPositionToleranceKm = 0.001;
constexpr double kVelocityToleranceKmPerS = 1.0e-6;
// The reference prints its times with 8 decimals.
constexpr double kSameTime = 1.0e-6;

// The times are filled in while the lines are read; the set follows only when the reader has gone
// through all the element lines.
struct Case {
    data::TleElementSet set;
    double start = 0, stop = 0, step = 0;  // minutes, from line 2's columns after 69
};

struct ReferenceLine {
    double minutes = 0;
    Vector3 position, velocity;
};

// The catalog number is kept as the reference prints it, and check compares it without regard to
// leading zeros.
struct ReferenceCase {
    std::string catalog;
    std::vector<ReferenceLine> lines;
};

// The first time at which a case must fail, and the number that the model's error must have when
// cast to int.
struct Ending {
    double minutes = 0;
    int code = 0;
};

// A file that cannot be opened gives an empty text, not an exception. Without cases main then
// reports a failure, and without endings a case that stops early fails in check.
std::string readFile(const char* path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "00005" becomes "5". The last character is kept whatever it is, so "0000" becomes "0" and not an
// empty text.
std::string withoutLeadingZeros(std::string text) {
    text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
    return text;
}

// The cases in the file's order. Line 2 carries the start, stop and step
// after column 69; the cases made for the error codes carry checksums that do
// not add up, and get the right digit so that the reader takes them.
std::vector<Case> readCases(const std::string& text, int& checksumsMended) {
    std::istringstream in(text);
    std::string elementLines;
    std::vector<Case> cases;
    for (std::string line; std::getline(in, line);) {
        // Only element lines go on to the reader; comments and other lines between them are
        // dropped here.
        if (line.rfind("1 ", 0) != 0 && line.rfind("2 ", 0) != 0) continue;
        // Cutting to 69 also removes a carriage return at the end. The minimum keeps a shorter
        // line as it is, where a plain resize would pad it with null characters.
        if (line[0] == '1') line.resize(std::min<std::size_t>(line.size(), 69));
        if (line[0] == '2') {
            Case c;
            std::istringstream times(line.substr(69));
            times >> c.start >> c.stop >> c.step;
            if (!times) throw std::runtime_error("no start, stop and step after column 69: " + line);
            cases.push_back(c);
            line.resize(69);
        }
        // Index 68 is column 69, the check digit. A line of another length is passed on unmended,
        // for the reader to judge.
        if (line.size() == 69 && line[68] - '0' != data::tleChecksum(line)) {
            line[68] = static_cast<char>('0' + data::tleChecksum(line));
            ++checksumsMended;
        }
        elementLines += line + "\n";
    }
    const data::TleReading reading = data::readTle(elementLines, data::kFieldTleRules);
    for (const auto& problem : reading.problems)
        std::cerr << "element line " << problem.line << ": " << problem.message << "\n";
    // Sets and times are joined by position alone, so a single refused set would give every later
    // one the times of its neighbour. Hence any problem or difference in number ends the run.
    if (!reading.problems.empty() || reading.sets.size() != cases.size())
        throw std::runtime_error("the reader did not take every case");
    for (std::size_t i = 0; i < cases.size(); ++i) cases[i].set = reading.sets[i];
    return cases;
}

std::vector<ReferenceCase> readReference(const std::string& text) {
    std::istringstream in(text);
    std::vector<ReferenceCase> reference;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        // A line with "xx" opens a case and its first word is the catalog number; the value lines
        // up to the next such line belong to it.
        if (line.find("xx") != std::string::npos) {
            reference.push_back({});
            words >> reference.back().catalog;
            continue;
        }
        ReferenceLine values;
        // Only the first seven numbers are read: time, position, velocity. Further columns on the
        // line are ignored.
        words >> values.minutes >> values.position.x >> values.position.y >> values.position.z >> values.velocity.x >>
            values.velocity.y >> values.velocity.z;
        if (!words) {
            // A blank line, also one holding just a carriage return, is skipped; anything else
            // that does not give seven numbers ends the run.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            throw std::runtime_error("reference line not understood: " + line);
        }
        if (reference.empty()) throw std::runtime_error("reference values before the first case");
        reference.back().lines.push_back(values);
    }
    return reference;
}

// The key is the case's position in the element file, counted from 0, since main looks it up with
// its loop index. It is not the catalog number.
std::map<std::size_t, Ending> readEndings(const std::string& text) {
    std::istringstream in(text);
    std::map<std::size_t, Ending> endings;
    std::size_t number = 0;
    Ending ending;
    while (in >> number >> ending.minutes >> ending.code) endings[number] = ending;
    return endings;
}

// The times the verification program propagates a case at: 0, then from the
// start in steps to the stop, which is always the last.
std::vector<double> scheduleOf(const Case& c) {
    // Start 0, stop 360, step 120 gives 0, 120, 240, 360: the 0 is already there, so the loop
    // begins one step on. Start 120, stop 300, step 120 gives 0, 120, 240, 300: t first goes back
    // to 0 so that the start itself is listed, and the last step is cut to the stop.
    std::vector<double> times{0.0};
    double t = c.start;
    if (std::fabs(t) > 1e-8) t -= c.step;
    while (t < c.stop) {
        t += c.step;
        if (t > c.stop) t = c.stop;
        times.push_back(t);
    }
    return times;
}

double distance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// The largest differences met so far, each with its case and time. They are kept for differences
// within tolerance too, so the summary shows how much room is left.
struct Worst {
    double positionKm = 0, velocityKmPerS = 0;
    std::string positionWhere, velocityWhere;
};

// Gathers the outcome over all cases. A mismatch is printed and counted but does not throw, so one
// run reports the failures of every case; main reads the totals at the end.
class Verification {
public:
    bool failed() const { return failures_ > 0; }
    const Worst& worst() const { return worst_; }

    void fail(const std::string& what) {
        ++failures_;
        std::cout << "FAIL " << what << "\n";
    }

    // A null ending means that the case must run to its stop without an error. Otherwise the
    // listed states must all come before the ending, and the model must fail there with the same
    // code.
    void check(const Case& c, const ReferenceCase& reference, const Ending* ending) {
        const std::string name = c.set.catalogNumber;
        if (withoutLeadingZeros(reference.catalog) != withoutLeadingZeros(name))
            return fail("case " + name + " meets reference " + reference.catalog + ": the files are not in one order");
        const std::vector<double> schedule = scheduleOf(c);
        const auto model = orbit::sgp4::initialise(orbit::sgp4::meanElementsOf(c.set));
        if (ending && ending->minutes == 0.0) {
            // The reference program prints the time 0 line of a set that fails
            // at its epoch with what it held from the case before, and stops.
            if (!model.isError() || static_cast<int>(model.error()) != ending->code)
                fail(name + ": initialise gives " + codeText(model) + ", the reference error " +
                     std::to_string(ending->code));
            // One line, the one for time 0, is allowed and is not compared.
            if (reference.lines.size() > 1) fail(name + ": the reference goes on after the error at its epoch");
            return;
        }
        if (model.isError()) return fail(name + ": initialise refuses the set with error " + codeText(model));

        const std::size_t listed = reference.lines.size();
        for (std::size_t i = 0; i < listed; ++i) {
            const ReferenceLine& line = reference.lines[i];
            // Line i must be at schedule entry i, so a time that is left out or added fails at
            // once instead of shifting the comparison.
            if (i >= schedule.size() || std::fabs(schedule[i] - line.minutes) > kSameTime)
                return fail(name + ": the reference lists " + std::to_string(line.minutes) +
                            " minutes where the schedule has none");
            if (ending && line.minutes >= ending->minutes - kSameTime)
                return fail(name + ": the reference lists a state at or after the error");
            compare(*model, name, line);
        }
        if (!ending) {
            if (listed != schedule.size()) fail(name + ": the reference ends early with no error to end it");
            return;
        }
        // With times 0, 120, 240, 360 and three lines listed, the error must be at schedule[3],
        // 360 minutes. An earlier or later ending means that the two files disagree.
        if (listed >= schedule.size() || std::fabs(schedule[listed] - ending->minutes) > kSameTime)
            return fail(name + ": the error is not at the first time the reference leaves out");
        const auto state = orbit::sgp4::propagate(*model, ending->minutes);
        // Both are needed: the propagation must fail, and with the listed code. A state returned
        // here is a failure even if its numbers look reasonable.
        if (!state.isError() || static_cast<int>(state.error()) != ending->code)
            fail(name + " at " + std::to_string(ending->minutes) + " minutes: " + codeText(state) +
                 ", the reference error " + std::to_string(ending->code));
        else
            ++errorsMatched_;
    }

    int statesCompared() const { return statesCompared_; }
    int errorsMatched() const { return errorsMatched_; }

private:
    int failures_ = 0;
    int statesCompared_ = 0;
    int errorsMatched_ = 0;
    Worst worst_;

    // A template because initialise and propagate return different result types; both have
    // isError() and error().
    template <typename T>
    static std::string codeText(const T& result) {
        return result.isError() ? "error " + std::to_string(static_cast<int>(result.error())) : "no error";
    }

    void compare(const orbit::sgp4::Model& model, const std::string& name, const ReferenceLine& line) {
        const auto state = orbit::sgp4::propagate(model, line.minutes);
        const std::string where = name + " at " + std::to_string(line.minutes) + " minutes";
        if (state.isError()) return fail(where + ": error " + std::to_string(static_cast<int>(state.error())));
        ++statesCompared_;
        const double position = distance(state->positionKm, line.position);
        const double velocity = distance(state->velocityKmPerS, line.velocity);
        // Written as a negation so that a NaN difference fails: each comparison with NaN is false,
        // and a plain "greater than" would let it pass.
        if (!(position <= kPositionToleranceKm))
            fail(where + ": position " + std::to_string(position * 1000) + " m off");
        if (!(velocity <= kVelocityToleranceKmPerS))
            fail(where + ": velocity " + std::to_string(velocity * 1e6) + " mm/s off");
        // The comma keeps the value and its place together under one if. A NaN never gets in here,
        // as it is not greater than anything.
        if (position > worst_.positionKm) worst_.positionKm = position, worst_.positionWhere = where;
        if (velocity > worst_.velocityKmPerS) worst_.velocityKmPerS = velocity, worst_.velocityWhere = where;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: sgp4_verification SGP4-VER.TLE tcppver.out ENDINGS\n";
        return 1;
    }
    try {
        int checksumsMended = 0;
        const std::vector<Case> cases = readCases(readFile(argv[1]), checksumsMended);
        const std::vector<ReferenceCase> reference = readReference(readFile(argv[2]));
        const std::map<std::size_t, Ending> endings = readEndings(readFile(argv[3]));
        Verification verification;
        // Different numbers of cases are a failure, but the cases that both files have are still
        // checked below.
        if (cases.empty() || reference.size() != cases.size())
            verification.fail(std::to_string(cases.size()) + " cases, " + std::to_string(reference.size()) +
                              " in the reference");
        for (std::size_t i = 0; i < std::min(cases.size(), reference.size()); ++i) {
            const auto ending = endings.find(i);
            verification.check(cases[i], reference[i], ending == endings.end() ? nullptr : &ending->second);
        }
        const Worst& worst = verification.worst();
        // check returns from an error at the epoch before it reaches its matched count, so the
        // endings at time 0 are added from the list here.
        std::printf("%zu cases (%d checksums mended), %d states compared, %zu errors at their times (%d matched)\n",
                    cases.size(), checksumsMended, verification.statesCompared(), endings.size(),
                    verification.errorsMatched() +
                        static_cast<int>(std::count_if(endings.begin(), endings.end(),
                                                       [](const auto& e) { return e.second.minutes == 0.0; })));
        std::printf("worst position difference %.6f m (%s)\n", worst.positionKm * 1000, worst.positionWhere.c_str());
        std::printf("worst velocity difference %.6f mm/s (%s)\n", worst.velocityKmPerS * 1e6,
                    worst.velocityWhere.c_str());
        return verification.failed() ? 1 : 0;
    } catch (const std::exception& problem) {
        // Files that cannot be understood end up here, on the error stream, while differences in
        // the results are FAIL lines on standard output. Both give exit code 1.
        std::cerr << "sgp4_verification: " << problem.what() << "\n";
        return 1;
    }
}
