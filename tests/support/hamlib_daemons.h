#pragma once
// Debian's Hamlib network daemons with their dummy devices (rotctld -m 1,
// rigctld -m 1 of libhamlib-utils) on loopback at a free port, for the test
// that starts one: stopped when it goes, whatever the test's end. The test
// may kill one as a daemon that dies, start it again at the same port, and
// stop it (SIGSTOP) as one that hangs.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

// A controller that misbehaves: a daemon on loopback at a free port of its
// own in front of a HamlibDaemon, passing every line on and every answer
// back, until the test makes it misbehave. Stopped when it goes.
class MisbehavingDaemon {
public:
    // Throws std::runtime_error when it cannot listen.
    explicit MisbehavingDaemon(const HamlibDaemon& behind);
    MisbehavingDaemon(const MisbehavingDaemon&) = delete;
    MisbehavingDaemon& operator=(const MisbehavingDaemon&) = delete;
    ~MisbehavingDaemon();

    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

    // Babbling: nothing passed on, and every connection, new ones too, sent
    // `text` every `every` (as much of it as the connection takes then).
    void babble(const std::string& text, std::chrono::milliseconds every);
    // One byte every 0.3 s, and never the end of a line.
    void trickle() { babble("1", std::chrono::milliseconds(300)); }
    // A command (the first word of its line: "p", "\\dump_state", "f") answered
    // with `text`, after `delay`, instead of the daemon's answer.
    void answer(const std::string& command, const std::string& text,
                std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    // Every misbehaviour ended: the daemon answers again.
    void behave();

    // The command lines its clients sent, in order.
    std::vector<std::string> commands() const;
    int connectionsAccepted() const;
    int connectionsOpen() const;

private:
    struct Client;
    struct Answer {
        std::string text;
        std::chrono::milliseconds delay;
    };
    void serve();
    void lineFrom(Client& client, const std::string& line);

    int port_ = 0;
    int behindPort_ = 0;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    mutable std::mutex mutex_;
    bool stopping_ = false;
    std::string babble_;  // empty: it does not babble
    std::chrono::milliseconds babbleEvery_{0};
    std::map<std::string, Answer> answers_;
    std::vector<std::string> commands_;
    std::vector<std::unique_ptr<Client>> clients_;
    int accepted_ = 0;
    std::thread thread_;  // last
};

// Whether rotctld and rigctld are installed (tools/install-deps.sh test).
bool hamlibDaemonsInstalled();

}  // namespace kiertola::testing
