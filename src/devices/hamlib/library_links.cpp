// The Hamlib unit's links through libhamlib. A handle is made afresh for
// every connection: after a failed open the library refuses to open the same
// handle again. The library keeps its messages in buffers all its handles
// share, so its calls are made one at a time (each is bounded by its
// time-out): the rotator's and the rig's workers take turns.
//
// The library's time-out is for each byte it reads: it reads an answer byte
// by byte, waiting up to the time-out for each, until the line ends or its
// buffer (64 bytes) is full. A controller that sends a byte every 0.3 s and
// never ends its line holds a call for about 19 s a line, the library's lock
// with it, and the call then "succeeds" with what the bytes spell. So every
// call is also given a deadline for the whole of it (CallWatch): when it
// passes, this process's connections to the controller are cut (a socket
// shut down, a serial device's descriptor put on /dev/null), the library's
// next read fails at once, and the call is given as failed whatever it
// returns. The worker then drops the connection and opens a fresh one.

#include <dirent.h>
#include <fcntl.h>
#include <hamlib/rig.h>
#include <hamlib/rotator.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "devices/hamlib/links.h"

namespace kiertola::devices::hamlib {

namespace {

std::mutex& libraryMutex() {
    static std::mutex mutex;
    return mutex;
}

using LibraryLock = std::lock_guard<std::mutex>;

// Once: the library quiet, and every backend it has loaded, so that it can
// tell which models it knows.
void prepareLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        rig_set_debug(RIG_DEBUG_NONE);
        rig_load_all_backends();
        rot_load_all_backends();
    });
}

// The library's message for an error code, with the lock held.
LinkError errorOf(int code) {
    const char* message = rigerror2(code);
    std::string reason = message ? message : "";
    reason = reason.substr(0, reason.find('\n'));
    return {reason.empty() ? "error " + std::to_string(code) : reason};
}

// "host:port", "[::1]:4533": a network device, whose host and port; a serial
// device ("/dev/ttyUSB0") or anything else is none.
std::optional<std::pair<std::string, std::string>> networkAddress(const std::string& device) {
    if (device.empty() || device[0] == '/') return std::nullopt;
    const std::size_t colon = device.rfind(':');
    if (colon == std::string::npos || colon + 1 == device.size()) return std::nullopt;
    std::string host = device.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    return std::pair{host, device.substr(colon + 1)};
}

// The addresses a network device's host and port resolve to.
using Addresses = std::vector<sockaddr_storage>;

bool samePeer(const sockaddr_storage& a, const sockaddr_storage& b) {
    if (a.ss_family != b.ss_family) return false;
    if (a.ss_family == AF_INET) {
        const auto& x = reinterpret_cast<const sockaddr_in&>(a);
        const auto& y = reinterpret_cast<const sockaddr_in&>(b);
        return x.sin_port == y.sin_port && x.sin_addr.s_addr == y.sin_addr.s_addr;
    }
    if (a.ss_family == AF_INET6) {
        const auto& x = reinterpret_cast<const sockaddr_in6&>(a);
        const auto& y = reinterpret_cast<const sockaddr_in6&>(b);
        return x.sin6_port == y.sin6_port && std::memcmp(&x.sin6_addr, &y.sin6_addr, sizeof x.sin6_addr) == 0;
    }
    return false;
}

// Cuts every connection this process has to a controller, so that a library
// call waiting on one fails at its next read: the sockets connected to one
// of a network device's addresses are shut down (the wait ends at once); the
// descriptors of a serial line (a terminal device, the same one) are put on
// /dev/null, opened for writing only, where a read fails at once (the wait
// in progress ends at the next byte or time-out). The library closes them as
// ever. Nothing else is touched: each is looked at just before it is cut.
void cutConnections(const std::string& device, const Addresses& addresses) {
    struct stat serial {};
    const bool isSerial = addresses.empty() && ::stat(device.c_str(), &serial) == 0 && S_ISCHR(serial.st_mode);
    if (addresses.empty() && !isSerial) return;
    DIR* descriptors = ::opendir("/proc/self/fd");
    if (!descriptors) return;
    const int own = ::dirfd(descriptors);
    while (const dirent* entry = ::readdir(descriptors)) {
        char* end = nullptr;
        const long number = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || number == own) continue;
        const int fd = static_cast<int>(number);
        struct stat file {};
        if (::fstat(fd, &file) != 0) continue;
        if (S_ISSOCK(file.st_mode) && !addresses.empty()) {
            sockaddr_storage peer{};
            socklen_t size = sizeof peer;
            if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) continue;
            for (const sockaddr_storage& address : addresses)
                if (samePeer(peer, address)) ::shutdown(fd, SHUT_RDWR);
        } else if (isSerial && S_ISCHR(file.st_mode) && file.st_rdev == serial.st_rdev && ::isatty(fd)) {
            const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
            if (nowhere < 0) continue;
            ::dup2(nowhere, fd);
            ::close(nowhere);
        }
    }
    ::closedir(descriptors);
}

