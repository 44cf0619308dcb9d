#pragma once
// The tracking screen's function-key line under the map, and the key of the
// table viewer beside it. Where every text of the tracking screen goes is the
// layout of screen/tracking_layout.h.

#include <array>
#include <string_view>

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

// The function-key line, by antenna control, rotator supervision and whether
// a start pair was asked for on the command line.
enum class FunctionKeyVariant { SupervisedRotators, Rotators, StartPair, NoStartPair };

struct FunctionKeyLine {
    FunctionKeyVariant variant;
    std::string_view text;
};

inline constexpr std::array<FunctionKeyLine, 4> kFunctionKeyLines = {{
    {FunctionKeyVariant::SupervisedRotators,
     "    F1=SUUNTA  F5=SAT  F6=SATPARIT  F7=ALKUPARI  F8=ROTAATT  F10=EXIT"},
    {FunctionKeyVariant::Rotators, "    F1=SUUNTA     F5=SAT     F6=SATPARIT     F7=ALKUPARI    F10=EXIT"},
    {FunctionKeyVariant::StartPair, "      F5=SAT        F6=SATPARIT        F7=ALKUPARI        F10=EXIT"},
    {FunctionKeyVariant::NoStartPair, "      F5=SAT                  F6=SATPARIT                  F10=EXIT"},
}};

FunctionKeyVariant functionKeyVariant(const Tracker& tracker);
// At pixel (70,212) in colour 12, below the map.
void drawFunctionKeyLine(Tracker& tracker);
// Without antenna control: "F9=SEURANTATAULUKOT .LOC       " at (118,228) in
// colour 12, where the rotator status goes with antenna control.
void drawTableViewerKey(Tracker& tracker);

}  // namespace kiertola::core
