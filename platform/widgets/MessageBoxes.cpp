/*
 * Real message boxes behind IBoitesMessage: each method builds a modal QMessageBox on the stack,
 * shows it with exec and returns once the user closes it. BoitesMessage hands out the boxes a test
 * set, else the one real instance.
 */
#include "platform/widgets/MessageBoxes.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>

namespace lv {

namespace {

// Qt's French translation gives "&Oui"/"&Non"; when it is not installed the
// texts are set here so the buttons still read in French.
void TraduitBoutons(QMessageBox& b)
{
  if (auto* oui = b.button(QMessageBox::Yes)) oui->setText(QStringLiteral("&Oui"));
  if (auto* non = b.button(QMessageBox::No)) non->setText(QStringLiteral("&Non"));
}

class TBoitesReelles : public IBoitesMessage {
public:
  void Erreur(QWidget* parent, const QString& cTexte) override
  {
    QMessageBox b(QMessageBox::Critical, QStringLiteral("Erreur"), cTexte, QMessageBox::Ok, parent);
    // Plain text: a name or path holding '<' is shown as typed, not read as rich text.
    b.setTextFormat(Qt::PlainText);
    b.exec();
  }
  bool Question(QWidget* parent, const QString& cTexte) override
  {
    QMessageBox b(QMessageBox::Question, QStringLiteral("Attention"), cTexte, QMessageBox::Yes | QMessageBox::No, parent);
    b.setTextFormat(Qt::PlainText);
    // Pressing Enter answers Non.
    b.setDefaultButton(QMessageBox::No);
    TraduitBoutons(b);
    // Any result but Oui, such as the box closed, gives false.
    return b.exec() == QMessageBox::Yes;
  }
  void Information(QWidget* parent, const QString& cTitre, const QString& cTexte) override
  {
    QMessageBox b(QMessageBox::Information, cTitre, cTexte, QMessageBox::Ok, parent);
    b.setTextFormat(Qt::PlainText);
    b.exec();
  }
};

TBoitesReelles g_reelles;
IBoitesMessage* g_boites = nullptr;

} // namespace

IBoitesMessage& BoitesMessage() { return g_boites ? *g_boites : g_reelles; }
void DefinitBoitesMessage(IBoitesMessage* boites) { g_boites = boites; }

} // namespace lv
