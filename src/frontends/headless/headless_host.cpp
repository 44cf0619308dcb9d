/*
 * Runs the program against a virtual clock and a script instead of a person. Polls and delays move
 * elapsed_ on and let runScript work through as many lines as it can; keys go through pendingKeys_
 * into the PC's keyboard buffer, and waits look at the PC's screen. A run is cut short by throwing
 * ProgramEnd, and endedByScript_ then tells finish to leave the rest of the script alone. attach
 * has to come first, since the script reaches the PC through pc_.
 */
#include "frontends/headless/headless_host.h"

#include <cstdarg>
#include <fstream>

#include "frontends/common/screen_image.h"
#include "platform/cp437.h"
#include "platform/pc.h"
#include "platform/program_end.h"

namespace kiertola::frontends::headless {

namespace {

constexpr std::int64_t kWaitLimitMilliseconds = 3600 * 1000;
constexpr std::int64_t kMillisecondsPerDay = 86400 * 1000;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t daysFromCivil(int year, int month, int day) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before. 1970-01-01 becomes day 306 of year 1969, in era 4: 584388 + 135080 - 719468
    // = 0.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = static_cast<int>(year - era * 400);
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The reverse of daysFromCivil, on the same March-based years: 0 gives day 306 of year 1969, month
// index 10, and so 1970-01-01.
void civilFromDays(std::int64_t days, int& year, int& month, int& day) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int dayOfEra = static_cast<int>(days - era * 146097);
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int monthIndex = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    year = static_cast<int>(yearOfEra + era * 400) + (month <= 2);
}

int daysInMonth(int year, int month) {
    // month must be 1 to 12, as it indexes the table.
    static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kLengths[month - 1];
}

}  // namespace

std::optional<platform::LocalTime> parseClock(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    const std::string s(text);
    // Exactly six fields are wanted; %c would read a seventh if anything followed the seconds. The
    // copy in s supplies the terminating null that sscanf needs.
    if (s.size() != 19 || std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute,
                                      &second, &tail) != 6)
        return std::nullopt;
    if (s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':') return std::nullopt;
    // The month is tested before daysInMonth uses it as an index.
    if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    return platform::LocalTime{year, month, day, hour, minute, second, 0};
}

platform::LocalTime addMilliseconds(const platform::LocalTime& start, std::int64_t milliseconds) {
    const std::int64_t startOfDay =
        ((start.hour * 60 + start.minute) * 60 + start.second) * std::int64_t{1000} + start.hundredths * 10;
    std::int64_t total = daysFromCivil(start.year, start.month, start.day) * kMillisecondsPerDay + startOfDay + milliseconds;
    // 23:59:59.50 plus 600 ms makes 86400100 ms in the day: one day more and 100 ms, so
    // 00:00:00.10.
    std::int64_t days = total / kMillisecondsPerDay;
    std::int64_t ofDay = total % kMillisecondsPerDay;
    // Division rounds toward zero, so a moment before 1970 can leave a negative remainder;
    // borrowing a day brings it into range.
    if (ofDay < 0) {
        ofDay += kMillisecondsPerDay;
        --days;
    }
    platform::LocalTime time;
    civilFromDays(days, time.year, time.month, time.day);
    time.hour = static_cast<int>(ofDay / 3600000);
    time.minute = static_cast<int>(ofDay / 60000 % 60);
    time.second = static_cast<int>(ofDay / 1000 % 60);
    time.hundredths = static_cast<int>(ofDay / 10 % 100);
    return time;
}

HeadlessHost::HeadlessHost(HeadlessOptions options) : options_(std::move(options)) {
    // A failed open leaves log_ null; attach reports it and ends the run with code 2.
    if (!options_.logPath.empty()) log_ = std::fopen(options_.logPath.c_str(), "w");
}

HeadlessHost::~HeadlessHost() { close(); }

void HeadlessHost::close() {
    // Clearing log_ lets close run twice, as when the destructor follows an explicit close, and
    // makes later logEvent calls do nothing.
    if (log_) {
        std::fclose(log_);
        log_ = nullptr;
    }
}

