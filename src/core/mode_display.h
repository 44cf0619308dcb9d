#pragma once
// The transponder-mode schedule on the screen: its summary at a satellite's
// set-up, the header when a pass rises and the mode of the moment during the
// pass (the schedule itself is data/mode_schedule.h).

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

// Every satellite set-up: the schedule of currentSatellite from JAKSOT.DTA
// (the last of records 0 to 6 naming it) and, when there is one, its
// summary. No file or no record: no schedule, nothing is said. A file of
// fewer than seven records ends the program with "Runtime error 100". A
// window count the schedule cannot be followed with (a phase schedule needs
// 1 to 6 windows, the others 1 to 30) leaves the schedule unknown, with a
// notice in the manner of a refused element set, 3 s on message rows B and C:
//   AO-7  moditiedot kelvottomat, modeja ei näytetä !
//   Aikajaksoja 31, sallittu 1..30.  Käytä ohjelmaa JAKSOT.COM
// and so does a value of its windows that the schedule cannot mean
// (data::windowValueFault: a day outside the clock's year, a phase outside
// 0..256, a mode name with a control character), naming file, record, window
// and field on row C:
//   JAKSOT.DTA tietue 2, ikkuna 30, timeEnds = 366.000, sallittu 1 .. alle 366
void loadModeSchedule(Tracker& tracker);

// For 3 s on the message rows. A phase schedule: "Moderajat: ", its windows
// ("B: 10-100  JL:100-190  B:190-250") and "Modet vaihealueella: " with the
// range. Any other kind: " 30 toimintajaksoa aikarajoissa: " and the start
// of the first window and the end of the last, "12.11.  UTC 0000". Then the
// message rows are blanked (the whole screen before the map).
void showModeSchedule(Tracker& tracker);

// The first tracking step of a pass above the horizon, after row 1 was
// blanked: "Modealue  " with the range at (1,1) and "Mode " at (31,1) for a
// phase schedule, "Transp. aikarajat" at (1,1) for a time schedule.
void showModeHeader(Tracker& tracker);

// Every tracking step with the satellite up, while a schedule is known: the
// window of the moment on row 1, "B  190-250" at (36,1) for a phase schedule
// (18 blanks from (35,1) outside every window), "20.11. UTC 0000B21.11. UTC
// 0000" at (19,1) for a time schedule (32 blanks outside every window).
// Another kind of schedule shows nothing here.
void showModeLine(Tracker& tracker);

}  // namespace kiertola::core
