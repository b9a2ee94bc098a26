#pragma once
// Messages to the user go through this one interface so that tests can
// answer them. Errors: caption "Erreur", error icon, OK. Questions: caption
// "Attention", question icon, Oui and Non, Non the default.
#include <QString>

class QWidget;

namespace lv {

class IBoitesMessage {
public:
  virtual ~IBoitesMessage() = default;
  virtual void Erreur(QWidget* parent, const QString& cTexte) = 0;
  // True for Oui.
  virtual bool Question(QWidget* parent, const QString& cTexte) = 0;
  // Plain information box (caption given by the caller).
  virtual void Information(QWidget* parent, const QString& cTitre, const QString& cTexte) = 0;
};

// The boxes in force: real message boxes unless a test put its own.
IBoitesMessage& BoitesMessage();
// Replaces the boxes in force (nullptr puts the real ones back).
void DefinitBoitesMessage(IBoitesMessage* boites);

} // namespace lv
