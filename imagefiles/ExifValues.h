#pragma once
// The French value tables of the EXIF reader and the conversions of its
// numbers and texts into display texts. A conversion that gives no value
// leaves the field as it was.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace lv {

// Exposure programs 0 to 8, metering modes 0 to 6.
extern const std::array<QString, 9> ModesExpo;
extern const std::array<QString, 7> ModesMesure;
extern const std::array<QString, 2> NonOui;
extern const std::array<QString, 2> BalancesBlancs;
// Light sources by their code 1 to 24; entry 0 is unused, codes 5 to 8 and
// 16 have empty texts.
extern const std::array<QString, 25> SourcesLumiere;

// Rationals n/d; none when n < 1 or d < 1.
// Exposure time: "1/" and the rounded d/n when n < d, else the rounded n/d.
std::optional<QString> TexteVitesse(int32_t n, int32_t d);
// A whole quotient as plain digits, else one (f-number) or two (focal
// length) decimals.
std::optional<QString> TexteDiaphragme(int32_t n, int32_t d);
std::optional<QString> TexteFocale(int32_t n, int32_t d);

// "year:month:day hh:mm:ss" (any 19 characters) becomes
// "day/month/year hh:mm:ss"; a text of another length gives none.
std::optional<QString> TexteDateExif(const QString& cTexte);

std::optional<QString> TexteModeExpo(int32_t n);
std::optional<QString> TexteModeMesure(int32_t n);
QString TexteFlash(int32_t n);

// White balance (0 or 1) followed by the light source (1 to 24); each -1
// when the file gives none. A light source alone gives nothing.
std::optional<QString> TexteBalanceBlancs(int32_t nBalBlancs, int32_t nSourceLum);

} // namespace lv
