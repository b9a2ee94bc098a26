#pragma once
// File-name masks, as the class library matched them: the whole text against
// the whole mask, "*" for any run of characters ('/' included), "?" for any
// one character, "[...]" for one character of a set ("a-z" a range, "!"
// first for its complement), every other character for itself, letters
// without regard to case. There is no escape character.
//
// A mask is read once, when the object is made, and never throws: a mask that
// cannot be read keeps the position of its fault for the caller's message.
// Matching walks text and mask with one backtracking point (the last "*"), so
// it is linear in the text for each character of the mask, whatever the mask
// ("*a*a*a*...b" on a long text of "a" included).
#include <QString>
#include <string>
#include <vector>

namespace lv {

class TMasque {
public:
  explicit TMasque(const QString& cMasque);

  // False when the mask cannot be read: a set left open ("[abc"), a set that
  // holds no character ("[]", "[!]", "[z-a]"), a range without its first or
  // last character ("[-a]", "[a-]", "[a-c-e]").
  bool Valide() const { return nPositionErreur_ == 0; }
  // Where the fault was found, counted in characters from 1 (one past the
  // last character for a set left open); 0 for a readable mask.
  int PositionErreur() const { return nPositionErreur_; }
  // "'<mask>' est un masque incorrect à (<position>)"; empty for a readable
  // mask.
  QString MessageErreur() const;

  // True when the whole text matches the whole mask; false for a mask that
  // cannot be read.
  bool Correspond(const QString& cTexte) const;

private:
  struct TIntervalle {
    char32_t premier;
    char32_t dernier;
  };
  enum class TGenre { Litteral, Quelconque, Ensemble, Etoile };
  struct TElement {
    explicit TElement(TGenre g, char32_t c = 0) : genre(g), litteral(c) {}
    TGenre genre;
    char32_t litteral;              // Litteral: already case-folded
    bool lComplement = false;       // Ensemble
    std::u32string caracteres;      // Ensemble: single characters, case-folded
    std::vector<TIntervalle> plages; // Ensemble: ranges as written
  };

  bool LitEnsemble(const std::u32string& m, size_t& i);
  bool Accepte(const TElement& e, char32_t c) const;

  QString cMasque_;
  std::vector<TElement> elements_;
  int nPositionErreur_ = 0;
};

// The class library's message for a mask it could not read:
// "'%s' est un masque incorrect à (%d)".
QString MessageMasqueIncorrect(const QString& cMasque, int nPosition);

} // namespace lv
