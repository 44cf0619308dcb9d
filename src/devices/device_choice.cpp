/*
 * Turns the value of a device option into a DeviceChoice, or into an UnknownDevice whose message
 * tells the user what was expected, and writes a Hamlib choice back as option text.
 * parseDeviceChoice picks the kind by prefix and hands what follows "hamlib:" to hamlibChoiceOf,
 * which cuts it at the commas and lets takePart fill one HamlibChoice part by part. Errors travel
 * back as text, each level adding the option or key they belong to. Just the text is judged here;
 * no device is opened.
 */
#include "devices/device_choice.h"

#include <charconv>
#include <optional>

namespace kiertola::devices {

namespace {

constexpr std::string_view kPpdevPrefix = "ppdev:";
constexpr std::string_view kTtyPrefix = "tty:";
constexpr std::string_view kHamlibPrefix = "hamlib:";
constexpr std::string_view kHamlibForm = "hamlib:rot=MODEL@DEVICE[,rig=MODEL@DEVICE[,uplink=split|MODEL@DEVICE]]";
// Hamlib keeps a device's name in a fixed field; no real one comes near this.
constexpr std::size_t kLongestDevice = 200;

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// "2@localhost:4533"
platform::ErrorOr<HamlibController, std::string> controllerOf(std::string_view text) {
    // The first @ divides the two, so the device name may itself hold another one.
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos) return std::string("wants MODEL@DEVICE, as in 2@localhost:4533");
    const std::string_view number = text.substr(0, at);
    const std::string_view device = text.substr(at + 1);
    HamlibController controller;
    // The whole number text must be used up: "2x" stops early, an empty or too large number gives
    // an error, and "-1" converts but is refused by the test for a positive model.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), controller.model);
    if (number.empty() || error != std::errc{} || end != number.data() + number.size() || controller.model <= 0)
        return "the model '" + std::string(number) + "' is no model number (rotctl -l and rigctl -l list them)";
    if (device.empty()) return std::string("wants the device after @: a serial device, or host:port");
    if (device.size() > kLongestDevice) return std::string("the device name is too long");
    controller.device = std::string(device);
    return controller;
}

// One part of the option, "rig=3073@/dev/ttyUSB1", taken into the choice.
std::optional<std::string> takePart(HamlibChoice& choice, std::string_view part, bool& rotator, bool& uplink) {
    // The key keeps its equals sign, so a bare "rig" does not match "rig=" and is reported as
    // unknown. Later equals signs stay in the value.
    const std::size_t equals = part.find('=');
    const std::string_view key = part.substr(0, equals == std::string_view::npos ? part.size() : equals + 1);
    const std::string_view value = equals == std::string_view::npos ? std::string_view{} : part.substr(equals + 1);
    if (key != "rot=" && key != "rig=" && key != "uplink=")
        return "'" + std::string(part) + "' is none of rot=, rig= and uplink=";
    // The rotator and the up-link need flags of their own: the rotator is no optional, and the
    // up-link has two forms. One flag for both forms means "uplink=split,uplink=2@x" is refused,
    // so a parsed choice has at most one of splitUplink and transmitter.
    const bool twice = key == "rot=" ? rotator : key == "rig=" ? choice.receiver.has_value() : uplink;
    if (twice) return std::string(key) + " comes twice";
    if (key == "uplink=" && value == "split") {
        choice.splitUplink = uplink = true;
        return std::nullopt;
    }
    auto controller = controllerOf(value);
    if (controller.isError()) {
        // The message from controllerOf is replaced here because it does not mention the other
        // accepted value, split.
        if (key == "uplink=") return "uplink=: wants split, or MODEL@DEVICE for a second rig";
        return std::string(key) + ": " + controller.error();
    }
    if (key == "rot=") {
        choice.rotator = *controller;
        rotator = true;
    } else if (key == "rig=") {
        choice.receiver = *controller;
    } else {
        choice.transmitter = *controller;
        uplink = true;
    }
    return std::nullopt;
}

// The parts may come in any order, so what depends on several of them is checked after the loop. A
// comma always ends a part, so a device name cannot contain one, and a trailing comma leaves an
// empty part that takePart refuses.
platform::ErrorOr<HamlibChoice, std::string> hamlibChoiceOf(std::string_view text) {
    HamlibChoice choice;
    bool rotator = false;
    bool uplink = false;
    if (text.empty()) return std::string("wants the rotator, rot=MODEL@DEVICE");
    while (true) {
        const std::size_t comma = text.find(',');
        if (auto wrong = takePart(choice, text.substr(0, comma), rotator, uplink)) return *wrong;
        if (comma == std::string_view::npos) break;
        text = text.substr(comma + 1);
    }
    if (!rotator) return std::string("wants the rotator, rot=MODEL@DEVICE");
    // This must come before the comparison below: a transmitter is set together with the uplink
    // flag, so past this line a transmitter implies a receiver to compare it with.
    if (uplink && !choice.receiver) return std::string("uplink= wants the rig that receives, rig=MODEL@DEVICE");
    // One device is one rig: as a second rig it would be tuned on the VFO the
    // receiver is on, which would then stand on the up-link.
    if (choice.transmitter && choice.transmitter->device == choice.receiver->device)
        return "uplink= names " + choice.transmitter->device +
               ", the device of the rig that receives; its transmit VFO is uplink=split";
    return choice;
}

}  // namespace

