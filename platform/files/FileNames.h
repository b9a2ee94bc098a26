#pragma once
// File names as the file system keeps them. A Linux name is any bytes but
// '/' and NUL, not always valid UTF-8 (old cameras, archives made on other
// systems). Paths travel through the program as QString, so the bytes must
// come back exactly when a file is opened: valid UTF-8 is decoded as usual
// and every byte of an invalid sequence becomes the lone surrogate
// U+DC80 + (byte - 0x80), which no valid text holds. Every call that hands a
// path to the system goes through OctetsDuNom; every text shown to the user
// that came from a name goes through NomAffichable.
#include <QByteArray>
#include <QString>

namespace lv {

// The name for these bytes, one-to-one: OctetsDuNom(NomDepuisOctets(b)) == b.
QString NomDepuisOctets(const QByteArray& octets);
QString NomDepuisOctets(const char* octets);

// The bytes a name stands for: the escaped bytes as they were, the rest as
// UTF-8.
QByteArray OctetsDuNom(const QString& cNom);

// The name for the eye: an escaped byte shows as its Windows-1252 character
// (the code page such names were usually written in), the rest unchanged.
QString NomAffichable(const QString& cNom);

// The name in capitals, for comparisons without regard to case: as
// QString::toUpper, which would turn every escaped byte into U+FFFD and so
// make names of other bytes equal, but the escaped bytes kept as they are.
QString NomEnMajuscules(const QString& cNom);

// True when the name holds escaped bytes.
bool NomAOctetsBruts(const QString& cNom);

// Byte order of two names, as the file system sorts them.
int CompareOctets(const QString& a, const QString& b);

} // namespace lv
