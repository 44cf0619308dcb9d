// The Hamlib unit's links through libhamlib. A handle is made afresh for
// every connection: after a failed open the library refuses to open the same
// handle again.

#include <hamlib/rig.h>
#include <hamlib/rotator.h>

#include <mutex>
#include <string>

#include "devices/hamlib/links.h"

namespace kiertola::devices::hamlib {

namespace {

// The library's message for an error code, without the debugging lines it
// may append.
LinkError errorOf(int code) {
    std::string reason = rigerror(code);
    reason = reason.substr(0, reason.find('\n'));
    return {reason.empty() ? "error " + std::to_string(code) : reason};
}

void quietLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { rig_set_debug(RIG_DEBUG_NONE); });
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
        close();
        rot_ = rot_init(controller_.model);
        if (!rot_) return LinkError{"Hamlib knows no rotator model " + std::to_string(controller_.model)};
        configure(rot_, "rot_pathname", controller_.device, rot_token_lookup, rot_set_conf);
        if (const int code = rot_open(rot_); code != RIG_OK) {
            close();
            return errorOf(code);
        }
        opened_ = true;
        const rot_state& state = rot_->state;
        return Travel{state.min_az, state.max_az, state.min_el, state.max_el};
    }

    platform::ErrorOr<Direction, LinkError> position() override {
        if (!opened_) return LinkError{"not connected"};
        azimuth_t azimuth = 0;
        elevation_t elevation = 0;
        if (const int code = rot_get_position(rot_, &azimuth, &elevation); code != RIG_OK) return errorOf(code);
        return Direction{azimuth, elevation};
    }

    std::optional<LinkError> turnTo(const Direction& direction) override {
        if (!opened_) return LinkError{"not connected"};
        const int code = rot_set_position(rot_, static_cast<azimuth_t>(direction.azimuth),
                                          static_cast<elevation_t>(direction.elevation));
        if (code != RIG_OK) return errorOf(code);
        return std::nullopt;
    }

    void close() override {
        if (!rot_) return;
        if (opened_) rot_close(rot_);
        rot_cleanup(rot_);
        rot_ = nullptr;
        opened_ = false;
    }

private:
    HamlibController controller_;
    ROT* rot_ = nullptr;
    bool opened_ = false;
};

class LibraryReceiver final : public ReceiverLink {
public:
    explicit LibraryReceiver(HamlibController controller) : controller_(std::move(controller)) {}
    ~LibraryReceiver() override { close(); }

    std::optional<LinkError> open() override {
        close();
        rig_ = rig_init(controller_.model);
        if (!rig_) return LinkError{"Hamlib knows no rig model " + std::to_string(controller_.model)};
        configure(rig_, "rig_pathname", controller_.device, rig_token_lookup, rig_set_conf);
        if (const int code = rig_open(rig_); code != RIG_OK) {
            close();
            return errorOf(code);
        }
        opened_ = true;
        return std::nullopt;
    }

    platform::ErrorOr<double, LinkError> frequencyHz() override {
        if (!opened_) return LinkError{"not connected"};
        freq_t hertz = 0;
        if (const int code = rig_get_freq(rig_, RIG_VFO_CURR, &hertz); code != RIG_OK) return errorOf(code);
        return static_cast<double>(hertz);
    }

    std::optional<LinkError> tuneTo(double hertz) override {
        if (!opened_) return LinkError{"not connected"};
        if (const int code = rig_set_freq(rig_, RIG_VFO_CURR, hertz); code != RIG_OK) return errorOf(code);
        return std::nullopt;
    }

    void close() override {
        if (!rig_) return;
        if (opened_) rig_close(rig_);
        rig_cleanup(rig_);
        rig_ = nullptr;
        opened_ = false;
    }

private:
    HamlibController controller_;
    RIG* rig_ = nullptr;
    bool opened_ = false;
};

class LibraryLinks final : public Links {
public:
    std::unique_ptr<RotatorLink> rotator(const HamlibController& controller) override {
        quietLibrary();
        if (!rot_get_caps(controller.model)) return nullptr;
        return std::make_unique<LibraryRotator>(controller);
    }
    std::unique_ptr<ReceiverLink> receiver(const HamlibController& controller) override {
        quietLibrary();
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
