/*
 * Takes a terminal into raw mode and the alternate screen and hands it back, with the state its
 * signal handlers need kept in static variables. A handler records what was asked in a flag and
 * writes a byte to the wake pipe, so that a loop polling signalDescriptor() wakes and collects the
 * flags with takeSignals(). open() makes the pipe before the constructor installs the handlers,
 * and restore() removes the handlers before it closes the pipe. A crash handler bypasses the flags
 * and puts the terminal back on the spot.
 */
#include "frontends/tty/terminal_session.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace kiertola::frontends::tty {

namespace {

// The terminal as it was, and the signal traffic, live outside the session
// because signal handlers reach only static storage.
termios gOriginal{};
termios gRaw{};
int gInput = -1;
int gOutput = -1;
int gWakePipe[2] = {-1, -1};
volatile std::sig_atomic_t gActive = 0;
volatile std::sig_atomic_t gEndCode = -1;
volatile std::sig_atomic_t gRedraw = 0;

// Autowrap is turned off as well, so that a character in the last column does not push the output
// on to a new line.
constexpr std::string_view kEnterScreen = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[2J";
constexpr std::string_view kLeaveScreen = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr std::array<int, 6> kHandledSignals = {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH};
// Slot i belongs to signal i of the matching list above, so sizes and order must stay in step.
std::array<struct sigaction, 5> gPreviousCrash{};
std::array<struct sigaction, 6> gPreviousHandled{};

void writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Only async-signal-safe calls from here on, down to the handlers.
void leaveRawMode() {
    writeAll(gOutput, kLeaveScreen);
    // TCSADRAIN lets the leave string go out before the modes change.
    tcsetattr(gInput, TCSADRAIN, &gOriginal);
}

void enterRawMode() {
    tcsetattr(gInput, TCSADRAIN, &gRaw);
    writeAll(gOutput, kEnterScreen);
}

void wake() {
    const int savedErrno = errno;
    const char byte = 1;
    // The pipe does not block: when it is full the write fails, which loses nothing because the
    // pipe is readable already.
    [[maybe_unused]] const ssize_t ignored = ::write(gWakePipe[1], &byte, 1);
    errno = savedErrno;
}

void onSignal(int signal) {
    if (!gActive) return;
    switch (signal) {
    case SIGINT:
        if (gEndCode >= 0) {  // asked before and not heard: the program is stuck
            leaveRawMode();
            _exit(128 + SIGINT);
        }
        gEndCode = 0;
        break;
    case SIGTERM:
    case SIGHUP:
        if (gEndCode < 0) gEndCode = 128 + signal;
        break;
    case SIGTSTP: {
        const int savedErrno = errno;
        leaveRawMode();
        // SIGTSTP is caught and so no longer stops the process by itself; SIGSTOP, which cannot be
        // caught, does.
        kill(getpid(), SIGSTOP);
        // Continued.
        enterRawMode();
        gRedraw = 1;
        errno = savedErrno;
        break;
    }
    case SIGCONT:  // the shell may have set the terminal its own way meanwhile
        tcsetattr(gInput, TCSADRAIN, &gRaw);
        gRedraw = 1;
        break;
    case SIGWINCH:
        gRedraw = 1;
        break;
    default:
        break;
    }
    wake();
}

void onCrash(int signal, siginfo_t* info, void*) {
    if (gActive) {
        gActive = 0;
        leaveRawMode();
    }
    // The signal goes on as it would have without us: for a fault, the
    // instruction faults again on return; a signal sent is sent again.
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i)
        if (kCrashSignals[i] == signal) sigaction(signal, &gPreviousCrash[i], nullptr);
    // A code of 0 or less marks a signal sent by a process, abort() included. The signal is
    // blocked while this handler runs, so the raised one arrives after the return, under the
    // previous action.
    if (info->si_code <= 0) raise(signal);
}

void installHandlers() {
    for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
        struct sigaction action{};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        // Interrupted reads and writes resume, but ppoll still returns with EINTR; the byte in the
        // wake pipe then makes the next poll return.
        action.sa_flags = SA_RESTART;
        sigaction(kHandledSignals[i], &action, &gPreviousHandled[i]);
    }
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
        struct sigaction action{};
        action.sa_sigaction = onCrash;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_SIGINFO | SA_RESETHAND;
        sigaction(kCrashSignals[i], &action, &gPreviousCrash[i]);
    }
}

void removeHandlers() {
    for (std::size_t i = 0; i < kHandledSignals.size(); ++i) sigaction(kHandledSignals[i], &gPreviousHandled[i], nullptr);
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) sigaction(kCrashSignals[i], &gPreviousCrash[i], nullptr);
}

}  // namespace

std::unique_ptr<TerminalSession> TerminalSession::open(int input, int output) {
    if (gActive || !isatty(input) || !isatty(output)) return nullptr;
    termios original{};
    if (tcgetattr(input, &original) != 0) return nullptr;
    if (pipe2(gWakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
    return std::unique_ptr<TerminalSession>(new TerminalSession(input, output, original));
}

TerminalSession::TerminalSession(int input, int output, const termios& original) : input_(input), output_(output) {
    gOriginal = original;
    gRaw = original;
    // Keys one by one without echo; Ctrl+C and Ctrl+Z stay signals.
    gRaw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL | IEXTEN));
    gRaw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | INPCK));
    // With both at 0 a read returns at once, with 0 bytes when no key waits, so 0 does not mean
    // the end of input.
    gRaw.c_cc[VMIN] = 0;
    gRaw.c_cc[VTIME] = 0;
    gInput = input;
    gOutput = output;
    gEndCode = -1;
    gRedraw = 0;
    installHandlers();
    enterRawMode();
    gActive = 1;
}

TerminalSession::~TerminalSession() { restore(); }

void TerminalSession::restore() {
    if (restored_) return;
    restored_ = true;
    if (gActive) {
        // Cleared before the terminal is put back: a Ctrl+Z in between would otherwise have
        // onSignal take the raw screen again.
        gActive = 0;
        leaveRawMode();
    }
    removeHandlers();
    ::close(gWakePipe[0]);
    ::close(gWakePipe[1]);
    gWakePipe[0] = gWakePipe[1] = -1;
}

int TerminalSession::signalDescriptor() const { return gWakePipe[0]; }

TerminalSize TerminalSession::size() const {
    winsize window{};
    if (ioctl(output_, TIOCGWINSZ, &window) != 0 || window.ws_col == 0 || window.ws_row == 0) return {};
    return {window.ws_col, window.ws_row};
}

TerminalSession::Signals TerminalSession::takeSignals() {
    char drained[64];
    // Drained before the flags are read: a signal that comes after this leaves a new byte, so the
    // next poll wakes for it.
    while (::read(gWakePipe[0], drained, sizeof drained) > 0) {
    }
    Signals signals;
    // The end code is not cleared: later calls report it again, and a further Ctrl+C finds it set
    // and exits at once.
    if (gEndCode >= 0) signals.endCode = static_cast<int>(gEndCode);
    signals.redraw = gRedraw != 0;
    gRedraw = 0;
    return signals;
}

bool TerminalSession::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(output_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace kiertola::frontends::tty