void HeadlessHost::attach(platform::Pc& pc) {
    pc_ = &pc;
    if (!options_.logPath.empty() && !log_) fail(2, "cannot write the log " + options_.logPath);
}

void HeadlessHost::logEvent(const char* format, ...) {
    if (!log_) return;
    std::fprintf(log_, "%lld.%03lld ", static_cast<long long>(elapsed_ / 1000), static_cast<long long>(elapsed_ % 1000));
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(log_, format, arguments);
    va_end(arguments);
    std::fputc('\n', log_);
}

void HeadlessHost::advance(std::int64_t milliseconds) { elapsed_ += milliseconds; }

void HeadlessHost::poll(platform::PollReason) {
    advance(options_.tickMilliseconds);
    runScript();
    // Keys still in the buffer keep the run going until the program has read them; only then does
    // an exhausted script end it.
    if (scriptFinished() && pc_->keyboard.empty()) {
        endedByScript_ = true;
        throw platform::ProgramEnd{kScriptEnded, "script ended"};
    }
}

void HeadlessHost::delay(int milliseconds) {
    // The script looks at the screen before the time moves and again after it. A sleep that falls
    // due within the delay therefore ends at the delay's end.
    runScript();
    advance(milliseconds);
    runScript();
}

// Worked out from the start each time, so the milliseconds lost in rounding to hundredths never
// add up.
platform::LocalTime HeadlessHost::localTime() { return addMilliseconds(options_.start, elapsed_); }

void HeadlessHost::sound(int hertz) { logEvent("sound %d", hertz); }

void HeadlessHost::noSound() { logEvent("nosound"); }

void HeadlessHost::bell() { logEvent("bell"); }

void HeadlessHost::deviceNote(std::string_view event) {
    logEvent("%.*s", static_cast<int>(event.size()), event.data());
}

void HeadlessHost::portAccess(platform::PortDirection direction, std::uint16_t port, std::uint8_t value) {
    logEvent("%s 0x%03x 0x%02x", direction == platform::PortDirection::In ? "in" : "out", port, value);
}

void HeadlessHost::feedKeys() {
    // Keys go in order until push refuses one. If it takes 15 of 20, the other 5 stay for the next
    // call.
    std::size_t fed = 0;
    while (fed < pendingKeys_.size() && pc_->keyboard.push(pendingKeys_[fed])) ++fed;
    pendingKeys_.erase(pendingKeys_.begin(), pendingKeys_.begin() + static_cast<std::ptrdiff_t>(fed));
}

bool HeadlessHost::screenShows(const std::string& cp437) const {
    // The screen is searched again only when it has changed or the text has.
    const std::uint64_t generation = pc_->video.generation();
    if (generation == checkedGeneration_ && cp437 == checkedText_) return lastCheckResult_;
    checkedGeneration_ = generation;
    checkedText_ = cp437;
    lastCheckResult_ = false;
    // The text has to lie within one row; it is not found across a row end.
    for (const std::string& row : pc_->video.visibleText()) {
        if (row.find(cp437) != std::string::npos) {
            lastCheckResult_ = true;
            break;
        }
    }
    return lastCheckResult_;
}

void HeadlessHost::writeScreenFile(const ScriptLine& line) const {
    bool written = false;
    if (line.kind == ScriptLine::Kind::Png) {
        written = writePng(renderScreen(pc_->video), line.text);
    } else {
        std::ofstream out(line.text, std::ios::binary | std::ios::trunc);
        out << (line.kind == ScriptLine::Kind::Dump ? screenText(pc_->video) : screenColours(pc_->video));
        // Closing first flushes the stream, so a write that fails only then is counted too. A
        // failure is reported and the run goes on.
        out.close();
        written = !out.fail();
    }
    if (!written) std::fprintf(stderr, "script line %d: cannot write %s\n", line.lineNumber, line.text.c_str());
}

