#pragma once
// A notice of frequency control on message rows B and C: the bell, the first
// line in light red and the second in yellow, 3 s, then both rows cleared and
// the text colour as it was. Each line is cut at its row's end, and the bytes
// the console would act on (bell, backspace, line feed, carriage return; a
// line of a CAT file or a satellite name of a damaged file can hold them)
// show as blanks, so that nothing moves the cursor off its row.

#include <string_view>

namespace kiertola {
struct Tracker;
}

namespace kiertola::radio {

inline constexpr int kNoticeMilliseconds = 3000;

void showRadioNotice(Tracker& tracker, std::string_view firstLine, std::string_view secondLine);

}  // namespace kiertola::radio
