#pragma once
// What the operator is told about the orbit model (orbit/orbit_model.h): the
// line of the settings screen under SGP4, the set-up notice of a satellite
// that the station's own model computes because it has no usable SGP4 lines,
// and the satellite that SGP4 has lost. The texts are one table in
// orbit_model_texts.cpp.

#include <string>

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

// The settings screen's line of the model under SGP4 (row kModelSettingRow),
// nothing under the station's own model, whose screen stays as it always was.
inline constexpr int kModelSettingRow = 4;
void showModelSetting(Tracker& tracker);

// At a satellite set-up under SGP4 without usable lines: on message row B in
// light cyan the satellite and that the station's model computes it, on row C
// in yellow why, for 2 s; both rows cleared. Nothing otherwise.
//   AO-7  SGP4-ratatiedot puuttuvat, lasketaan aseman omalla ratamallilla
//   RADAT.TLE:n rivi 5 on virheellinen.  Käytä ohjelmaa kiertola-data tle
void showModelFallback(Tracker& tracker);

// The step found no SGP4 position at its time: on row B in light red, with
// the bell, the satellite and what SGP4 found, 3 s, the row cleared.
//   ISS  on SGP4:n mukaan pudonnut, satelliittia ei voi seurata !
void showModelFailure(Tracker& tracker);

// The texts as shown (CP437), for the table-driven test.
std::string modelFallbackLines(const Tracker& tracker);  // row B, a line end, row C
std::string modelFailureLine(const Tracker& tracker);

}  // namespace kiertola::core
