/*
 * Works out one Finnish notice from how both controllers stand at the moment of the call and posts
 * it in code page 437, marked true while either is silent. The controllers' states are read
 * straight from the Exchange, so the caller must hold its mutex.
 */
#include "devices/hamlib/exchange.h"

#include "platform/cp437.h"

namespace kiertola::devices::hamlib {

namespace {

std::string_view nameOf(Controller controller) { return controller == Controller::Rotator ? "rotaattori" : "rigi"; }

const ControllerState& stateOf(const Exchange& exchange, Controller controller) {
    return controller == Controller::Rotator ? exchange.rotator : exchange.receiver;
}

std::string troubleText(const Exchange& exchange, Controller controller) {
    return "Hamlib: " + std::string(nameOf(controller)) + " ei vastaa (" + stateOf(exchange, controller).trouble +
           "), yritetään uudelleen";
}

}  // namespace

void tellOperator(Exchange& exchange, Controller changed) {
    if (!exchange.notices) return;
    const bool rotatorDown = silent(exchange.rotator);
    const bool receiverDown = silent(exchange.receiver);
    std::string text;
    if (rotatorDown && receiverDown) {
        text = "Hamlib: rotaattori eikä rigi vastaa, yritetään uudelleen";
    } else if (rotatorDown || receiverDown) {
        // The text names whichever controller is silent, not `changed`: when the rig comes back
        // while the rotator is still silent, the notice is about the rotator.
        text = troubleText(exchange, rotatorDown ? Controller::Rotator : Controller::Receiver);
    } else {
        text = "Hamlib: " + std::string(nameOf(changed)) + " vastaa taas";
    }
    exchange.notices->post(platform::toCp437(text), rotatorDown || receiverDown);
}

}  // namespace kiertola::devices::hamlib