// Gives each library call of one connection its deadline: a call still under
// way when it passes has the connection cut (`cut`, on the watch's own
// thread, while the call's end waits for it), and is then late.
class CallWatch {
public:
    explicit CallWatch(std::function<void()> cut) : cut_(std::move(cut)), thread_([this] { watch(); }) {}
    CallWatch(const CallWatch&) = delete;
    CallWatch& operator=(const CallWatch&) = delete;
    ~CallWatch() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    // The library's code, or none when the call was not done by its deadline.
    template <typename Call>
    std::optional<int> within(std::chrono::milliseconds deadline, Call call) {
        {
            const std::lock_guard lock(mutex_);
            deadline_ = std::chrono::steady_clock::now() + deadline;
            late_ = false;
        }
        wake_.notify_all();
        const int code = call();
        const std::lock_guard lock(mutex_);
        const bool late = late_ || std::chrono::steady_clock::now() > *deadline_;
        deadline_.reset();
        if (late) return std::nullopt;
        return code;
    }

private:
    void watch() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (!deadline_ || late_) {
                wake_.wait(lock);
            } else if (std::chrono::steady_clock::now() < *deadline_) {
                wake_.wait_until(lock, *deadline_);
            } else {
                late_ = true;
                cut_();
            }
        }
    }

    std::function<void()> cut_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::optional<std::chrono::steady_clock::time_point> deadline_;  // of the call under way
    bool late_ = false;                                              // it was cut
    std::thread thread_;                                             // last: it uses the others
};

const LinkError kNotConnected{"not connected"};

// What a call that was not done by its deadline failed with, the same for
// connecting and for a call: whatever came, it was no answer.
const LinkError kLate{"answer not complete in time"};

// Whether something accepts a connection at a network device within the
// call time-out. The library's own connect waits as long as the system lets
// it (minutes, for a host that is gone) and with the library's lock held,
// which would hold up the other controller too: it is tried only once this
// has answered. Why not, in the system's words ("Connection refused"). The
// connection that answered is left open in `held` for the caller to close
// once the library has connected: rigctld closes its rig when its last client
// goes, and would close it under the library's open.
// The addresses the device resolved to are kept in `addresses`, to find the
// library's connection by.
std::optional<LinkError> networkDeviceSilent(const std::string& device, int& held, Addresses& addresses) {
    addresses.clear();
    const auto address = networkAddress(device);
    if (!address) return std::nullopt;
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int code = ::getaddrinfo(address->first.c_str(), address->second.c_str(), &hints, &found); code != 0)
        return LinkError{::gai_strerror(code)};
    for (const addrinfo* a = found; a; a = a->ai_next) {
        if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
        sockaddr_storage kept{};
        std::memcpy(&kept, a->ai_addr, a->ai_addrlen);
        addresses.push_back(kept);
    }
    std::optional<LinkError> silent = LinkError{"no address"};
    for (const addrinfo* a = found; a && silent; a = a->ai_next) {
        const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0) continue;
        int error = ::connect(s, a->ai_addr, a->ai_addrlen) == 0 ? 0 : errno;
        if (error == EINPROGRESS) {
            pollfd writable{s, POLLOUT, 0};
            const int ready = ::poll(&writable, 1, kCallTimeoutMilliseconds);
            socklen_t size = sizeof error;
            error = ready == 1 && ::getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &size) == 0 ? error : ETIMEDOUT;
        }
        if (error == 0) {
            held = s;
            silent = std::nullopt;
        } else {
            ::close(s);
            silent = LinkError{std::strerror(error)};
        }
    }
    ::freeaddrinfo(found);
    return silent;
}

