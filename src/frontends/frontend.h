#pragma once
// A frontend shows the PC to a person (or to a script) and serves the program's
// waits. app/ chooses one; nothing else under src/ knows which is in use.

#include <chrono>
#include <cstdint>
#include <string_view>

#include "platform/device_panel.h"
#include "platform/host.h"

namespace kiertola::frontends {

class Frontend : public platform::Host {
public:
    // After the program has ended with this code: last work on the final
    // screen (a script's remaining dumps, say). Returns the exit code to use.
    virtual int finish(int code) { return code; }
    // The program has ended on a screen that carries a message for the
    // operator (a stop screen): keep it where the person can read it. True
    // when it stays on the terminal that standard error writes to, so that
    // the message need not be written there again.
    virtual bool keepMessageScreen() { return false; }
    // Puts the person's terminal or window back as it was.
    virtual void close() {}
    // The devices on the ports, for a frontend that works their switches (a
    // script's device lines, keys); they outlive the run.
    virtual void attachDevices(platform::DevicePanel& /*panel*/) {}
    // What a device did ("com1 byte 0x41"), for a frontend that keeps a log.
    virtual void deviceNote(std::string_view /*event*/) {}
    // Milliseconds of a steady clock by which the simulated devices turn and
    // count: the virtual clock of a headless run, real time otherwise. Unlike
    // the PC's clock (localTime) it is never paced, so a device may read it at
    // every port access.
    virtual std::int64_t deviceMilliseconds() {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace kiertola::frontends
