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

#include <memory>

#include "imagefiles/TEnrContCell.h"

namespace lv {

// thumbs: the maker of one image record.
std::unique_ptr<TEnrContCell> FabriqueEnrContCell(int nDimVig, bool lLitImgRAW, bool lSauveVig,
    const QString& cRepCacheVig, uint32_t nNumSerie, const QString& cChemin, const QString& cNomFic,
    int64_t nTaille, int32_t nDate);

} // namespace lv
