/*
 * Shows three pages of fixed help text in turn and starts over until the operator answers E.
 * showHelp drives the loop; a page clears the screen, sets its own colours, writes its table
 * through writeLines and then waits in screen::readAnswerKey, so a key press is what carries
 * control to the next page. Only the last page hands its key back; the other two drop theirs. The
 * tables are laid out by hand for a screen of 80 columns and 25 rows, so a line added to one moves
 * everything written under it.
 */
#include "core/help_pages.h"

#include <array>
#include <string>
#include <string_view>

#include "screen/screen.h"
#include "platform/cp437.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

// What the program does beyond the other tracking programs of the station.
constexpr std::array kFeatureLines = {
    "Tämä ohjelma keskeyttää sekä El- että Az-rotaattorin ohjauksen n. 500 ms"_cp,
    "ajaksi, kun El- tai Az-ohjaus toimii  ensimmäisen kerran satelliitin va-"_cp,
    "linnan jälkeen."_cp,
    ""_cp,
    "El-ohjaus vain, kun El >= 0. Muissa ohjelmissa El-ohjaus,  kun El >= va-"_cp,
    "littu korkeus  >= MinEl,  mutta korkeutta niissäkään ei kuitenkaan ohjata"_cp,
    "arvoihin El < 0"_cp,
    ""_cp,
    "Edellisen lisäksi ohjelma  voidaan komentaa  suorittamaan rotaattoteiden"_cp,
    "toiminnan valvontaa. Komennot annetaan ohjelmalla KIERTINI."_cp,
    ""_cp,
    "Tämä ohjelma lukee ICOM-rigin CAT-ohjauksella taajuustiedot tiedostoista"_cp,
    "xxxxxCOM.DTA."_cp,
};

// Parameters [1] and [2].
constexpr std::array kParameterLines = {
    "A.  Vain yksi parametri ohjelmanimen xxxxxx jälkeen merkin [1] kohdalla:"_cp,
    "    k    Ohjelma siirtyy  suoraan  antennien ohjaukseen. Suuntaviiva asema-"_cp,
    "         paikasta satelliitin projektioon muuttuu vasta, kun joko laskettu"_cp,
    "         tai ohjattu suuntakulma (Az) asemapaikasta satelliittiin muuttuu."_cp,
    "    s    Ohjelma siirtyy suoraan  antennien  ohjaukseen. Sykkivä suuntavii-"_cp,
    "         va."_cp,
    "    e    Ohjelma siirtyy  suoraan antennien ohjaukseen. Ei suuntaviivaa."_cp,
    ""_cp,
    "B.  Jos annat edellämainitun parametrin  [1] ja merkin [2] kohdalle  r, oh-"_cp,
    "    jelma keskeyttää toisen  satelliitin nollakorkeuden  (AOS)  laskemisen"_cp,
    "    ellei se satu laskentahetkeä seuraavalle  satelliitin kierrokselle. Pa-"_cp,
    "    rametri r lyhentää tällä tavoin käynnistysaikaa."_cp,
    ""_cp,
    "C.  Jos annat edellämainitun parametrin  [1] ja merkkien  [2] kohdalle  x,"_cp,
    "    ohjelma toimii samoin kuin kohdassa  B, mutta ei seuraa ennakkovalittu-"_cp,
    "    ja satelliitteja. Ohjelma tarjoaa näppäimistöllä valittavaksi yksi tai"_cp,
    "    kaksi satelliittia tiedostosta  RADAT.SAT.  Sen jälkeen voidaan näppäi-"_cp,
    "    mellä F7 valita seurantaan tiedoston  PARIVAL.DTA se sateliittipari, jo-"_cp,
    "    ka valittiin ohjelman käynnistyksessä. Näppäimen F6 painamisen jälkeen"_cp,
    "    voidaan valita mikä hyvänsä satelliittipari tiedostosta PARIVAL.DTA."_cp,
};

