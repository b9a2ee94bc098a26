#include "platform/desktop/ProgramStart.h"

#include <QByteArray>
#include <vector>

#include "platform/files/FileNames.h"

#include <glib.h>

namespace lv {

bool LanceProgramme(const QString& cProgramme, const QStringList& arguments)
{
  std::vector<QByteArray> octets;
  octets.reserve(size_t(arguments.size()) + 1);
  octets.push_back(OctetsDuNom(cProgramme));
  if (octets.front().isEmpty())
    return false;
  for (const QString& a : arguments)
    octets.push_back(OctetsDuNom(a));
  std::vector<char*> argv;
  argv.reserve(octets.size() + 1);
  for (QByteArray& o : octets) {
    if (o.contains('\0'))
      return false;
    argv.push_back(o.data());
  }
  argv.push_back(nullptr);

  // Without G_SPAWN_DO_NOT_REAP_CHILD, GLib starts the program from a child
  // that ends at once, so no zombie is left behind and Qt's own handling of
  // its children is not disturbed.
  const GSpawnFlags flags = octets.front().contains('/') ? GSpawnFlags(0) : G_SPAWN_SEARCH_PATH;
  GError* erreur = nullptr;
  const bool lance = g_spawn_async(nullptr, argv.data(), nullptr, flags, nullptr, nullptr, nullptr, &erreur);
  if (erreur)
    g_error_free(erreur);
  return lance;
}

} // namespace lv
