// Feeds arbitrary text to the hint window's mark-up as hints made of file
// names and metadata reach it: measured and drawn as the window does. A
// value made safe by TexteHintSur stays one line without mark-up in it, and
// between two tags it shows as itself; a long value cut into hint lines
// shows as those lines, each without its tags.
#include "components/HintText.h"
#include "components/MarkupHint.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

void Verifie(bool lVrai)
{
  if (!lVrai)
    __builtin_trap();
}

// The window needs an application: one for the whole run, on the
// offscreen platform, kept to the end (at the exit, Qt's own thread data
// is gone before anything could take it down).
lv::TMarkupHint& Fenetre()
{
  static int argc = 1;
  static char nom[] = "fuzz_litbalises";
  static char* argv[] = {nom, nullptr};
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  static lv::TMarkupHint* fenetre = (static_cast<void>(app), new lv::TMarkupHint);
  return *fenetre;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // A hint is a few lines: a longer input tells nothing more and only
  // slows each run down.
  if (size > 4096)
    return 0;
  lv::TMarkupHint& h = Fenetre();
  const QString s = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

  const QRect r = h.CalcHintRect(0, s);
  Verifie(r.topLeft() == QPoint(0, 0) && r.width() >= 6 && r.height() >= 2);
  {
    QImage img(std::min(r.width(), 800), std::min(r.height(), 600), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QString c = s;
    Verifie(h.TraiteTexte(true, c, img.rect().adjusted(1, 1, -1, -1), &p) == 0);
  }

  const QString sur = lv::TexteHintSur(s);
  Verifie(lv::TexteHintSur(sur) == sur);
  Verifie(!sur.contains(QLatin1Char('\r')) && !sur.contains(QLatin1Char('\n')));
  Verifie(!sur.contains(QLatin1String("</")) && !sur.contains(QLatin1String("/>")));
  for (const char* balise : {"<SG>", "<CT>", "<PG>", "<XX>"}) {
    QString c = QLatin1String(balise) + sur + QStringLiteral("</SG/>");
    h.TraiteTexte(false, c, QRect());
    Verifie(c == sur);
  }

  const int nLarg = 1 + int(size % 61);
  const QString decoupe = lv::DecoupeTexteHint(s, nLarg);
  Verifie(decoupe.endsWith(QStringLiteral("\r\n")));
  const QStringList parts = decoupe.chopped(2).split(QStringLiteral("\r\n"));
  QString c = decoupe;
  h.TraiteTexte(false, c, QRect());
  const QStringList montrees = c.split(QLatin1Char('\r'));
  Verifie(montrees.size() == parts.size());
  for (qsizetype i = 0; i < parts.size(); ++i) {
    // The line less its tags: the opening one after the indent, the
    // closing one at the end.
    QString attendue = parts[i];
    attendue.remove(attendue.indexOf(QStringLiteral("<SG>")), 4).chop(6);
    Verifie(montrees[i] == attendue);
  }
  return 0;
}