void HeadlessHost::writeDevicesFile(const ScriptLine& line) const {
    std::ofstream out(line.text, std::ios::binary | std::ios::trunc);
    // Without a device panel the file is still created, empty.
    if (devices_)
        for (const std::string& state : devices_->stateLines()) out << state << '\n';
    out.close();
    if (out.fail()) std::fprintf(stderr, "script line %d: cannot write %s\n", line.lineNumber, line.text.c_str());
}

void HeadlessHost::commandDevice(const ScriptLine& line) {
    const std::string where = "script line " + std::to_string(line.lineNumber) + ": ";
    if (!devices_) fail(2, where + "no devices to give \"" + line.text + "\"");
    if (const std::string problem = devices_->command(line.text); !problem.empty()) fail(2, where + problem);
}

void HeadlessHost::fail(int code, const std::string& message) {
    endedByScript_ = true;
    throw platform::ProgramEnd{code, message};
}

void HeadlessHost::runScript() {
    while (next_ < options_.script.size()) {
        // The next line waits until every key of the earlier ones is in the buffer, though the
        // program need not have read them yet.
        feedKeys();
        if (!pendingKeys_.empty()) return;
        const ScriptLine& line = options_.script[next_];
        switch (line.kind) {
        case ScriptLine::Kind::Key:
        case ScriptLine::Kind::Type:
            pendingKeys_.insert(pendingKeys_.end(), line.keys.begin(), line.keys.end());
            ++next_;
            break;
        case ScriptLine::Kind::Sleep:
            // The deadline is set once, when the line is first reached. A 50 ms sleep met at 100
            // with a 20 ms tick is due at 150; polls at 120 and 140 return, the one at 160 goes
            // on.
            if (!sleepUntil_) sleepUntil_ = elapsed_ + line.milliseconds;
            if (elapsed_ < *sleepUntil_) return;
            sleepUntil_.reset();
            ++next_;
            break;
        case ScriptLine::Kind::Wait:
            if (screenShows(line.text)) {
                waitSince_.reset();
                ++next_;
                break;
            }
            // Timed from the first failed look and kept across calls; the reset on success lets
            // the next wait start afresh.
            if (!waitSince_) waitSince_ = elapsed_;
            if (elapsed_ - *waitSince_ > kWaitLimitMilliseconds)
                fail(kWaitTimedOut, "script line " + std::to_string(line.lineNumber) + ": wait timed out: \"" +
                                        platform::toUtf8(line.text) + "\"");
            return;
        case ScriptLine::Kind::Dump:
        case ScriptLine::Kind::Png:
        case ScriptLine::Kind::Colors:
            writeScreenFile(line);
            ++next_;
            break;
        case ScriptLine::Kind::Devices:
            writeDevicesFile(line);
            ++next_;
            break;
        case ScriptLine::Kind::DeviceCommand:
            ++next_;
            commandDevice(line);
            break;
        }
    }
    // Once the last line is done the loop is not entered again, so keys left over reach the buffer
    // only here.
    feedKeys();
}

int HeadlessHost::finish(int code) {
    if (endedByScript_ || !pc_) return code;
    // The program has ended: look at its final screen for what the script has left.
    for (; next_ < options_.script.size(); ++next_) {
        // The screen no longer changes, so a wait is judged once and the first that fails sets the
        // exit code. Key, type, sleep and device command lines are passed over.
        const ScriptLine& line = options_.script[next_];
        if (line.kind == ScriptLine::Kind::Wait && !screenShows(line.text)) {
            std::fprintf(stderr, "script line %d: wait timed out: \"%s\" (the program ended with code %d)\n",
                         line.lineNumber, platform::toUtf8(line.text).c_str(), code);
            return kWaitTimedOut;
        }
        if (line.kind == ScriptLine::Kind::Dump || line.kind == ScriptLine::Kind::Png ||
            line.kind == ScriptLine::Kind::Colors)
            writeScreenFile(line);
        if (line.kind == ScriptLine::Kind::Devices) writeDevicesFile(line);
    }
    return code;
}

}  // namespace kiertola::frontends::headless
