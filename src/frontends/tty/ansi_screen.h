#pragma once
// What to send a terminal so that it shows a frame: on the first frame (and
// after a resize or a return from the background) everything, afterwards only
// the cells that changed, so a tracking run over SSH sends a few dozen bytes a
// step. Colours are the 16 ANSI colours (SGR 30-37 and 90-97 for the
// characters, 40-47 and 100-107 for the cells), blinking is SGR 5, characters
// are UTF-8.

#include <string>

#include "frontends/tty/terminal_frame.h"

namespace kiertola::frontends::tty {

// The ANSI colour number (0..7 normal, 8..15 bright) of a VGA colour.
int ansiColourOf(int vgaColour);

// The frame as lines for the terminal's own screen once the program has
// ended, in their colours: the rows down to the last one with anything on
// it, each to its last cell that shows something.
std::string linesOf(const TerminalFrame& frame);

class AnsiScreen {
public:
    // The bytes that turn what the terminal shows into this frame.
    std::string update(const TerminalFrame& frame);
    // The terminal's contents are unknown (resized, resumed): redraw it all next time.
    void forget() { known_ = false; }

private:
    void moveTo(std::string& out, int column, int row);
    void setAttributes(std::string& out, const TerminalCell& cell);

    TerminalFrame shown_;
    bool known_ = false;
    // The terminal's state while bytes are composed.
    int cursorColumn_ = 0;
    int cursorRow_ = 0;
    bool attributesKnown_ = false;
    TerminalCell attributes_;
    bool cursorVisible_ = false;
};

}  // namespace kiertola::frontends::tty
