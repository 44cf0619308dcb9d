// The Hamlib unit's links through libhamlib. A handle is made afresh for
// every connection: after a failed open the library refuses to open the same
// handle again. The library keeps its messages in buffers all its handles
// share, so its calls are made one at a time (each is bounded by its
// time-out): the rotator's and the rig's workers take turns.

#include <hamlib/rig.h>
#include <hamlib/rotator.h>

#include <mutex>
#include <string>

#include "devices/hamlib/links.h"

namespace kiertola::devices::hamlib {

namespace {

std::mutex& libraryMutex() {
    static std::mutex mutex;
    return mutex;
}

using LibraryLock = std::lock_guard<std::mutex>;

// The library's message for an error code, with the lock held.
LinkError errorOf(int code) {
    const char* message = rigerror2(code);
    std::string reason = message ? message : "";
    reason = reason.substr(0, reason.find('\n'));
    return {reason.empty() ? "error " + std::to_string(code) : reason};
}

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

template <typename Handle, typename Lookup, typename Set>
void configure(Handle* handle, const char* pathToken, const std::string& device, Lookup lookup, Set set) {
    set(handle, lookup(handle, pathToken), device.c_str());
    set(handle, lookup(handle, "timeout"), std::to_string(kCallTimeoutMilliseconds).c_str());
    set(handle, lookup(handle, "retry"), std::to_string(kCallRetries).c_str());
}

class LibraryRotator final : public RotatorLink {
public:
    explicit LibraryRotator(HamlibController controller) : controller_(std::move(controller)) {}
    ~LibraryRotator() override { close(); }

    platform::ErrorOr<Travel, LinkError> open() override {
        const LibraryLock lock(libraryMutex());
        release();
        rot_ = rot_init(controller_.model);
        if (!rot_) return LinkError{"Hamlib knows no rotator model " + std::to_string(controller_.model)};
        configure(rot_, "rot_pathname", controller_.device, rot_token_lookup, rot_set_conf);
        if (const int code = rot_open(rot_); code != RIG_OK) {
            const LinkError error = errorOf(code);
            release();
            return error;
        }
        opened_ = true;
        const rot_state& state = rot_->state;
        return Travel{state.min_az, state.max_az, state.min_el, state.max_el};
    }

    platform::ErrorOr<Direction, LinkError> position() override {
        const LibraryLock lock(libraryMutex());
        if (!opened_) return LinkError{"not connected"};
        azimuth_t azimuth = 0;
        elevation_t elevation = 0;
        if (const int code = rot_get_position(rot_, &azimuth, &elevation); code != RIG_OK) return errorOf(code);
        return Direction{azimuth, elevation};
    }

    std::optional<LinkError> turnTo(const Direction& direction) override {
        const LibraryLock lock(libraryMutex());
        if (!opened_) return LinkError{"not connected"};
        const int code = rot_set_position(rot_, static_cast<azimuth_t>(direction.azimuth),
                                          static_cast<elevation_t>(direction.elevation));
        if (code != RIG_OK) return errorOf(code);
        return std::nullopt;
    }

    void close() override {
        const LibraryLock lock(libraryMutex());
        release();
    }

private:
    void release() {
        if (!rot_) return;
        if (opened_) rot_close(rot_);
        rot_cleanup(rot_);
        rot_ = nullptr;
        opened_ = false;
    }

    HamlibController controller_;
    ROT* rot_ = nullptr;
    bool opened_ = false;
};

class LibraryReceiver final : public ReceiverLink {
public:
    explicit LibraryReceiver(HamlibController controller) : controller_(std::move(controller)) {}
    ~LibraryReceiver() override { close(); }

    std::optional<LinkError> open() override {
        const LibraryLock lock(libraryMutex());
        release();
        rig_ = rig_init(controller_.model);
        if (!rig_) return LinkError{"Hamlib knows no rig model " + std::to_string(controller_.model)};
        configure(rig_, "rig_pathname", controller_.device, rig_token_lookup, rig_set_conf);
        if (const int code = rig_open(rig_); code != RIG_OK) {
            const LinkError error = errorOf(code);
            release();
            return error;
        }
        opened_ = true;
        return std::nullopt;
    }

    platform::ErrorOr<double, LinkError> frequencyHz() override {
        const LibraryLock lock(libraryMutex());
        if (!opened_) return LinkError{"not connected"};
        freq_t hertz = 0;
        if (const int code = rig_get_freq(rig_, RIG_VFO_CURR, &hertz); code != RIG_OK) return errorOf(code);
        return static_cast<double>(hertz);
    }

    std::optional<LinkError> tuneTo(double hertz) override {
        const LibraryLock lock(libraryMutex());
        if (!opened_) return LinkError{"not connected"};
        if (const int code = rig_set_freq(rig_, RIG_VFO_CURR, hertz); code != RIG_OK) return errorOf(code);
        return std::nullopt;
    }

    void close() override {
        const LibraryLock lock(libraryMutex());
        release();
    }

private:
    void release() {
        if (!rig_) return;
        if (opened_) rig_close(rig_);
        rig_cleanup(rig_);
        rig_ = nullptr;
        opened_ = false;
    }

    HamlibController controller_;
    RIG* rig_ = nullptr;
    bool opened_ = false;
};

class LibraryLinks final : public Links {
public:
    std::unique_ptr<RotatorLink> rotator(const HamlibController& controller) override {
        prepareLibrary();
        const LibraryLock lock(libraryMutex());
        if (!rot_get_caps(controller.model)) return nullptr;
        return std::make_unique<LibraryRotator>(controller);
    }
    std::unique_ptr<ReceiverLink> receiver(const HamlibController& controller) override {
        prepareLibrary();
        const LibraryLock lock(libraryMutex());
        if (!rig_get_caps(controller.model)) return nullptr;
        return std::make_unique<LibraryReceiver>(controller);
    }
};

}  // namespace

Links& libraryLinks() {
    static LibraryLinks links;
    return links;
}

}  // namespace kiertola::devices::hamlib
