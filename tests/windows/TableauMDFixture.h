#pragma once
// Image records as the metadata table receives them, built in code.
#include <QDate>
#include <QString>
#include <QTime>
#include <memory>
#include <vector>

#include "imagefiles/ExifRecord.h"
#include "imagefiles/IptcRecord.h"
#include "imagefiles/TEnrContCell.h"
#include "platform/PackedDates.h"

namespace lv::test {

inline TEnrContCell ImageMD(const QString& cChemin, int64_t nTaille = 1000, QDate date = QDate(2005, 6, 1))
{
  TEnrContCell e;
  e.cNomFic = cChemin;
  e.nTaille = nTaille;
  e.nDate = DateHeureEnDateFichier(date, QTime(12, 0));
  return e;
}

inline TEnrMDEXIF& EXIF(TEnrContCell& e)
{
  if (!e.pEXIF)
    e.pEXIF = std::make_shared<TEnrMDEXIF>();
  return *e.pEXIF;
}

inline TEnrMDIPTC& IPTC(TEnrContCell& e)
{
  if (!e.pIPTC)
    e.pIPTC = std::make_shared<TEnrMDIPTC>();
  return *e.pIPTC;
}

inline std::vector<QString> Chemins(const std::vector<TEnrContCell>& lst, const std::vector<int>& ordre)
{
  std::vector<QString> r;
  for (int i : ordre)
    r.push_back(lst[size_t(i)].cNomFic);
  return r;
}

} // namespace lv::test