platform::ErrorOr<DeviceChoice, UnknownDevice> parseDeviceChoice(std::string_view option, std::string_view value) {
    // Any option other than "--lpt" is treated as the serial one. "sim" is accepted for both,
    // ppdev and hamlib for the parallel option, tty for the serial one.
    const bool parallel = option == "--lpt";
    const std::string named = std::string(option) + ": ";
    if (value == "sim") return DeviceChoice{DeviceKind::Sim, {}};
    if (parallel && startsWith(value, kPpdevPrefix)) {
        const std::string_view path = value.substr(kPpdevPrefix.size());
        if (path.empty()) return UnknownDevice{named + "ppdev: wants the port's device file, as in ppdev:/dev/parport0"};
        return DeviceChoice{DeviceKind::Ppdev, std::string(path)};
    }
    if (parallel && startsWith(value, kHamlibPrefix)) {
        auto choice = hamlibChoiceOf(value.substr(kHamlibPrefix.size()));
        if (choice.isError())
            return UnknownDevice{named + std::string(value) + ": " + choice.error() + " (" + std::string(kHamlibForm) + ")"};
        return DeviceChoice{DeviceKind::Hamlib, {}, *choice};
    }
    if (!parallel && startsWith(value, kTtyPrefix)) {
        const std::string_view path = value.substr(kTtyPrefix.size());
        if (path.empty()) return UnknownDevice{named + "tty: wants the port's device file, as in tty:/dev/ttyUSB0"};
        return DeviceChoice{DeviceKind::Tty, std::string(path)};
    }
    // A prefix that belongs to the other option also ends here: "--lpt" with "tty:/dev/ttyUSB0" is
    // an unknown device, and the list names what that option accepts.
    const std::string known = parallel ? "sim, ppdev:/dev/parportN, " + std::string(kHamlibForm) : "sim, tty:/dev/ttyXXX";
    return UnknownDevice{named + "unknown device '" + std::string(value) + "' (the devices there are: " + known + ")"};
}

// The inverse of hamlibChoiceOf, with the prefix in front. The parts come out in a fixed order
// whatever order was typed: "rig=3@b,rot=2@a" returns as "hamlib:rot=2@a,rig=3@b".
std::string hamlibOption(const HamlibChoice& choice) {
    const auto controller = [](const HamlibController& c) { return std::to_string(c.model) + "@" + c.device; };
    std::string text = std::string(kHamlibPrefix) + "rot=" + controller(choice.rotator);
    if (choice.receiver) text += ",rig=" + controller(*choice.receiver);
    if (choice.splitUplink) text += ",uplink=split";
    if (choice.transmitter) text += ",uplink=" + controller(*choice.transmitter);
    return text;
}

}  // namespace kiertola::devices
