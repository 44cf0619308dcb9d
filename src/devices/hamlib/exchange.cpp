/*
 * Holds the lookups that lead from a Controller to its state, wake-up condition and done flag in
 * the shared Exchange, and words the operator's message about controllers that do not answer. The
 * message is built anew from all three states at each change, so it tells how things stand now and
 * not just what changed.
 */
#include "devices/hamlib/exchange.h"

#include <cmath>
#include <vector>

#include "platform/cp437.h"

namespace kiertola::devices::hamlib {

namespace {

// This order is also the order of the names in the operator's message.
constexpr Controller kControllers[] = {Controller::Rotator, Controller::Receiver, Controller::Transmitter};

std::string_view nameOf(Controller controller) {
    switch (controller) {
    case Controller::Rotator: return "rotaattori";
    case Controller::Receiver: return "rigi";
    case Controller::Transmitter: break;
    }
    return "lähetin";
}

std::string troubleText(const Exchange& exchange, Controller controller) {
    return "Hamlib: " + std::string(nameOf(controller)) + " ei vastaa (" + exchange.state(controller).trouble +
           "), yritetään uudelleen";
}

// "rotaattori", "rotaattori eikä rigi", "rotaattori, rigi eikä lähetin".
std::string namesOf(const std::vector<Controller>& controllers) {
    std::string text;
    for (std::size_t i = 0; i < controllers.size(); ++i) {
        if (i > 0) text += i + 1 == controllers.size() ? " eikä " : ", ";
        text += nameOf(controllers[i]);
    }
    return text;
}

}  // namespace

bool TunedFrequency::settled() const {
    // The rig's reading may be off by less than 1 Hz: for 145900000 wanted, 145900000.4 is settled
    // and 145900001 is not. What was sent has to match exactly.
    constexpr double kSameHertz = 1;
    return !wantedHz || (tunedHz == wantedHz && readHz && std::abs(*readHz - *wantedHz) < kSameHertz);
}

ControllerState& Exchange::state(Controller controller) {
    // The cast is allowed because the object itself is not const here; both overloads thus share
    // one switch.
    return const_cast<ControllerState&>(static_cast<const Exchange&>(*this).state(controller));
}

const ControllerState& Exchange::state(Controller controller) const {
    switch (controller) {
    case Controller::Rotator: return rotator;
    case Controller::Receiver: return receiver;
    case Controller::Transmitter: break;
    }
    return transmitter;
}

std::condition_variable& Exchange::wake(Controller controller) {
    switch (controller) {
    case Controller::Rotator: return rotatorWake;
    case Controller::Receiver: return receiverWake;
    case Controller::Transmitter: break;
    }
    return transmitterWake;
}

bool& Exchange::done(Controller controller) {
    switch (controller) {
    case Controller::Rotator: return rotatorDone;
    case Controller::Receiver: return receiverDone;
    case Controller::Transmitter: break;
    }
    return transmitterDone;
}

// The caller holds the exchange's mutex. If `changed` answers again while another controller is
// silent, the text names the silent one; "vastaa taas" appears when none is left silent.
void tellOperator(Exchange& exchange, Controller changed) {
    if (!exchange.notices) return;
    std::vector<Controller> down;
    for (const Controller controller : kControllers)
        if (silent(exchange.state(controller))) down.push_back(controller);
    std::string text;
    if (down.size() > 1) {
        text = "Hamlib: " + namesOf(down) + " vastaa, yritetään uudelleen";
    } else if (down.size() == 1) {
        text = troubleText(exchange, down.front());
    } else {
        text = "Hamlib: " + std::string(nameOf(changed)) + " vastaa taas";
    }
    exchange.notices->post(platform::toCp437(text), !down.empty());
}

}  // namespace kiertola::devices::hamlib
