#include "support/hamlib_daemons.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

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

bool accepts(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool connected = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return connected;
}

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

void HamlibDaemon::start() {
    if (pid_ >= 0) return;
    const std::string program = kind_ == Kind::Rotator ? "rotctld" : "rigctld";
    const std::string port = std::to_string(port_);
    std::vector<std::string> words{program, "-m", "1", "-T", "127.0.0.1", "-t", port};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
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
    while (!accepts(port_) || !reads()) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_ || std::chrono::steady_clock::now() > deadline) {
            kill();
            throw std::runtime_error(program + " did not listen at port " + port);
        }
        std::this_thread::sleep_for(10ms);
    }
}

void HamlibDaemon::kill() {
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

}  // namespace kiertola::testing
