#pragma once
// How the IPTC dataset texts are cleaned and combined into their fields.
#include "imagefiles/IptcRecord.h"

#include <QString>

namespace lv {

// Trims blanks and control characters at both ends, turns every CR and LF
// into a blank, trims again, reduces every run of blanks to one blank and
// trims a last time. Tabs and other control characters inside stay.
QString NettoieTexte(const QString& cTexte);

// An empty field becomes the text; otherwise the text is put in front of
// the field (lDevant) or appended to it, with one blank between. An empty
// text is still combined.
void AjouteTexteChamp(bool lDevant, const QString& cTexte, QString& cChamp);

// Puts the already cleaned text of dataset nDataset of the application
// record into its field; datasets without a field are ignored.
void LitChampIPTC(uint8_t nDataset, const QString& cTexte, TEnrMDIPTC& md);

bool EstVide(const TEnrMDIPTC& md);

} // namespace lv
