#pragma once
// A main window started and ended in the test's own program folder, with
// message boxes answered by the test.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <memory>

#include "TestSupport.h"
#include "app/MainLV_fm.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/files/ProgramFiles.h"

namespace lv::test {

class TBoitesTest : public IBoitesMessage {
public:
  bool lReponse = false;
  QStringList questions;
  void Erreur(QWidget*, const QString&) override {}
  bool Question(QWidget*, const QString& cTexte) override
  {
    questions.append(cTexte);
    return lReponse;
  }
  void Information(QWidget*, const QString&, const QString&) override {}
};

// A drag with the left button from depart to fin (the widget's points),
// then the events it leads to.
void GlisseSouris(QWidget* w, const QPointF& depart, const QPointF& fin);

class MainLVTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Creates and shows the window, then lets its first activation run.
  std::unique_ptr<TfmMainLV> Demarre(const QStringList& cArguments = {});
  // Destroys the window (which saves) and gives the settings file's bytes.
  QByteArray Arrete(std::unique_ptr<TfmMainLV>& fm);

  QString Ini() const { return prog.Chemin() + QStringLiteral("LV.ini"); }
  void EcritIni(const QString& cTexte) const;
  static QStringList Onglets(const TfmMainLV& fm);
  static QStringList Historique(const TfmMainLV& fm);

  TDossierTemp prog;
  TDossierTemp donnees;
  TBoitesTest boites;
  TEmplacements anciens;
};

} // namespace lv::test
