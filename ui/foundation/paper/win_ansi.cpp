#include "foundation/paper/win_ansi.h"

#include <QSet>

#include <algorithm>
#include <QTextBoundaryFinder>

namespace korindala::pdf {

namespace {

// Code page 1252 places these characters in 0x80–0x9F.
struct Special {
  char32_t code_point;
  unsigned char byte;
};
constexpr Special kSpecials[] = {
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
    {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
    {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
    {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
    {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
};

}  // namespace

char win_ansi_byte(char32_t cp) {
  if (cp == '\t' || cp == '\n' || cp == '\r') return ' ';
  if (cp < 0x20 || cp == 0x7F) return '?';
  if (cp < 0x80) return static_cast<char>(cp);
  // No-break, narrow no-break and figure spaces: French digit grouping uses them.
  if (cp == 0x00A0 || cp == 0x202F || cp == 0x2007) return ' ';
  if (cp >= 0xA1 && cp <= 0xFF) return static_cast<char>(cp);
  for (const Special& s : kSpecials)
    if (s.code_point == cp) return static_cast<char>(s.byte);
  return '?';
}

char16_t win_ansi_char(unsigned char byte) {
  if (byte < 0x80 || byte >= 0xA0) return byte;
  for (const Special& s : kSpecials)
    if (s.byte == byte) return static_cast<char16_t>(s.code_point);
  return 0xFFFD;
}

namespace {
// An accent typed as a letter followed by a combining mark (some keyboards and pasted texts)
// is composed first: "e" + U+0301 prints "é", not "e?".
QString composed(QStringView text) {
  const bool marks = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isMark(); });
  return marks ? text.toString().normalized(QString::NormalizationForm_C) : QString();
}
}  // namespace

std::string to_win_ansi(QStringView text) {
  if (const QString c = composed(text); !c.isEmpty()) return to_win_ansi_composed(c);
  return to_win_ansi_composed(text);
}

std::string to_win_ansi_composed(QStringView text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // A character beyond the basic plane (a surrogate pair) is never in the code page.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    out.push_back(c.isSurrogate() ? '?' : win_ansi_byte(c.unicode()));
  }
  return out;
}

QStringList unprintable_characters(QStringView given) {
  const QString normal = composed(given);
  const QStringView text = normal.isEmpty() ? given : QStringView(normal);
  QStringList found;
  QSet<QString> seen;
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  qsizetype start = 0;
  for (qsizetype end = graphemes.toNextBoundary(); end > 0; start = end, end = graphemes.toNextBoundary()) {
    const QStringView grapheme = text.mid(start, end - start);
    // An unpaired surrogate comes back as U+FFFD, which the code page lacks too.
    const QList<uint> code_points = grapheme.toUcs4();
    const bool prints = std::all_of(code_points.begin(), code_points.end(), [](uint cp) {
      return cp == '?' || win_ansi_byte(static_cast<char32_t>(cp)) != '?';
    });
    if (prints) continue;
    const QString shown = grapheme.toString();
    if (seen.contains(shown)) continue;
    seen.insert(shown);
    found.append(shown);
  }
  return found;
}

}  // namespace korindala::pdf
