#pragma once
// Debian's Hamlib network daemons with their dummy devices (rotctld -m 1,
// rigctld -m 1 of libhamlib-utils) on loopback at a free port, for the test
// that starts one: stopped when it goes, whatever the test's end. The test
// may kill one as a daemon that dies, start it again at the same port, and
// stop it (SIGSTOP) as one that hangs.

#include <string>
#include <sys/types.h>

namespace kiertola::testing {

class HamlibDaemon {
public:
    enum class Kind { Rotator, Rig };
    // Throws std::runtime_error when it cannot be started.
    explicit HamlibDaemon(Kind kind);
    HamlibDaemon(const HamlibDaemon&) = delete;
    HamlibDaemon& operator=(const HamlibDaemon&) = delete;
    ~HamlibDaemon();

    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

    void kill();    // SIGKILL, and the process reaped
    void start();   // again, at the same port, its device as a fresh dummy's
    void pause();   // SIGSTOP: the connections stay, nothing answers
    void resume();  // SIGCONT

    // What Debian's own clients read from it: "rotctl -m 2 ... p" (azimuth,
    // elevation) or "rigctl -m 2 ... f" (Hz).
    struct Position {
        double azimuth = 0;
        double elevation = 0;
    };
    Position rotatorPosition() const;
    // The receive VFO (the current one), or the split transmit VFO (VFOB
    // of the dummy rig). Hamlib 4.5's rigctl reads the split frequency from
    // the current VFO, so the transmit VFO is read by choosing it, and the
    // current one chosen again: only while nothing else uses the daemon.
    enum class Vfo { Receive, Transmit };
    double rigFrequency(Vfo vfo = Vfo::Receive) const;

private:
    Kind kind_;
    int port_ = 0;
    pid_t pid_ = -1;
    bool paused_ = false;
};

// Whether rotctld and rigctld are installed (tools/install-deps.sh test).
bool hamlibDaemonsInstalled();

}  // namespace kiertola::testing
