/*
 * Runs a real rotctld or rigctld as a child process and, for tests of faults, a line proxy in
 * front of it. HamlibDaemon picks a free port, spawns the program there and returns from its
 * constructor only once the daemon has answered a query from Hamlib's own client.
 * MisbehavingDaemon has one thread, serve(), which gives each client a connection of its own to
 * the daemon behind and moves lines one way and answers the other. The test's calls only change
 * settings or read records under mutex_, which serve() holds except while it waits in poll. A byte
 * in the wake_ pipe ends that wait early.
 */
#include "support/hamlib_daemons.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace kiertola::testing {

namespace {

using namespace std::chrono_literals;

// A port the kernel gives nobody else at the moment.
int freeLoopbackPort() {
    // The address is bound with port 0, so the kernel picks a port and getsockname tells which.
    // The port is free again once the socket is closed, so another process can take it before the
    // daemon does; start() checks for that and the constructor tries again.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (s >= 0) ::close(s);
        throw std::runtime_error("no free loopback port");
    }
    ::close(s);
    return ntohs(address.sin_port);
}

// Port 0 leaves the choice of a port to the kernel when the address is bound.
sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

// A connection to the loopback port, or -1.
int connectTo(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(port);
    if (s >= 0 && ::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return s;
    if (s >= 0) ::close(s);
    return -1;
}

// Tells only that something listens at the port, not that it is our daemon.
bool accepts(int port) {
    const int s = connectTo(port);
    if (s >= 0) ::close(s);
    return s >= 0;
}

// Repeats send until the whole text is gone, as one call may take only a part. MSG_NOSIGNAL turns
// a vanished peer into an error instead of a SIGPIPE that would end the test process. The error is
// not reported: serve() learns of the closed connection from its own recv.
void sendAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// Returns what the shell command wrote to standard output. Its exit status is not looked at, so
// callers recognise a failed command by output that does not parse as numbers.
std::string output(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe.get())) text += buffer;
    return text;
}

}  // namespace

bool hamlibDaemonsInstalled() {
    return ::access("/usr/bin/rotctld", X_OK) == 0 && ::access("/usr/bin/rigctld", X_OK) == 0;
}

// Up to five ports are tried, one for each attempt. A start() that throws leaves pid_ at -1, which
// keeps the loop going; the fifth failure goes on to the caller.
HamlibDaemon::HamlibDaemon(Kind kind) : kind_(kind) {
    for (int attempt = 0; attempt < 5 && pid_ < 0; ++attempt) {
        port_ = freeLoopbackPort();
        try {
            start();
        } catch (const std::runtime_error&) {
            if (attempt == 4) throw;
        }
    }
}

HamlibDaemon::~HamlibDaemon() { kill(); }

// Does nothing while a process is held. On every throw pid_ is -1 again and no child is left
// behind, which the constructor's retries rely on.
void HamlibDaemon::start() {
    if (pid_ >= 0) return;
    const std::string program = kind_ == Kind::Rotator ? "rotctld" : "rigctld";
    const std::string port = std::to_string(port_);
    std::vector<std::string> words{program, "-m", "1", "-T", "127.0.0.1", "-t", port};
    std::vector<char*> argv;
    // argv points into the strings of words, so words must stay unchanged until the spawn is done.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawnp returns the error number itself and looks the program up in PATH.
    const int error = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + program);
    pid_ = pid;
    paused_ = false;
    // Listening is not yet answering: the daemon may open its device after
    // it listens. It is ready when its own client reads it.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    const auto reads = [this] {
        try {
            if (kind_ == Kind::Rotator)
                rotatorPosition();
            else
                rigFrequency();
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    };
    // waitpid gives 0 while the child runs and its pid once it has ended. That call also reaps it,
    // so pid_ must be cleared: the number may then belong to another process.
    const auto ended = [this] {
        if (::waitpid(pid_, nullptr, WNOHANG) != pid_) return false;
        pid_ = -1;  // reaped
        return true;
    };
    while (!accepts(port_) || !reads()) {
        // If the child has ended, kill() finds pid_ at -1 and does nothing; after the deadline it
        // ends the child that is still running.
        if (ended() || std::chrono::steady_clock::now() > deadline) {
            kill();
            throw std::runtime_error(program + " did not listen at port " + port);
        }
        std::this_thread::sleep_for(10ms);
    }
    // What answered may be another test's daemon that took the port first,
    // ours having ended when it could not have it: never take that one.
    std::this_thread::sleep_for(20ms);
    if (ended()) throw std::runtime_error(program + " found port " + port + " taken");
}

