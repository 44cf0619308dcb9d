#pragma once
// The PC the program runs on: screen, keyboard, speaker, clock, I/O ports and
// the data directory, all served by one frontend (the Host).

#include <filesystem>

#include "platform/clock.h"
#include "platform/device_notices.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/port_bus.h"
#include "platform/radio_tuning.h"
#include "platform/speaker.h"
#include "platform/video.h"

namespace kiertola::platform {

struct Pc {
    explicit Pc(Host& frontend, std::filesystem::path dataDirectory = ".")
        : host(frontend), video(frontend), keyboard(frontend), speaker(frontend), clock(frontend),
          ports(frontend), files(std::move(dataDirectory)) {}
    Pc(const Pc&) = delete;
    Pc& operator=(const Pc&) = delete;

    Host& host;
    Video video;
    Keyboard keyboard;
    Speaker speaker;
    Clock clock;
    PortBus ports;
    Files files;
    DeviceNotices deviceNotices;  // posted by the devices, shown by the program
    RadioTuning tuning;           // where frequency control wants the radio; taken by tuning hardware
};

}  // namespace kiertola::platform