// Parameter [3], examples and the table viewer.
constexpr std::array kPairLines = {
    "D.  Voit antaa edellämainitujen  parametrien lisäksi merkin  [3]  kohdalle"_cp,
    "    tiedoston  PARIVAL.DTA satelliittiparin numeron  1..25. Tällöin ohjelma"_cp,
    "    käynnistyy  seuraamalla näin valittua  satelliittiparia, jos se on tal-"_cp,
    "    lennettu tiedostoon PARIVAL.DTA. Jollei parametriä [3] anneta tai valit-"_cp,
    "    tua  satelliittiparia ole tiedostossa  PARIVAL.DTA, satelliitin valinta"_cp,
    "    suoritetaan näppäimistön avulla ohjelman esittämästä luettelosta."_cp,
    ""_cp,
    "    Seuraavassa esimerkkejä ohjelman KIERTOS.EXE käynnistämisestä"_cp,
    ""_cp,
    "    Kohta A.  c:> kiertos s         Kohta B.  c:> kiertosv s r"_cp,
    "    Kohta C.  c:> kiertos s x       Kohta D.  c:> kiertosv s x 3"_cp,
    ""_cp,
    "    Huomaa parametreja erottava väli."_cp,
    ""_cp,
    "Näppäimellä F9 siirrytään lukemaan .LOC-päätteisiä seurantataulukoita, jot-"_cp,
    "ka on laadittu satelliittikohtaisesti ohjelmalla  SEURLOKI.EXE. Seurantaan"_cp,
    "paluu tapahtuu nopeasti, kun taulukoiden lukeminen päätetään."_cp,
    ""_cp,
};

// "jatkuu" stands at the right edge.
constexpr std::size_t kMoreMarkIndent = 69;

// The array size is deduced, so tables of different lengths share this function. The elements of a
// table must have one common type, which is why even an empty row carries the _cp suffix. The last
// row gets a line end too, so the text written after the table starts on a row of its own.
template <std::size_t N>
void writeLines(platform::Video& video, const std::array<std::string_view, N>& lines) {
    for (const std::string_view line : lines) video.writeLine(line);
}

// The heading is on row 6 with a blank row under it, so the 13 table rows take rows 8 to 20 and
// the continuation mark lands on row 21, clear of the bottom edge.
void showFeaturesPage(Tracker& tracker) {
    auto& video = tracker.pc.video;
    video.clearScreen();
    video.gotoXY(1, 6);
    video.setTextColor(platform::kLightCyan);
    video.writeLine("OHJELMAN ERIKOISOMINAISUUDET"_cp);
    video.writeLine();
    video.setTextColor(platform::kYellow);
    writeLines(video, kFeatureLines);
    // The 69 blanks put the nine characters of the mark in columns 70 to 78, short of the right
    // edge.
    video.write(std::string(kMoreMarkIndent, ' '));
    video.write("jatkuu..."_cp);
    video.gotoXY(79, 24);
    screen::readAnswerKey(tracker);
}

// The page's last line ends on row 25: the screen moves up by one row and the
// page is read with its heading out of sight.
void showParametersPage(Tracker& tracker) {
    // Four heading rows and 20 table rows take rows 1 to 24, which leaves row 25 for the mark. One
    // more table line would push another row off the top before the operator can read it.
    auto& video = tracker.pc.video;
    video.clearScreen();
    video.setTextColor(platform::kLightCyan);
    video.writeLine("VOIT KÄYNNISTÄÄ OHJELMAN PARAMETREILLÄ [1] [2] [3]"_cp);
    video.writeLine();
    video.writeLine("Käynnistys: xxxxxx [1] [2] [3]"_cp);
    video.writeLine();
    video.setTextColor(platform::kYellow);
    writeLines(video, kParameterLines);
    video.write(std::string(kMoreMarkIndent, ' '));
    // The mark ends in column 79, so the row does not wrap by itself; it is the line end that
    // moves the screen up.
    video.writeLine("jatkuu ..."_cp);
    screen::readAnswerKey(tracker);
}

// Returns the upper-cased answer to "Toisto k/e ? ".
char showPairPage(Tracker& tracker) {
    // From row 3 the 18 table rows end on row 20, the closing line is on row 21 and the question
    // on row 23, so this page does not scroll.
    auto& video = tracker.pc.video;
    video.clearScreen();
    video.gotoXY(1, 3);
    video.setTextColor(platform::kYellow);
    writeLines(video, kPairLines);
    video.setTextColor(platform::kLightCyan);
    video.writeLine("Ohjelman käyttöohjeet luettavissa, jollei paramterejä käytetä."_cp);
    video.setTextColor(platform::kYellow);
    video.writeLine();
    video.write("Toisto k/e ? "_cp);
    return screen::readAnswerKey(tracker);
}

}  // namespace

void showHelp(Tracker& tracker) {
    char answer = 0;
    do {
        showFeaturesPage(tracker);
        showParametersPage(tracker);
        // The loop compares with capital E alone, so it depends on showPairPage returning the
        // answer upper-cased.
        answer = showPairPage(tracker);
    } while (answer != 'E');
}

}  // namespace kiertola::core
