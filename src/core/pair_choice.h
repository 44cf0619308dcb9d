#pragma once
// The stored pairs in use: the pair of parameter [3] at start-up, and the
// dialogue of F6 that offers the stored pairs of PARIVAL.DTA one after the
// other (data/pair_file.h reads them). Neither changes the file; a pair
// read or taken becomes the requested pair of the next pair choice.

#include <string>

#include "data/pair_file.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

// Start-up, for parameter [3] from 1 to 24: both names of record n, empty
// ones included, as the requested pair. Without the file nothing changes; a
// file without record n ends the program with "Runtime error 100".
void readStoredPair(Tracker& tracker, int n);

// F6: on the message rows under "Tallennetut parit tiedostossa PARIVAL.DTA",
// each complete pair of records 1 to 25 in turn (after 25 comes 1 again) with
// "Valitaan <v> muu pari <m> muu satelliitti <s>" at (1,3): V takes it as the
// requested pair, M shows the next, S ends without a pair. Nothing is shown
// without the file; a file of fewer than 26 records ends the program with
// "Runtime error 100". A file without one complete pair says so for 2 s and
// offers nothing. The message rows are blank again at the end. The caller
// has emptied the requested pair and forgotten both passes (aosTime 1.0).
void choosePair(Tracker& tracker);

// "Pari no  3  Sat 1 =         SO-50     Sat 2 =         AO-85": each name
// right-aligned in 13 columns after at least one blank.
std::string pairLine(const data::StoredPair& pair);

}  // namespace kiertola::core
