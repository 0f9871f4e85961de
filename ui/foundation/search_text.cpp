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

}  // namespace

QString folded(const QString& text) {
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
