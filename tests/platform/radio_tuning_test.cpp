#include "platform/radio_tuning.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kiertola::platform {
namespace {

// Keeps what it is told, as "rx 436.795" and "tx 145.85".
class Radio final : public TunedRadio {
public:
    explicit Radio(bool transmitter) : transmitter_(transmitter) {}
    void receiveOn(double mhz) override { told.push_back("rx " + std::to_string(mhz)); }
    void transmitOn(double mhz) override { told.push_back("tx " + std::to_string(mhz)); }
    bool tunesTransmitter() const override { return transmitter_; }
    std::vector<std::string> told;

private:
    bool transmitter_;
};

std::string rx(double mhz) { return "rx " + std::to_string(mhz); }
std::string tx(double mhz) { return "tx " + std::to_string(mhz); }

TEST(RadioTuning, WithoutARadioTheWishIsOnlyKept) {
    RadioTuning tuning;
    EXPECT_FALSE(tuning.receiverMHz());
    EXPECT_FALSE(tuning.transmitterMHz());
    tuning.receiveOn(435.15);
    tuning.transmitOn(145.85);
    EXPECT_EQ(tuning.receiverMHz(), 435.15);
    EXPECT_EQ(tuning.transmitterMHz(), 145.85);
    EXPECT_FALSE(tuning.tunesTransmitter());
}

// An attached radio is told at once where things stand (only what was
// asked), then every wish; a later one takes its place; one destroyed is
// told nothing more.
TEST(RadioTuning, TheAttachedRadioIsToldAndLetsGoWhenDestroyed) {
    RadioTuning tuning;
    tuning.receiveOn(435.15);
    Radio first(false);
    first.attachTuning(tuning);
    EXPECT_EQ(first.told, std::vector<std::string>{rx(435.15)});
    EXPECT_FALSE(tuning.tunesTransmitter());
    tuning.receiveOn(436.795);
    tuning.transmitOn(145.85);
    EXPECT_EQ(first.told, (std::vector<std::string>{rx(435.15), rx(436.795), tx(145.85)}));
    {
        Radio second(true);
        second.attachTuning(tuning);
        EXPECT_EQ(second.told, (std::vector<std::string>{rx(436.795), tx(145.85)}));
        EXPECT_TRUE(tuning.tunesTransmitter());
        tuning.transmitOn(145.846);
        EXPECT_EQ(second.told.back(), tx(145.846));
        EXPECT_EQ(first.told.size(), 3u);  // replaced
    }
    EXPECT_FALSE(tuning.tunesTransmitter());
    tuning.receiveOn(436.8);  // nobody is called
    first.detachTuning();     // nothing to let go
    EXPECT_EQ(first.told.size(), 3u);
}

TEST(RadioTuning, ARadioOutlivingItsTuningHasNothingToLetGo) {
    auto radio = std::make_unique<Radio>(true);
    {
        RadioTuning tuning;
        radio->attachTuning(tuning);
        tuning.receiveOn(435.15);
    }
    EXPECT_EQ(radio->told, std::vector<std::string>{rx(435.15)});
    radio.reset();
}

}  // namespace
}  // namespace kiertola::platform
