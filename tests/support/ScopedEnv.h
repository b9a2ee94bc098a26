#pragma once
// An environment variable set (or unset) for one scope, put back after.
#include <QByteArray>
#include <QtGlobal>

namespace lv::test {

class TVariableEnv {
public:
  // valeur nullptr: the variable is unset for the scope.
  TVariableEnv(const char* nom, const QByteArray* valeur)
    : nom_(nom), avant_(qgetenv(nom)), lAvant_(qEnvironmentVariableIsSet(nom))
  {
    if (valeur)
      qputenv(nom, *valeur);
    else
      qunsetenv(nom);
  }
  ~TVariableEnv()
  {
    if (lAvant_)
      qputenv(nom_, avant_);
    else
      qunsetenv(nom_);
  }
  TVariableEnv(const TVariableEnv&) = delete;
  TVariableEnv& operator=(const TVariableEnv&) = delete;

private:
  const char* nom_;
  QByteArray avant_;
  bool lAvant_;
};

} // namespace lv::test
