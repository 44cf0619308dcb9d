/*
 * Plays the parallel-port unit towards the program while Hamlib controllers do the real work.
 * open() starts one worker thread for each chosen controller, and all of them share one Exchange
 * with the unit. Register writes and tuning calls leave their wishes there and wake the worker
 * concerned; status() answers from what the workers last read, so a register access makes no
 * Hamlib call. The script commands settle and await block their caller on Exchange::changed until
 * the workers' results fit. The destructor stops the workers and leaves behind those that are
 * stuck in a call.
 */
#include "devices/hamlib/hamlib_unit.h"

#include <algorithm>
#include <cmath>

#include "devices/hamlib/exchange.h"
#include "devices/hamlib/workers.h"
#include "devices/panel_words.h"
#include "devices/state_lines.h"
#include "devices/unit_lines.h"

namespace kiertola::devices::hamlib {

namespace {

constexpr double kHertzPerMHz = 1e6;
// Longer waits are refused by waitSeconds, which also keeps the conversion to milliseconds small:
// at most 600000.
constexpr double kLongestSettleSeconds = 600;
constexpr double kDefaultSettleSeconds = 60;

std::string controllerName(const HamlibController& controller) {
    return std::to_string(controller.model) + "@" + controller.device;
}

std::string yesNo(bool value) { return value ? "yes" : "no"; }

std::string troubleOf(const ControllerState& state) { return state.trouble.empty() ? "none" : state.trouble; }

// The seconds a script's wait may last: the word at `index`, the default
// without one; below 0 when the words are wrong.
double waitSeconds(const std::vector<std::string_view>& words, std::size_t index) {
    // With index 1, "settle" gives 60, "settle 5" gives 5, and "settle 5 6" has a word too many
    // and gives -1.
    if (words.size() == index) return kDefaultSettleSeconds;
    if (words.size() != index + 1) return -1;
    const double seconds = numberOf(words[index]).value_or(-1);
    // A number above 600 becomes -1, and so would a NaN, since it fails the comparison. A negative
    // number passes as it is and still reads as wrong to the callers.
    return seconds <= kLongestSettleSeconds ? seconds : -1;
}

// Parts of a millisecond are cut off: 1.5 s gives 1500 ms, 0.0015 s gives 1 ms.
std::chrono::milliseconds millisecondsOf(double seconds) {
    return std::chrono::milliseconds(static_cast<long>(seconds * 1000));
}

// The name is a prefix: "rot_read" gives rot_read_calls, rot_read_ms_total and
// rot_read_ms_longest.
void appendCallTimes(std::vector<std::string>& lines, std::string_view name, const CallTime& time) {
    lines.push_back(nameValue(std::string(name) + "_calls", std::to_string(time.count)));
    lines.push_back(nameValue(std::string(name) + "_ms_total", fixedText(time.totalMs, 3)));
    lines.push_back(nameValue(std::string(name) + "_ms_longest", fixedText(time.longestMs, 3)));
}

}  // namespace

// The Exchange is shared and not a plain member because a worker left behind by the destructor may
// outlive the unit and still use it.
HamlibUnit::HamlibUnit(HamlibChoice choice, const Station& station)
    : choice_(std::move(choice)), station_(station), exchange_(std::make_shared<Exchange>()) {}

// Makes every link before it starts a thread, so an unknown model is reported while there is no
// worker to stop yet. A controller that is known but does not answer is no error: the unit is
// returned all the same, and startReport() tells of it.
platform::ErrorOr<std::unique_ptr<HamlibUnit>, DeviceError> HamlibUnit::open(const HamlibChoice& choice,
                                                                              const Station& station, Links& links) {
    const std::string option = "--lpt " + hamlibOption(choice);
    auto rotatorLink = links.rotator(choice.rotator);
    if (!rotatorLink)
        return DeviceError{option + ": Hamlib knows no rotator model " + std::to_string(choice.rotator.model) +
                           " (rotctl -l lists them)"};
    // A second rig for the up-link gets the same kind of link as the receiver; what it tunes is
    // decided by the tunings its worker is given below.
    const auto rigLink = [&](const HamlibController& rig) { return links.receiver(rig); };
    const auto unknownRig = [&](const HamlibController& rig) {
        return DeviceError{option + ": Hamlib knows no rig model " + std::to_string(rig.model) +
                           " (rigctl -l lists them)"};
    };
    std::unique_ptr<ReceiverLink> receiverLink, transmitterLink;
    if (choice.receiver) {
        receiverLink = rigLink(*choice.receiver);
        if (!receiverLink) return unknownRig(*choice.receiver);
    }
    if (choice.transmitter) {
        transmitterLink = rigLink(*choice.transmitter);
        if (!transmitterLink) return unknownRig(*choice.transmitter);
    }
    std::unique_ptr<HamlibUnit> unit(new HamlibUnit(choice, station));
    Exchange& x = *unit->exchange_;
    // Name and `configured` are set before the controller's thread starts, so its worker finds
    // them in place. The lambda holds the worker by shared_ptr, which keeps worker and link alive
    // for as long as the thread runs, even after the unit is gone.
    const auto start = [&](Controller controller, const HamlibController& named, auto worker) {
        ControllerState& state = x.state(controller);
        state.name = controllerName(named);
        state.configured = true;
        unit->workers_.push_back({controller, std::thread([worker] { worker->run(); })});
    };
    // A rig that is not chosen has no worker to report its end, so it counts as done from the
    // start. This comes before the first thread is started, while nobody else can touch the
    // exchange.
    x.receiverDone = !choice.receiver;
    x.transmitterDone = !choice.transmitter;
    start(Controller::Rotator, choice.rotator,
          std::make_shared<RotatorWorker>(unit->exchange_, std::move(rotatorLink), station.scale));
    using Tuning = RigWorker::Tuning;
    using Vfo = RigWorker::Vfo;
    if (choice.receiver) {
        // A tuning pairs a frequency in the Exchange with the VFO it is sent to. With uplink=split
        // one worker and one link serve both frequencies, the second on the transmit VFO; a second
        // rig gets its own worker below and is tuned on its current VFO.
        std::vector<Tuning> tunings{{&Exchange::receive, Vfo::Current}};
        if (choice.splitUplink) tunings.push_back({&Exchange::transmit, Vfo::SplitTransmit});
        start(Controller::Receiver, *choice.receiver,
              std::make_shared<RigWorker>(unit->exchange_, Controller::Receiver, std::move(receiverLink),
                                          std::move(tunings)));
    }
    if (choice.transmitter)
        start(Controller::Transmitter, *choice.transmitter,
              std::make_shared<RigWorker>(unit->exchange_, Controller::Transmitter, std::move(transmitterLink),
                                          std::vector<Tuning>{{&Exchange::transmit, Vfo::Current}}));
    std::unique_lock lock(x.mutex);
    // `tried` is enough, whether the attempt succeeded or failed, so a controller that refuses
    // quickly does not use up the whole wait. Those not configured count as tried. The result is
    // not looked at, because running out of time is handled like silence.
    x.changed.wait_for(lock, kFirstAnswerWait, [&x] {
        const auto tried = [](const ControllerState& state) { return !state.configured || state.tried; };
        return tried(x.rotator) && tried(x.receiver) && tried(x.transmitter);
    });
    return unit;
}

HamlibUnit::~HamlibUnit() {
    detachTuning();  // the program tells nothing more
    Exchange& x = *exchange_;
    std::unique_lock lock(x.mutex);
    // Set under the mutex together with the wake-ups, so that a worker cannot check the flag, miss
    // the notification and then go to sleep.
    x.stopping = true;
    // From here on tellOperator returns at once, so a worker that ends late does not post into
    // notices that may be gone.
    x.notices = nullptr;
    for (const Worker& worker : workers_) x.wake(worker.controller).notify_all();
    // A worker inside a call that does not return in time is left to end on
    // its own: it holds what it uses.
    x.changed.wait_for(lock, kEndWait, [&] {
        return std::all_of(workers_.begin(), workers_.end(),
                           [&](const Worker& worker) { return x.done(worker.controller); });
    });
    // The flags are copied while the mutex is held, since a worker may still set its own after the
    // unlock. The lock is given up before joining so that a worker on its way out can still take
    // the mutex.
    std::vector<bool> done;
    for (const Worker& worker : workers_) done.push_back(x.done(worker.controller));
    lock.unlock();
    for (std::size_t i = 0; i < workers_.size(); ++i) {
        // Joining a worker that is not done would wait for as long as its Hamlib call takes. It
        // has to be detached instead, because destroying a joinable std::thread ends the program.
        if (done[i])
            workers_[i].thread.join();
        else
            workers_[i].thread.detach();
    }
}

void HamlibUnit::tellOperatorThrough(platform::DeviceNotices& notices) {
    Exchange& x = *exchange_;
    const std::lock_guard lock(x.mutex);
    x.notices = &notices;
    // What the first attempts found; one still under way tells its own.
    for (const Controller controller : {Controller::Rotator, Controller::Receiver, Controller::Transmitter}) {
        // One call is enough, as tellOperator names all the silent controllers itself; without the
        // break the same text would be posted once for each. When none is silent nothing is told,
        // since "vastaa taas" would make no sense at the start.
        if (!silent(x.state(controller))) continue;
        tellOperator(x, controller);
        break;
    }
}

std::vector<std::string> HamlibUnit::startReport() const {
    const Exchange& x = *exchange_;
    // Locked through exchange_ because `x` is const and a const mutex cannot be locked.
    const std::lock_guard lock(exchange_->mutex);
    std::vector<std::string> lines;
    const auto report = [&](const ControllerState& state, std::string_view what) {
        if (!state.configured || state.answers) return;
        // Two cases: the first attempt is over and left its reason in `trouble`, or it is still
        // under way after the wait in open() and there is no reason to give yet.
        const std::string why = state.tried ? "does not answer (" + state.trouble + ")"
                                            : "has not answered within " +
                                                  std::to_string(kFirstAnswerWait.count()) + " s";
        lines.push_back("--lpt " + hamlibOption(choice_) + ": the " + std::string(what) + " " + state.name + " " +
                        why + "; the program goes on and tries again every second");
    };
    report(x.rotator, "rotator");
    report(x.receiver, "rig");
    report(x.transmitter, "transmitter");
    return lines;
}

std::vector<std::string> HamlibUnit::faults() const {
    const Exchange& x = *exchange_;
    const std::lock_guard lock(exchange_->mutex);
    std::vector<std::string> lines;
    const auto fault = [&](const ControllerState& state, std::string_view what) {
        // everLost stays set after a controller has come back, so a passing silence is reported
        // too, with the last reason known.
        if (!state.configured || !state.everLost) return;
        lines.push_back("--lpt " + hamlibOption(choice_) + ": the " + std::string(what) + " " + state.name +
                        " did not answer at times during the run (last: " + state.trouble + ")");
    };
    fault(x.rotator, "rotator");
    fault(x.receiver, "rig");
    fault(x.transmitter, "transmitter");
    return lines;
}

// Builds the status lines for the axis the control register selects. Ready follows the rotator's
// answers, and the manual line the switch that the "manual" command sets.
std::uint8_t HamlibUnit::status() {
    const Exchange& x = *exchange_;
    const Axis axis = selectedAxisOf(controlRegister());
    const std::size_t i = axisIndex(axis);
    const std::lock_guard lock(exchange_->mutex);
    std::uint8_t lines = 0;
    if (x.rotator.answers) lines |= kReadyLine;
    if (x.manual[i]) lines |= kManualLine;
    // Without an answer, a position read or a strobed value (-1 means none) there is nothing to
    // compare, and the comparator line stays off.
    if (x.rotator.answers && x.position && x.latched[i] >= 0) {
        const double degrees = axis == Axis::Azimuth ? x.position->azimuth : x.position->elevation;
        // The last argument says whether the latched value is also the one last sent to the
        // rotator.
        if (atValue(station_.scale, axis, x.latched[i], degrees, x.latched[i] == x.commanded[i]))
            lines |= kComparatorLine;
    }
    return lines;
}

// Works on changes: the value before and the new one together show whether a strobe ended or a
// tuning pulse began, so writing the same value again does neither.
void HamlibUnit::controlWritten(std::uint8_t value) {
    Exchange& x = *exchange_;
    const std::uint8_t before = lastControl_;
    lastControl_ = value;
    // Taken before the mutex, so that waiting for the lock does not make the strobe look later
    // than it was.
    const Clock::time_point now = Clock::now();
    if (strobeEnds(before, value)) {
        const std::size_t i = axisIndex(selectedAxisOf(value));
        const std::lock_guard lock(x.mutex);
        // The same value strobed again is news if the rotator was silent the last time: 90 strobed
        // during a silence is not meant for it, but 90 strobed again once it answers is.
        const bool news = x.latched[i] != dataRegister() || !x.latchedWhileAnswering[i];
        x.latched[i] = dataRegister();
        x.latchedWhileAnswering[i] = x.rotator.answers;
        // Renewed by every strobe, news or not, because kStandTime counts from the last one.
        x.lastStrobe = now;
        if (news) x.rotatorWake.notify_one();
    }
    const TuningPulses pulses = tuningPulsesBegun(before, value);
    if (pulses.up || pulses.down) {
        const std::lock_guard lock(x.mutex);
        // The pulses are just counted for the state lines; the rigs are tuned through receiveOn
        // and transmitOn.
        x.pulsesUp += pulses.up ? 1 : 0;
        x.pulsesDown += pulses.down ? 1 : 0;
    }
}

void HamlibUnit::receiveOn(double mhz) {
    if (!choice_.receiver) return;
    Exchange& x = *exchange_;
    const std::lock_guard lock(x.mutex);
    // Rounded to whole hertz, 145.9 MHz becomes exactly 145900000. The exact comparison in
    // waiting() then finds a frequency asked for again equal to the one sent, and the worker is
    // not woken for it.
    x.receive.wantedHz = std::round(mhz * kHertzPerMHz);
    if (x.receive.waiting()) x.receiverWake.notify_one();
}

void HamlibUnit::transmitOn(double mhz) {
    if (!tunesTransmitter()) return;
    Exchange& x = *exchange_;
    const std::lock_guard lock(x.mutex);
    x.transmit.wantedHz = std::round(mhz * kHertzPerMHz);
    // With uplink=split the worker to wake is the receiver's, as that one was given the transmit
    // tuning in open().
    if (x.transmit.waiting()) x.wake(transmitting()).notify_one();
}

// Gives the first reason why the hardware is not yet where the program wants it, or an empty text
// when it is. It takes no lock itself: the caller must hold the exchange's mutex.
std::string HamlibUnit::unsettled() const {
    const Exchange& x = *exchange_;
    if (!x.rotator.answers || !x.position) return "the rotator does not answer";
    for (const Axis axis : {Axis::Azimuth, Axis::Elevation}) {
        const std::size_t i = axisIndex(axis);
        // An axis under manual control, or whose value was strobed while the rotator was silent,
        // has no command to reach and does not hold up settling.
        if (!x.commandMeant(i)) continue;
        const double degrees = axis == Axis::Azimuth ? x.position->azimuth : x.position->elevation;
        if (x.commanded[i] != x.latched[i] || !atValue(station_.scale, axis, x.latched[i], degrees, true))
            return "the rotator is not at its command";
    }
    const auto rig = [&](Controller controller, const TunedFrequency& frequency, std::string_view what) {
        const ControllerState& state = x.state(controller);
        // A rig without a wanted frequency counts as settled, even if it does not answer.
        if (!state.configured || frequency.settled()) return std::string();
        const auto mhz = [](const std::optional<double>& hertz) {
            return hertz ? fixedText(*hertz / kHertzPerMHz, 6) : std::string("none");
        };
        if (!state.answers) return std::string(what) + " does not answer";
        // Reads, for example, "the receiver is to be on 145.900000 MHz, was sent 145.900000, says
        // none" when the rig has not been read yet.
        return std::string(what) + " is to be on " + mhz(frequency.wantedHz) + " MHz, was sent " +
               mhz(frequency.tunedHz) + ", says " + mhz(frequency.readHz);
    };
    std::string rigs = rig(Controller::Receiver, x.receive, "the receiver");
    if (rigs.empty() && tunesTransmitter()) rigs = rig(transmitting(), x.transmit, "the transmitter");
    return rigs;
}

bool HamlibUnit::settle(std::chrono::milliseconds within) {
    Exchange& x = *exchange_;
    std::unique_lock lock(x.mutex);
    // The wait gives the mutex up while it sleeps, so the workers can write their results. At the
    // end of the time the condition is checked once more, and that decides the answer.
    return x.changed.wait_for(lock, within, [this] { return unsettled().empty(); });
}

void HamlibUnit::appendState(std::vector<std::string>& lines, std::string_view) const {
    const Exchange& x = *exchange_;
    // Held for the whole list, so that the lines belong to one moment and no worker changes a
    // value between them.
    const std::lock_guard lock(exchange_->mutex);
    const auto degrees = [&](double Direction::*axis) {
        return x.position ? fixedText((*x.position).*axis, 2) : std::string("none");
    };
    lines.push_back(nameValue("az_degrees", degrees(&Direction::azimuth)));
    lines.push_back(nameValue("el_degrees", degrees(&Direction::elevation)));
    // -1 in these four lines means that nothing has been strobed, or nothing sent since the
    // rotator answered.
    lines.push_back(nameValue("az_value", std::to_string(x.latched[0])));
    lines.push_back(nameValue("el_value", std::to_string(x.latched[1])));
    lines.push_back(nameValue("az_command", std::to_string(x.commanded[0])));
    lines.push_back(nameValue("el_command", std::to_string(x.commanded[1])));
    lines.push_back(nameValue("manual", manualSwitchesText(x.manual)));
    lines.push_back(nameValue("ready", x.rotator.answers ? "on" : "off"));
    lines.push_back(nameValue("selected", selectedAxisOf(controlRegister()) == Axis::Azimuth ? "az" : "el"));
    lines.push_back(nameValue("rot_answers", yesNo(x.rotator.answers)));
    lines.push_back(nameValue("rot_trouble", troubleOf(x.rotator)));
    appendCallTimes(lines, "rot_read", x.positionReads);
    appendCallTimes(lines, "rot_turn", x.turns);
    lines.push_back(nameValue("rx_pulses_up", std::to_string(x.pulsesUp)));
    lines.push_back(nameValue("rx_pulses_down", std::to_string(x.pulsesDown)));
    const auto mhz = [](const std::optional<double>& hertz) {
        return hertz ? fixedText(*hertz / kHertzPerMHz, 6) : std::string("none");
    };
    if (x.receiver.configured) {
        lines.push_back(nameValue("rx_mhz", mhz(x.receive.wantedHz)));
        lines.push_back(nameValue("rig_mhz", mhz(x.receive.readHz)));
        lines.push_back(nameValue("rig_answers", yesNo(x.receiver.answers)));
        lines.push_back(nameValue("rig_trouble", troubleOf(x.receiver)));
        appendCallTimes(lines, "rig_tune", x.receive.tunings);
        appendCallTimes(lines, "rig_read", x.receive.reads);
    }
    if (tunesTransmitter()) {
        lines.push_back(nameValue("tx_mhz", mhz(x.transmit.wantedHz)));
        lines.push_back(nameValue("tx_rig_mhz", mhz(x.transmit.readHz)));
        // With uplink=split there is no second controller, and rig_answers and rig_trouble above
        // speak for the transmitter too.
        if (x.transmitter.configured) {
            lines.push_back(nameValue("tx_answers", yesNo(x.transmitter.answers)));
            lines.push_back(nameValue("tx_trouble", troubleOf(x.transmitter)));
        }
        appendCallTimes(lines, "tx_tune", x.transmit.tunings);
        appendCallTimes(lines, "tx_read", x.transmit.reads);
    }
    appendCallTimes(lines, "connect", x.connections);
    appendRegisterLines(lines);
}

// An empty answer means the command was carried out; any other text says what was wrong. settle
// and await hold the caller until they succeed or their time is up.
std::string HamlibUnit::command(std::string_view text) {
    const std::vector<std::string_view> words = wordsOf(text);
    const auto wrong = [&](std::string_view usage) { return unitCommandWants(text, usage); };
    const std::string_view verb = words.empty() ? std::string_view{} : words[0];
    if (verb == "manual") {
        const auto switches = manualCommandSwitches(words);
        if (!switches) return wrong("manual on|off|az|el");
        Exchange& x = *exchange_;
        const std::lock_guard lock(x.mutex);
        x.manual = *switches;
        // Switching back to automatic can make a latched value due for sending, so the worker has
        // to look again.
        x.rotatorWake.notify_one();
        return {};
    }
    if (verb == "ready")
        return "lpt " + std::string(text) + ": the Hamlib unit is ready while its rotator answers; it has no switch";
    if (verb == "settle") {
        const double seconds = waitSeconds(words, 1);
        if (seconds < 0) return wrong("settle [SECONDS]");
        if (!settle(millisecondsOf(seconds))) {
            // settle() has let go of the mutex by now, and unsettled() needs it held.
            const std::lock_guard lock(exchange_->mutex);
            return "lpt " + std::string(text) + ": the rotator and the rigs did not settle in " + fixedText(seconds, 0) +
                   " s (" + unsettled() + ")";
        }
        return {};
    }
    if (verb == "await") {
        constexpr std::string_view kUsage = "await rotator|rig|transmitter answers|silent [SECONDS]";
        const std::string_view named = words.size() >= 2 ? words[1] : std::string_view{};
        const std::optional<Controller> controller =
            named == "rotator" ? std::optional(Controller::Rotator)
            : named == "rig"   ? std::optional(Controller::Receiver)
            : named == "transmitter" ? std::optional(Controller::Transmitter)
                                     : std::nullopt;
        const bool answers = words.size() >= 3 && words[2] == "answers";
        const bool silent = words.size() >= 3 && words[2] == "silent";
        // Too few words give -1, so the one check below refuses them along with a bad number.
        // "await rig answers 5" has its seconds at index 3.
        const double seconds = words.size() >= 3 ? waitSeconds(words, 3) : -1;
        if (!controller || !(answers || silent) || seconds < 0) return wrong(kUsage);
        Exchange& x = *exchange_;
        std::unique_lock lock(x.mutex);
        const ControllerState& state = x.state(*controller);
        // For "silent" `answers` is false, so the same comparison waits for the controller to stop
        // answering.
        if (!x.changed.wait_for(lock, millisecondsOf(seconds), [&] { return state.answers == answers; }))
            return "lpt " + std::string(text) + ": not in " + fixedText(seconds, 0) + " s";
        return {};
    }
    return wrong("manual on|off|az|el, settle [SECONDS], or await rotator|rig|transmitter answers|silent [SECONDS]");
}

}  // namespace kiertola::devices::hamlib