// The library's calls for one kind of handle.
struct RotatorCalls {
    using Handle = ROT;
    static constexpr const char* kPathToken = "rot_pathname";
    static Handle* init(int model) { return rot_init(model); }
    static bool knows(int model) { return rot_get_caps(model) != nullptr; }
    static void set(Handle* handle, const char* name, const std::string& value) {
        rot_set_conf(handle, rot_token_lookup(handle, name), value.c_str());
    }
    static int open(Handle* handle) { return rot_open(handle); }
    static int close(Handle* handle) { return rot_close(handle); }
    static void cleanup(Handle* handle) { rot_cleanup(handle); }
};

struct RigCalls {
    using Handle = RIG;
    static constexpr const char* kPathToken = "rig_pathname";
    static Handle* init(int model) { return rig_init(model); }
    static bool knows(int model) { return rig_get_caps(model) != nullptr; }
    static void set(Handle* handle, const char* name, const std::string& value) {
        rig_set_conf(handle, rig_token_lookup(handle, name), value.c_str());
    }
    static int open(Handle* handle) { return rig_open(handle); }
    static int close(Handle* handle) { return rig_close(handle); }
    static void cleanup(Handle* handle) { rig_cleanup(handle); }
};

// A connection to one controller, each opened on a fresh handle; every
// member is called with the library's lock held, and every library call
// within its deadline.
template <typename Calls>
class Connection {
public:
    explicit Connection(HamlibController controller)
        : controller_(std::move(controller)), watch_([this] { cutConnections(controller_.device, addresses_); }) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        release();
        closeProbe();
    }

    // Called without the library's lock: waits on the network only.
    std::optional<LinkError> reachable() {
        closeProbe();
        return networkDeviceSilent(controller_.device, probe_, addresses_);
    }

    std::optional<LinkError> open() {
        release();
        struct ProbeClosed {
            Connection& connection;
            ~ProbeClosed() { connection.closeProbe(); }
        } probeClosed{*this};
        handle_ = Calls::init(controller_.model);
        if (!handle_) return LinkError{"Hamlib cannot make a handle for model " + std::to_string(controller_.model)};
        Calls::set(handle_, Calls::kPathToken, controller_.device);
        Calls::set(handle_, "timeout", std::to_string(kCallTimeoutMilliseconds));
        Calls::set(handle_, "retry", std::to_string(kCallRetries));
        const std::optional<int> code = watch_.within(kOpenDeadline, [this] { return Calls::open(handle_); });
        opened_ = code == RIG_OK;
        if (!opened_) {
            const LinkError error = code ? errorOf(*code) : kLate;
            release();
            return error;
        }
        return std::nullopt;
    }
    // The open handle, or nullptr.
    typename Calls::Handle* handle() const { return opened_ ? handle_ : nullptr; }
    // A call on the open handle within kCallDeadline: none when there is no
    // handle, the failure when there is no complete answer in time.
    template <typename Call>
    std::optional<LinkError> call(Call library) {
        typename Calls::Handle* open = handle();
        if (!open) return kNotConnected;
        const std::optional<int> code = watch_.within(kCallDeadline, [&] { return library(open); });
        if (!code) return kLate;
        if (*code != RIG_OK) return errorOf(*code);
        return std::nullopt;
    }
    void release() {
        if (!handle_) return;
        if (opened_) (void)watch_.within(kCallDeadline, [this] { return Calls::close(handle_); });
        Calls::cleanup(handle_);
        handle_ = nullptr;
        opened_ = false;
    }

private:
    void closeProbe() {
        if (probe_ >= 0) ::close(probe_);
        probe_ = -1;
    }

    HamlibController controller_;
    typename Calls::Handle* handle_ = nullptr;
    bool opened_ = false;
    int probe_ = -1;       // the connection that found the device reachable, until the library's is made
    Addresses addresses_;  // what a network device resolved to, when it was last found reachable
    CallWatch watch_;      // last: it cuts what the others name
};

class LibraryRotator final : public RotatorLink {
public:
    explicit LibraryRotator(HamlibController controller) : connection_(std::move(controller)) {}
    ~LibraryRotator() override { close(); }

    platform::ErrorOr<Travel, LinkError> open() override {
        if (auto silent = connection_.reachable()) return *silent;
        const LibraryLock lock(libraryMutex());
        if (auto failed = connection_.open()) return *failed;
        const ROT* rot = connection_.handle();
        if (!rot) return kNotConnected;
        const auto degrees = [](float value) { return static_cast<double>(value); };
        return Travel{degrees(rot->state.min_az), degrees(rot->state.max_az), degrees(rot->state.min_el),
                      degrees(rot->state.max_el)};
    }

