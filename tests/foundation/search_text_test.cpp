#include <gtest/gtest.h>

#include <QStringList>

#include "foundation/search_text.h"

namespace korindala::foundation {
namespace {

// What a clerk types finds what is stored, whatever the case, accents and apostrophes.
TEST(AccentBlind, TypedAndStoredTextsFoldAlike) {
  struct Case {
    const char* stored;
    const char* typed;
  } cases[] = {
      {"Certificat de résidence", "residence"},
      {"Mélanie RASOA", "melanie"},
      {"ÉCOLE PRIMAIRE PUBLIQUE", "ecole"},
      {"Décès", "DECES"},
      {"Délivré", "délivre"},
      {"L’École d’Andoharanofotsy", "l'ecole d'andoharanofotsy"},
      {"Cœur de Jésus", "coeur de jesus"},
      {"Ñandú Çà et là", "nandu ca et la"},
      {"12\u202F000\u00A0Ar", "12 000 ar"},
      {"Naïve Noël", "NAIVE NOEL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_TRUE(folded(QString::fromUtf8(c.stored)).contains(search_needle(QString::fromUtf8(c.typed))));
  }
  EXPECT_EQ(search_needle(QStringLiteral("  Élevée ")), "elevee");
  EXPECT_EQ(folded(QStringLiteral("  ")), "  ");  // only trimmed as a needle
}

// The byte-by-byte path of the cash book's index must fold exactly as folded() does, on the
// blocks it handles itself and on the fields it hands over whole.
TEST(AccentBlind, Utf8FoldingMatchesTheOneRule) {
  QStringList texts = {
      QStringLiteral("ÉDITION REÇU — Mobile Money"),
      QStringLiteral("Payé par M. Rakoto’s « fils »…"),
      QStringLiteral("Œuvre Æther ß ÿ Ÿ"),  // Œ and Ÿ lie outside Latin-1: the whole field goes through QString
      QStringLiteral("e\u0301cole"),         // an accent typed as its own mark
      QStringLiteral("Ελλάδα 中文 😀"),
      QStringLiteral("\u00A0\u00B2\u00BD\u2002\u202F\u2019"),
      QString(),
  };
  for (int c = 0x80; c <= 0xFF; ++c) texts << QString(QChar(c)) + QStringLiteral("Ab");
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    std::string out = "x";
    const QByteArray utf8 = text.toUtf8();
    append_folded_utf8(out, std::string_view(utf8.constData(), std::size_t(utf8.size())));
    EXPECT_EQ(QString::fromStdString(out), QStringLiteral("x") + folded(text));
  }
}

}  // namespace
}  // namespace korindala::foundation
