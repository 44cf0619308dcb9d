#pragma once
// The interface unit on Hamlib (--lpt hamlib:rot=MODEL@DEVICE[,rig=...
// [,uplink=...]]): the same registers and lines as the station's own unit,
// behind which the rotators and the receiver (and the transmitter) are
// controllers that libhamlib drives, the network daemons rotctld and rigctld
// included.
//
//   data, strobe    the value strobed into an axis stands for the direction
//                   the station's calibration gives it; once the unit has had
//                   no strobe for kStandTime the rotator is sent the latched
//                   directions (a position ramp's 256 strobes never stand)
//   comparator      the selected axis's rotator, as last read, is within half
//                   a raw step of its latched value's direction
//   manual          a switch per axis, worked from the frontend (F11, "lpt
//                   manual"); in manual control the axis is not commanded
//   ready           the rotator answers
//   tuning lines    every pulse is counted
//
// The rig is tuned where frequency control says the receiver is, and the
// transmitter where it wants the up-link (the unit is the station's
// platform::TunedRadio): one command for each frequency told.
//
// The program's thread only exchanges values with the unit's worker threads
// (the rotator's, the rig's, a second rig's) under a lock; they make every
// Hamlib call. A controller that does
// not answer is tried again every second, and the operator is told on the
// tracking screen (platform::DeviceNotices) when it stops and when it answers
// again.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "devices/device_choice.h"
#include "devices/device_error.h"
#include "devices/hamlib/exchange.h"
#include "devices/hamlib/links.h"
#include "devices/hamlib/rotator_scale.h"
#include "devices/parallel_port.h"
#include "platform/error_or.h"
#include "platform/radio_tuning.h"

namespace kiertola::devices::hamlib {


// What the unit takes from the station: its calibration.
struct Station {
    RotatorScale scale;
};

// The longest the unit waits for its controllers' first answers when it is
// opened, and for its workers when it goes.
inline constexpr auto kFirstAnswerWait = std::chrono::seconds(2);
inline constexpr auto kEndWait = std::chrono::seconds(3);

class HamlibUnit final : public ParallelPortDevice, public platform::TunedRadio {
public:
    // Starts the workers and waits up to kFirstAnswerWait for the first
    // answers. A model Hamlib does not know is an error; a controller that
    // does not answer is not (startReport tells it).
    static platform::ErrorOr<std::unique_ptr<HamlibUnit>, DeviceError> open(const HamlibChoice& choice,
                                                                              const Station& station,
                                                                              Links& links = libraryLinks());
    ~HamlibUnit() override;

    void tellOperatorThrough(platform::DeviceNotices& notices) override;
    // Lines for standard error at the start: the controllers that do not answer.
    std::vector<std::string> startReport() const;
    // What went wrong during the run, for the end.
    std::vector<std::string> faults() const;

    // The frequencies frequency control wants; only a rig is tuned, and only
    // with an up-link the transmitter.
    void receiveOn(double mhz) override;
    void transmitOn(double mhz) override;
    bool tunesTransmitter() const override { return choice_.receiver && choice_.tunesTransmitter(); }

    // Waits (real time) until the rotator has been sent the latched values and
    // stands at them, and the rigs have been tuned where the program wants
    // them and read back so; false when that has not come within the time.
    bool settle(std::chrono::milliseconds within);

    // az_degrees, el_degrees, az_value, el_value, az_command, el_command,
    // manual, ready, selected, rot_answers, rot_trouble, rx_pulses_up,
    // rx_pulses_down, rx_mhz, rig_mhz, rig_answers, rig_trouble, with an
    // up-link tx_mhz, tx_rig_mhz (and of a second rig tx_answers,
    // tx_trouble), the calls made and their times, lpt_base, lpt_data,
    // lpt_control.
    void appendState(std::vector<std::string>& lines, std::string_view name) const override;
    // "manual on|off|az|el"; for scripts, which run on a virtual clock while
    // the controllers keep real time: "settle [SECONDS]" (settle), "await
    // rotator|rig answers|silent [SECONDS]".
    std::string command(std::string_view words) override;

protected:
    std::uint8_t status() override;
    void controlWritten(std::uint8_t value) override;

private:
    HamlibUnit(HamlibChoice choice, const Station& station);
    // What is not yet as settle waits for it; empty when all is. With the lock held.
    std::string unsettled() const;
    // The worker that tunes the transmitter: the rig's with split, the second rig's.
    Controller transmitting() const { return choice_.splitUplink ? Controller::Receiver : Controller::Transmitter; }

    struct Worker {
        Controller controller;
        std::thread thread;
    };

    HamlibChoice choice_;
    Station station_;
    std::shared_ptr<Exchange> exchange_;
    std::vector<Worker> workers_;
    std::uint8_t lastControl_ = kControlAtPowerOn;
};

}  // namespace kiertola::devices::hamlib
