#pragma once
// A notice of frequency control on message rows B and C: the bell, the first
// line in light red and the second in yellow, 3 s, then both rows cleared and
// the text colour as it was.

#include <string_view>

namespace kiertola {
struct Tracker;
}

namespace kiertola::radio {

inline constexpr int kNoticeMilliseconds = 3000;

void showRadioNotice(Tracker& tracker, std::string_view firstLine, std::string_view secondLine);

}  // namespace kiertola::radio
