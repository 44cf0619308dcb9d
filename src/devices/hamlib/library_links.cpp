// The Hamlib unit's links through libhamlib. A handle is made afresh for
// every connection: after a failed open the library refuses to open the same
// handle again. The library keeps its messages in buffers all its handles
// share, so its calls are made one at a time (each is bounded by its
// time-out): the rotator's and the rig's workers take turns.

#include <fcntl.h>
#include <hamlib/rig.h>
#include <hamlib/rotator.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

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

// Whether something accepts a connection at a network device within the
// call time-out. The library's own connect waits as long as the system lets
// it (minutes, for a host that is gone) and with the library's lock held,
// which would hold up the other controller too: it is tried only once this
// has answered. Why not, in the system's words ("Connection refused"). The
// connection that answered is left open in `held` for the caller to close
// once the library has connected: rigctld closes its rig when its last client
// goes, and would close it under the library's open.
std::optional<LinkError> networkDeviceSilent(const std::string& device, int& held) {
    const auto address = networkAddress(device);
    if (!address) return std::nullopt;
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int code = ::getaddrinfo(address->first.c_str(), address->second.c_str(), &hints, &found); code != 0)
        return LinkError{::gai_strerror(code)};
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
    static void close(Handle* handle) { rot_close(handle); }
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
    static void close(Handle* handle) { rig_close(handle); }
    static void cleanup(Handle* handle) { rig_cleanup(handle); }
};

// A connection to one controller, each opened on a fresh handle; every
// member is called with the library's lock held.
template <typename Calls>
class Connection {
public:
    explicit Connection(HamlibController controller) : controller_(std::move(controller)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        release();
        closeProbe();
    }

    // Called without the library's lock: waits on the network only.
    std::optional<LinkError> reachable() {
        closeProbe();
        return networkDeviceSilent(controller_.device, probe_);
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
        if (const int code = Calls::open(handle_); code != RIG_OK) {
            const LinkError error = errorOf(code);
            release();
            return error;
        }
        opened_ = true;
        return std::nullopt;
    }
    // The open handle, or nullptr.
    typename Calls::Handle* handle() const { return opened_ ? handle_ : nullptr; }
    void release() {
        if (!handle_) return;
        if (opened_) Calls::close(handle_);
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
    int probe_ = -1;  // the connection that found the device reachable, until the library's is made
};

const LinkError kNotConnected{"not connected"};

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
        ROT* rot = connection_.handle();
        if (!rot) return kNotConnected;
        azimuth_t azimuth = 0;
        elevation_t elevation = 0;
        if (const int code = rot_get_position(rot, &azimuth, &elevation); code != RIG_OK) return errorOf(code);
        return Direction{static_cast<double>(azimuth), static_cast<double>(elevation)};
    }

    std::optional<LinkError> turnTo(const Direction& direction) override {
        const LibraryLock lock(libraryMutex());
        ROT* rot = connection_.handle();
        if (!rot) return kNotConnected;
        const int code = rot_set_position(rot, static_cast<azimuth_t>(direction.azimuth),
                                          static_cast<elevation_t>(direction.elevation));
        if (code != RIG_OK) return errorOf(code);
        return std::nullopt;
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

    platform::ErrorOr<double, LinkError> frequencyHz() override {
        const LibraryLock lock(libraryMutex());
        RIG* rig = connection_.handle();
        if (!rig) return kNotConnected;
        freq_t hertz = 0;
        if (const int code = rig_get_freq(rig, RIG_VFO_CURR, &hertz); code != RIG_OK) return errorOf(code);
        return static_cast<double>(hertz);
    }

    std::optional<LinkError> tuneTo(double hertz) override {
        const LibraryLock lock(libraryMutex());
        RIG* rig = connection_.handle();
        if (!rig) return kNotConnected;
        if (const int code = rig_set_freq(rig, RIG_VFO_CURR, hertz); code != RIG_OK) return errorOf(code);
        return std::nullopt;
    }

    // The VFO it receives on stays the current one; the library picks the
    // transmit VFO (RIG_VFO_TX) as the rig has it.
    std::optional<LinkError> splitOn() override {
        const LibraryLock lock(libraryMutex());
        RIG* rig = connection_.handle();
        if (!rig) return kNotConnected;
        if (const int code = rig_set_split_vfo(rig, RIG_VFO_CURR, RIG_SPLIT_ON, RIG_VFO_TX); code != RIG_OK)
            return errorOf(code);
        return std::nullopt;
    }

    // Asked of the current VFO, whose transmit VFO it is: the network
    // client of Hamlib 4.5 asked of RIG_VFO_TX reads the current VFO instead.
    platform::ErrorOr<double, LinkError> splitFrequencyHz() override {
        const LibraryLock lock(libraryMutex());
        RIG* rig = connection_.handle();
        if (!rig) return kNotConnected;
        freq_t hertz = 0;
        if (const int code = rig_get_split_freq(rig, RIG_VFO_CURR, &hertz); code != RIG_OK) return errorOf(code);
        return static_cast<double>(hertz);
    }

    std::optional<LinkError> splitTuneTo(double hertz) override {
        const LibraryLock lock(libraryMutex());
        RIG* rig = connection_.handle();
        if (!rig) return kNotConnected;
        if (const int code = rig_set_split_freq(rig, RIG_VFO_CURR, hertz); code != RIG_OK) return errorOf(code);
        return std::nullopt;
    }

    void close() override {
        const LibraryLock lock(libraryMutex());
        connection_.release();
    }

private:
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
