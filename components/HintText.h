#pragma once
// Hint texts made of outside values (file names, metadata read from files).
// The hint mark-up has no escape of its own: a value holding "</" or "/>"
// would end its tagged part early, and a line break would split it, so the
// tags around it would show as text.
#include <QString>

namespace lv {

// The value made to stand between an opening and a closing tag on one hint
// line and show as itself: each line break (CR LF, CR, LF) becomes a blank,
// and an invisible word joiner (U+2060) goes between the characters of every
// "</" and "/>". A text that went through it once is left as it is.
QString TexteHintSur(const QString& cTexte);

// A long value cut into bold hint lines: while more than nLargMax characters
// remain, the first nLargMax are cut at their last blank (the blank dropped,
// the part trimmed; without a blank they are taken whole) and the rest is
// trimmed; what is left is the last line, also when empty. Each line is
// "<SG>", the part made safe by TexteHintSur, "</SG/>"; every line after the
// first starts with ten blanks, and every line ends with CR LF. Trimming
// removes every character up to the blank at both ends.
QString DecoupeTexteHint(const QString& cTexte, int nLargMax);

} // namespace lv
