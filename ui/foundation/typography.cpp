/*
 * Swaps ordinary spaces for no-break ones beside French punctuation, and back, one character for
 * one, so a text keeps its length.
 */
#include "foundation/typography.h"

namespace korindala::foundation {
namespace {

constexpr char16_t kNoBreakSpace = u'\u00a0';

bool binds_to_previous(QChar c) {
  return c == u':' || c == u';' || c == u'?' || c == u'!' || c == u'\u00bb';
}

}  // namespace

QString french_spacing(const QString& text) {
  QString out = text;
  const qsizetype n = out.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (out[i] != u' ') continue;
    const bool after_open = i > 0 && out[i - 1] == u'\u00ab';
    const bool before_mark = i + 1 < n && binds_to_previous(out[i + 1]);
    if (after_open || before_mark) out[i] = QChar(kNoBreakSpace);
  }
  return out;
}

QString plain_spacing(const QString& text) {
  QString out = text;
  // Also replaces no-break spaces the text had before french_spacing(), so this is not an exact
  // inverse.
  out.replace(QChar(kNoBreakSpace), QChar(u' '));
  return out;
}

}  // namespace korindala::foundation
