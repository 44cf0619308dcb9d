#pragma once
// What hears the interface unit's two tuning lines: the receiver, one pulse
// at a time.

namespace kiertola::devices::sim {

enum class TuningDirection { Up, Down };

class TuningListener {
public:
    virtual ~TuningListener() = default;
    virtual void tuningPulse(TuningDirection direction) = 0;
};

}  // namespace kiertola::devices::sim