void HamlibDaemon::kill() {
    // The check matters beyond saving work: a signal sent to pid -1 goes to every process the user
    // may signal. SIGKILL also ends a process stopped by pause(), so no resume() is needed first.
    if (pid_ < 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    paused_ = false;
}

void HamlibDaemon::pause() {
    if (pid_ >= 0 && !paused_) ::kill(pid_, SIGSTOP);
    paused_ = true;
}

void HamlibDaemon::resume() {
    if (pid_ >= 0 && paused_) ::kill(pid_, SIGCONT);
    paused_ = false;
}

// Runs a new rotctl process for each reading, so it makes a connection of its own to the daemon.
HamlibDaemon::Position HamlibDaemon::rotatorPosition() const {
    std::istringstream in(output("rotctl -m 2 -r " + address() + " p 2>/dev/null"));
    Position position;
    if (!(in >> position.azimuth >> position.elevation)) throw std::runtime_error("rotctl read no position");
    return position;
}

double HamlibDaemon::rigFrequency(Vfo vfo) const {
    const std::string commands = vfo == Vfo::Receive ? " f" : " V VFOB f V VFOA";
    std::istringstream in(output("rigctl -m 2 -r " + address() + commands + " 2>/dev/null"));
    double hertz = 0;
    if (!(in >> hertz)) throw std::runtime_error("rigctl read no frequency");
    return hertz;
}

// One client's two sockets and what is pending between them. Destroying the object closes both, so
// erasing it from clients_ is how a connection is ended.
struct MisbehavingDaemon::Client {
    using Time = std::chrono::steady_clock::time_point;
    int fd = -1;
    int behind = -1;  // the connection to the daemon behind, for this client
    // Bytes not yet ended by a newline; a line may arrive in several pieces.
    std::string received;
    std::vector<std::pair<Time, std::string>> due;  // answers of its own, when they go
    Time nextBabble{};                              // while it babbles
    // Only a mark: the client stays in clients_ until the end of the round, as removing it earlier
    // would shift the places that match the poll entries.
    bool closed = false;
    ~Client() {
        if (fd >= 0) ::close(fd);
        if (behind >= 0) ::close(behind);
    }
};

// Only the port of the daemon behind is kept, so that daemon may be killed and started again
// meanwhile; clients that connect afterwards reach the new process.
MisbehavingDaemon::MisbehavingDaemon(const HamlibDaemon& behind) : behindPort_(behind.port()) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    // Both ends of wake_ are non-blocking: serve() can drain it until a read fails, and babble()
    // cannot get stuck writing to it while holding mutex_.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
        ::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (listener_ >= 0) ::close(listener_);
        throw std::runtime_error("the misbehaving daemon cannot listen");
    }
    port_ = ntohs(address.sin_port);
    // Started last, when the listener, the pipe and port_ are ready for serve().
    thread_ = std::thread([this] { serve(); });
}

// The thread uses the sockets and the pipe until it has been joined, so they are closed only after
// that. The byte in the pipe spares the wait for poll's timeout.
MisbehavingDaemon::~MisbehavingDaemon() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    (void)::write(wake_[1], "x", 1);
    thread_.join();
    clients_.clear();
    ::close(listener_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

// The first text goes out one period after the call, not at once. The thread is woken because its
// present wait may be longer than the new period.
void MisbehavingDaemon::babble(const std::string& text, std::chrono::milliseconds every) {
    const std::lock_guard lock(mutex_);
    babble_ = text;
    babbleEvery_ = every;
    for (const auto& client : clients_) client->nextBabble = std::chrono::steady_clock::now() + every;
    (void)::write(wake_[1], "x", 1);
}

// Replaces an earlier answer to the same command and holds for lines that arrive from now on. The
// text is sent as given, so it must bring its own line end.
void MisbehavingDaemon::answer(const std::string& command, const std::string& text,
                               std::chrono::milliseconds delay) {
    const std::lock_guard lock(mutex_);
    answers_[command] = {text, delay};
}

// Answers already waiting for their delay are still sent. The recorded commands and the connection
// count stay.
void MisbehavingDaemon::behave() {
    const std::lock_guard lock(mutex_);
    babble_.clear();
    answers_.clear();
}

std::vector<std::string> MisbehavingDaemon::commands() const {
    const std::lock_guard lock(mutex_);
    return commands_;
}

int MisbehavingDaemon::connectionsAccepted() const {
    const std::lock_guard lock(mutex_);
    return accepted_;
}

// A client that has hung up counts until serve() has noticed it.
int MisbehavingDaemon::connectionsOpen() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(clients_.size());
}

