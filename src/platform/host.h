#pragma once
// What the program needs from whoever shows the PC to a person (a frontend):
// time, waiting, sound, and a chance to pump events and present the screen at
// every point where the program polls the keyboard or waits.

#include <cstdint>

namespace kiertola::platform {

struct Pc;

// A local date and time of day as the PC clock gives it.
struct LocalTime {
    int year = 2000;   // four digits
    int month = 1;     // 1..12
    int day = 1;       // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
};

enum class PollReason {
    KeyCheck,  // the program asks whether a key is waiting
    // The same question at the one point of a tracking step where the step
    // may let time pass (the point that reads F5, F6 and F7): a frontend that
    // paces tracking waits here, until the next step is due or a key arrives,
    // so that a key pressed meanwhile is read here.
    PacedKeyCheck,     // real time: the screen changes as the clock moves on
    TestStepKeyCheck,  // test mode: the clock runs faster, every step changes the screen
    KeyWait,  // the program waits for a key; called repeatedly until one arrives
};

enum class PortDirection { In, Out };

class Host {
public:
    virtual ~Host() = default;

    // Called once, after the PC exists, before the program runs.
    virtual void attach(Pc& pc) = 0;

    // Keyboard poll or wait: pump events, feed keys, present when due. May end
    // the program (by throwing ProgramEnd) when the operator closes the window
    // or a script runs out.
    virtual void poll(PollReason reason) = 0;

    // Blocking wait in milliseconds; the screen stays live meanwhile.
    virtual void delay(int milliseconds) = 0;

    virtual LocalTime localTime() = 0;

    virtual void sound(int hertz) = 0;
    virtual void noSound() = 0;
    virtual void bell() = 0;

    // Whether the display offers the 640 x 480 x 16 colour graphics screen.
    virtual bool vgaPresent() const = 0;

    // Every port access, for logs. Cheap to ignore.
    virtual void portAccess(PortDirection, std::uint16_t /*port*/, std::uint8_t /*value*/) {}
};

}  // namespace kiertola::platform