    platform::ErrorOr<Direction, LinkError> position() override {
        const LibraryLock lock(libraryMutex());
        azimuth_t azimuth = 0;
        elevation_t elevation = 0;
        if (auto failed = connection_.call([&](ROT* rot) { return rot_get_position(rot, &azimuth, &elevation); }))
            return *failed;
        return Direction{static_cast<double>(azimuth), static_cast<double>(elevation)};
    }

    std::optional<LinkError> turnTo(const Direction& direction) override {
        const LibraryLock lock(libraryMutex());
        return connection_.call([&](ROT* rot) {
            return rot_set_position(rot, static_cast<azimuth_t>(direction.azimuth),
                                    static_cast<elevation_t>(direction.elevation));
        });
    }

    void close() override {
        const LibraryLock lock(libraryMutex());
        connection_.release();
    }

private:
    Connection<RotatorCalls> connection_;
};

class LibraryReceiver final : public ReceiverLink {
public:
    explicit LibraryReceiver(HamlibController controller) : connection_(std::move(controller)) {}
    ~LibraryReceiver() override { close(); }

    std::optional<LinkError> open() override {
        if (auto silent = connection_.reachable()) return silent;
        const LibraryLock lock(libraryMutex());
        return connection_.open();
    }

    platform::ErrorOr<double, LinkError> frequencyHz() override { return hertzOf(rig_get_freq); }
    std::optional<LinkError> tuneTo(double hertz) override { return tune(rig_set_freq, hertz); }

    // The VFO it receives on stays the current one; the library picks the
    // transmit VFO (RIG_VFO_TX) as the rig has it.
    std::optional<LinkError> splitOn() override {
        const LibraryLock lock(libraryMutex());
        return connection_.call([](RIG* rig) { return rig_set_split_vfo(rig, RIG_VFO_CURR, RIG_SPLIT_ON, RIG_VFO_TX); });
    }
    // Asked of the current VFO, whose transmit VFO it is: the network
    // client of Hamlib 4.5 asked of RIG_VFO_TX reads the current VFO instead.
    platform::ErrorOr<double, LinkError> splitFrequencyHz() override { return hertzOf(rig_get_split_freq); }
    std::optional<LinkError> splitTuneTo(double hertz) override { return tune(rig_set_split_freq, hertz); }

    void close() override {
        const LibraryLock lock(libraryMutex());
        connection_.release();
    }

private:
    // A frequency of the current VFO, or of its transmit VFO: rig_get_freq,
    // rig_get_split_freq.
    platform::ErrorOr<double, LinkError> hertzOf(int (*get)(RIG*, vfo_t, freq_t*)) {
        const LibraryLock lock(libraryMutex());
        freq_t hertz = 0;
        if (auto failed = connection_.call([&](RIG* rig) { return get(rig, RIG_VFO_CURR, &hertz); })) return *failed;
        return static_cast<double>(hertz);
    }
    // rig_set_freq, rig_set_split_freq.
    std::optional<LinkError> tune(int (*set)(RIG*, vfo_t, freq_t), double hertz) {
        const LibraryLock lock(libraryMutex());
        return connection_.call([&](RIG* rig) { return set(rig, RIG_VFO_CURR, hertz); });
    }

    Connection<RigCalls> connection_;
};

template <typename Calls, typename Link>
std::unique_ptr<Link> linkTo(const HamlibController& controller) {
    prepareLibrary();
    {
        const LibraryLock lock(libraryMutex());
        if (!Calls::knows(controller.model)) return nullptr;
    }
    return std::make_unique<Link>(controller);
}

class LibraryLinks final : public Links {
public:
    std::unique_ptr<RotatorLink> rotator(const HamlibController& controller) override {
        return linkTo<RotatorCalls, LibraryRotator>(controller);
    }
    std::unique_ptr<ReceiverLink> receiver(const HamlibController& controller) override {
        return linkTo<RigCalls, LibraryReceiver>(controller);
    }
};

}  // namespace

Links& libraryLinks() {
    static LibraryLinks links;
    return links;
}

}  // namespace kiertola::devices::hamlib
