#include "foundation/search_text.h"

#include <array>

namespace korindala::foundation {
namespace {

bool is_ascii(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() >= 0x80) return false;
  return true;
}

// What folded() makes of each character of a block, as UTF-8 (a few bytes at most).
struct FoldedBlock {
  std::array<std::string, 64> text;
};

FoldedBlock fold_block(char16_t first) {
  FoldedBlock block;
  for (char16_t i = 0; i < 64; ++i) block.text[i] = folded(QString(QChar(char16_t(first + i)))).toStdString();
  return block;
}

// The rule itself: a decomposition, marks dropped, a few ligatures and quotes, case folded.
QString slow_folded(const QString& text) {
  if (is_ascii(text)) return text.toLower();
  // Compatibility decomposition splits accented letters from their marks and turns the
  // no-break and narrow spaces into plain ones.
  const QString decomposed = text.normalized(QString::NormalizationForm_KD);
  QString out;
  out.reserve(decomposed.size());
  for (const QChar c : decomposed) {
    const QChar::Category category = c.category();
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
        category == QChar::Mark_Enclosing)
      continue;
    switch (c.unicode()) {
      case u'œ': case u'Œ': out += QLatin1String("oe"); break;
      case u'æ': case u'Æ': out += QLatin1String("ae"); break;
      case u'’': case u'‘': case u'ʼ': out += QLatin1Char('\''); break;
      default: out += c;
    }
  }
  return out.toCaseFolded();
}

// The same rule kept per character for the first 0x250 code points (Latin letters with their
// accents) and the general punctuation block, so a register's texts fold without a
// decomposition each. Folding is per character for these: joining the pieces gives what the
// rule gives the whole text.
struct FoldTable {
  std::array<QString, 0x250> latin;
  std::array<QString, 0x70> punctuation;  // U+2000…U+206F
  qsizetype longest = 1;  // the longest piece one character folds into
  FoldTable() {
    for (char16_t c = 0; c < 0x250; ++c) latin[c] = slow_folded(QString(QChar(c)));
    for (char16_t c = 0; c < 0x70; ++c) punctuation[c] = slow_folded(QString(QChar(char16_t(0x2000 + c))));
    for (const QString& piece : latin) longest = qMax(longest, piece.size());
    for (const QString& piece : punctuation) longest = qMax(longest, piece.size());
  }
};

}  // namespace

QString folded(const QString& text) {
  if (is_ascii(text)) return text.toLower();
  static const FoldTable table;
  // Written straight into the result: a register folds tens of thousands of texts at a load.
  QString out(text.size() * table.longest, Qt::Uninitialized);
  char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
  char16_t* d = begin;
  const auto put = [&d](const QString& piece) {
    for (const QChar p : piece) *d++ = p.unicode();
  };
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x80)
      *d++ = u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u;
    else if (u < 0x250)
      put(table.latin[u]);
    else if (u >= 0x2000 && u < 0x2070)
      put(table.punctuation[u - 0x2000]);
    else
      return slow_folded(text);  // a mark that joins the letter before it, another script…
  }
  out.truncate(d - begin);
  return out;
}

QString search_needle(const QString& typed) { return folded(typed).trimmed(); }

void append_folded_utf8(std::string& out, std::string_view text) {
  // U+0080…U+00FF (lead bytes C2, C3) and U+2000…U+203F (E2 80 xx): dashes, quotes, spaces.
  static const FoldedBlock latin_high = fold_block(0x80);
  static const FoldedBlock latin_low = fold_block(0xC0);
  static const FoldedBlock punctuation = fold_block(0x2000);
  const std::size_t start = out.size();
  const auto* from = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = from[i];
    if (c < 0x80) {
      out.push_back(char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c));
      ++i;
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < n && (from[i + 1] & 0xC0) == 0x80) {
      const unsigned code = ((c & 0x1Fu) << 6) | (from[i + 1] & 0x3Fu);
      out += code < 0xC0 ? latin_high.text[code - 0x80] : latin_low.text[code - 0xC0];
      i += 2;
    } else if (c == 0xE2 && i + 2 < n && from[i + 1] == 0x80 && (from[i + 2] & 0xC0) == 0x80) {
      out += punctuation.text[from[i + 2] & 0x3Fu];
      i += 3;
    } else {
      out.resize(start);
      out += folded(QString::fromUtf8(text.data(), qsizetype(n))).toStdString();
      return;
    }
  }
}

}  // namespace korindala::foundation
