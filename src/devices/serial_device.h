#pragma once
// The far end of a COM port's serial line: a simulated transceiver, and later
// a Linux serial port. The UART in front of it (uart.h) turns the program's
// register writes into settings and bytes for it.

#include "devices/panel_device.h"
#include "platform/serial_line.h"

namespace kiertola::devices {

class SerialDevice : public platform::SerialLine, public PanelDevice {};

}  // namespace kiertola::devices
