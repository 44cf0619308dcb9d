#pragma once

namespace kiertola::core {

// How a step of the cycle ends: the next step follows, or the satellite has
// been changed (its element set loaded, its overlays reset) and is to be set
// up before the cycle goes on.
enum class StepOutcome { Continue, SatelliteChanged };

}  // namespace kiertola::core