// The caller must hold mutex_. The line is recorded first, so commands() also shows lines that
// babbling swallows or that get an answer of our own.
void MisbehavingDaemon::lineFrom(Client& client, const std::string& line) {
    commands_.push_back(line);
    if (!babble_.empty()) return;
    // The first word: "F 145800000" gives "F". Without a space, find returns npos and the whole
    // line is the command.
    const std::string command = line.substr(0, line.find(' '));
    if (const auto own = answers_.find(command); own != answers_.end()) {
        client.due.emplace_back(std::chrono::steady_clock::now() + own->second.delay, own->second.text);
        return;
    }
    sendAll(client.behind, line + "\n");
}

void MisbehavingDaemon::serve() {
    using std::chrono::steady_clock;
    // Delayed answers are looked at only when poll returns, so this bounds how late they go: one
    // with a delay of 120 ms leaves about 120 to 170 ms after its line.
    constexpr std::chrono::milliseconds kLongestWait = 50ms;
    // As much of a text as a connection takes now.
    const auto offer = [](int fd, const std::string& text) {
        (void)::send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    };
    for (;;) {
        // Entry 0 is the pipe, 1 the listener, then two for each client: client 0 has 2 and 3,
        // client 1 has 4 and 5.
        std::vector<pollfd> watched{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        std::chrono::milliseconds wait = kLongestWait;
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) return;
            if (!babble_.empty()) wait = std::min(wait, babbleEvery_);
            for (const auto& client : clients_) {
                watched.push_back({client->fd, POLLIN, 0});
                watched.push_back({client->behind, POLLIN, 0});
            }
        }
        ::poll(watched.data(), watched.size(), static_cast<int>(wait.count()));
        // The lock was released during poll so that the test's calls could get in; stopping_ may
        // have been set meanwhile and is read again.
        const std::lock_guard lock(mutex_);
        if (stopping_) return;
        char buffer[4096];
        // Emptied completely, or the next poll would return at once.
        while (::read(wake_[0], buffer, sizeof buffer) > 0) {
        }
        const steady_clock::time_point now = steady_clock::now();
        // Only this thread adds and removes clients: those the poll looked at
        // are in the list, in their places.
        constexpr short kReadable = POLLIN | POLLHUP | POLLERR;
        for (std::size_t c = 0; c < clients_.size(); ++c) {
            Client& client = *clients_[c];
            if (watched[2 + 2 * c].revents & kReadable) {
                const ssize_t n = ::recv(client.fd, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    client.closed = true;
                    continue;
                }
                client.received.append(buffer, static_cast<std::size_t>(n));
                for (std::size_t end; (end = client.received.find('\n')) != std::string::npos;) {
                    std::string line = client.received.substr(0, end);
                    client.received.erase(0, end + 1);
                    if (!line.empty() && line.back() == '\r') line.pop_back();
                    lineFrom(client, line);
                }
            }
            if (watched[3 + 2 * c].revents & kReadable) {
                const ssize_t n = ::recv(client.behind, buffer, sizeof buffer, 0);
                // When the daemon behind goes, its client is dropped too and sees a closed
                // connection, as it would without the proxy.
                if (n <= 0) {
                    client.closed = true;
                    continue;
                }
                // While babbling, the daemon's answers are read and thrown away, so they do not
                // turn up after behave().
                if (babble_.empty()) sendAll(client.fd, std::string(buffer, static_cast<std::size_t>(n)));
            }
        }
        for (const auto& client : clients_) {
            auto& due = client->due;
            for (auto it = due.begin(); it != due.end();) {
                if (it->first > now) {
                    ++it;
                    continue;
                }
                if (babble_.empty()) sendAll(client->fd, it->second);
                it = due.erase(it);
            }
            if (!babble_.empty() && now >= client->nextBabble) {
                // This must not wait for a client that does not read: the thread holds mutex_,
                // which the test's calls need.
                offer(client->fd, babble_);
                client->nextBabble = now + babbleEvery_;
            }
        }
        // Erased after both loops and before a new client is added, so the places from poll held
        // for the whole round.
        std::erase_if(clients_, [](const std::unique_ptr<Client>& client) { return client->closed; });
        if (watched[1].revents & POLLIN) {
            const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            ++accepted_;
            auto client = std::make_unique<Client>();
            client->fd = fd;
            client->behind = connectTo(behindPort_);
            client->nextBabble = now + babbleEvery_;
            // If the daemon behind cannot be reached, the client is destroyed here, which closes
            // its connection; it has still been counted in accepted_.
            if (client->behind >= 0) clients_.push_back(std::move(client));
        }
    }
}

}  // namespace kiertola::testing
