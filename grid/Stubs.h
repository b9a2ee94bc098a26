#pragma once
// Temporary stand-ins for pieces that other branches are building; removed
// as each of them is merged.
#include <QString>
#include <QDateTime>
#include <cstdint>

namespace lv {

// picture: extension tests.
bool EstJPEG(const QString& cNomFic);
bool EstAutreImage(const QString& cNomFic);

} // namespace lv

#include <QImage>
#include <memory>

namespace lv {

// thumbs: one image record and its maker.
struct TEnrContCell {
  bool lOK = false;
  QImage imVig;
  QString cNomFic, cNomAff;
  int32_t nDecX = 1, nDecY = 1;
  int64_t nTaille = 0;
  int32_t nDate = 0;
  int32_t nType = 4;
};
std::unique_ptr<TEnrContCell> FabriqueEnrContCell(int nDimVig, bool lLitImgRAW, bool lSauveVig,
    const QString& cRepCacheVig, uint32_t nNumSerie, const QString& cChemin, const QString& cNomFic,
    int64_t nTaille, int32_t nDate);

} // namespace lv
