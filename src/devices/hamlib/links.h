#pragma once
// The calls the Hamlib unit makes to its controllers, behind an interface:
// the library's own (libraryLinks), or a test's. A link is used by one
// thread only. Every call is bounded: the library's links give up after
// kCallTimeoutMilliseconds without an answer and try once more, and a call
// whose answer is not complete by its deadline (kCallDeadline, kOpenDeadline)
// has failed, however many bytes came.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "devices/device_choice.h"
#include "devices/hamlib/rotator_scale.h"
#include "platform/error_or.h"

namespace kiertola::devices::hamlib {

inline constexpr int kCallTimeoutMilliseconds = 500;
inline constexpr int kCallRetries = 1;
// The whole of a call, from its command to the end of its answer. The
// library's time-out waits for each byte afresh, so a controller that sends
// one now and then (a broken serial line, a confused daemon) would hold a
// call for minutes without it.
inline constexpr auto kCallDeadline = std::chrono::milliseconds(kCallTimeoutMilliseconds * (kCallRetries + 1));
// Connecting asks more of a controller (its travel, its state).
inline constexpr auto kOpenDeadline = 2 * kCallDeadline;

// What the controller or the library said, in Hamlib's words ("IO error").
struct LinkError {
    std::string reason;
};

class RotatorLink {
public:
    virtual ~RotatorLink() = default;
    // Connects afresh (after close, too); the travel the controller allows.
    virtual platform::ErrorOr<Travel, LinkError> open() = 0;
    // In the controller's own degrees.
    virtual platform::ErrorOr<Direction, LinkError> position() = 0;
    virtual std::optional<LinkError> turnTo(const Direction& direction) = 0;
    virtual void close() = 0;
};

// A rig: the receiver of rig=, or the second rig of uplink=MODEL@DEVICE,
// each on its current VFO; with uplink=split the receiver's transmit VFO
// too, apart from the one it receives on.
class ReceiverLink {
public:
    virtual ~ReceiverLink() = default;
    virtual std::optional<LinkError> open() = 0;
    virtual platform::ErrorOr<double, LinkError> frequencyHz() = 0;
    virtual std::optional<LinkError> tuneTo(double hertz) = 0;
    // Split operation on: the rig transmits on its transmit VFO.
    virtual std::optional<LinkError> splitOn() = 0;
    virtual platform::ErrorOr<double, LinkError> splitFrequencyHz() = 0;
    virtual std::optional<LinkError> splitTuneTo(double hertz) = 0;
    virtual void close() = 0;
};

class Links {
public:
    virtual ~Links() = default;
    // Not yet connected; nullptr when Hamlib knows no such model.
    virtual std::unique_ptr<RotatorLink> rotator(const HamlibController& controller) = 0;
    virtual std::unique_ptr<ReceiverLink> receiver(const HamlibController& controller) = 0;
};

// The links of libhamlib; the library's own messages are kept quiet.
Links& libraryLinks();

}  // namespace kiertola::devices::hamlib
