#pragma once
// The terminal while the program has it: raw input (keys one by one, no echo;
// Ctrl+C still a signal), the alternate screen, no cursor. It is put back as
// it was whichever way the run ends: the destructor on an orderly end and on
// an exception, and the signal handlers on a signal.
//
// Signals, as the person expects them of a terminal program:
//  - Ctrl+C (SIGINT) ends the program as F10 does, code 0; SIGTERM and SIGHUP
//    end it with 128 + the signal. The end comes at the program's next
//    keyboard poll or delay; a second Ctrl+C before then puts the terminal
//    back and ends the process at once (code 130).
//  - Ctrl+Z (SIGTSTP) puts the terminal back and stops; on return the raw
//    screen is taken again and redrawn.
//  - SIGWINCH (a resize) redraws at the new size.
//  - A crash (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) puts the terminal back
//    before the signal goes on as it would have.
// Only one session exists at a time: signal handlers cannot be told apart.

#include <termios.h>

#include <memory>
#include <optional>
#include <string_view>

namespace kiertola::frontends::tty {

struct TerminalSize {
    int columns = 80;
    int rows = 25;
};

class TerminalSession {
public:
    // Takes the terminal on these descriptors; null when they are no terminal
    // (or a session is open already).
    static std::unique_ptr<TerminalSession> open(int input, int output);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Puts the terminal back; the session is over. Safe to call twice.
    void restore();

    int input() const { return input_; }
    int output() const { return output_; }
    // Readable when a signal has arrived (for poll).
    int signalDescriptor() const;
    TerminalSize size() const;

    // What the signals asked for since the last look; each is cleared by looking.
    struct Signals {
        std::optional<int> endCode;  // end the program with this code
        bool redraw = false;         // resized or resumed
    };
    Signals takeSignals();

    // Writes everything (a slow terminal makes this wait). False once the
    // terminal is gone.
    bool write(std::string_view bytes);

private:
    TerminalSession(int input, int output, const termios& original);

    int input_;
    int output_;
    bool restored_ = false;
};

}  // namespace kiertola::frontends::tty
