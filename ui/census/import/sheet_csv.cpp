/*
 * Decodes a CSV file's bytes, works out its separator and splits the text into a sheet in one
 * forward pass. The separator comes from a "sep=" line if there is one, else from how evenly each
 * candidate splits the first lines. read_csv_sheet hands each field to a SheetBuilder, which drops
 * blank rows and applies the caps, while their numbers stay counted.
 */
#include "census/import/sheet_csv.h"

#include <QStringDecoder>
#include <array>

#include "foundation/core_client.h"
#include "foundation/paper/win_ansi.h"

namespace korindala::census {
namespace {

constexpr std::array<QChar, 3> kSeparators{u';', u'\t', u','};

bool line_end(QChar c) { return c == u'\n' || c == u'\r'; }

// Each of the first lines' count of every candidate separator outside quotes.
std::vector<std::array<int, 3>> counts_by_line(const QString& text, int lines) {
  std::vector<std::array<int, 3>> out;
  std::array<int, 3> current{};
  bool quoted = false, any = false;
  for (qsizetype i = 0; i < text.size() && int(out.size()) < lines; ++i) {
    const QChar c = text[i];
    // A doubled quote toggles twice, so it leaves the state as it was.
    if (c == u'"') quoted = !quoted;
    if (quoted) continue;
    if (line_end(c)) {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      // Blank lines are left out; counted as zero separators, they would lower the score of the
      // right one.
      if (any) out.push_back(current);
      current = {};
      any = false;
      continue;
    }
    any = true;
    for (std::size_t s = 0; s < kSeparators.size(); ++s)
      if (c == kSeparators[s]) ++current[s];
  }
  if (any && int(out.size()) < lines) out.push_back(current);
  return out;
}

// "sep=;" alone on the first line, as a spreadsheet program writes it: its separator.
std::optional<QChar> declared_separator(const QString& text) {
  if (!text.startsWith(QLatin1String("sep="), Qt::CaseInsensitive) || text.size() < 5) return std::nullopt;
  // Only a single character up to the line's end counts as a declaration: "sep=;" does, "sep=;x"
  // is ordinary data.
  if (text.size() > 5 && !line_end(text[5])) return std::nullopt;
  return text[4];
}

}  // namespace

QString decode_csv_text(const QByteArray& bytes) {
  if (bytes.startsWith("\xFF\xFE")) return QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
  if (bytes.startsWith("\xFE\xFF")) return QStringDecoder(QStringDecoder::Utf16BE)(bytes.mid(2));
  if (bytes.startsWith("\xEF\xBB\xBF")) return QStringDecoder(QStringDecoder::Utf8)(bytes.mid(3));
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8(bytes);
  // The conversion runs when the result is assigned to a QString, so the error flag means
  // something only after that line.
  if (!utf8.hasError()) return text;
  text.clear();
  text.reserve(bytes.size());
  for (const char b : bytes) text += QChar(pdf::win_ansi_char(static_cast<unsigned char>(b)));
  return text;
}

QChar detect_csv_separator(const QString& text) {
  if (const std::optional<QChar> declared = declared_separator(text)) return *declared;
  const std::vector<std::array<int, 3>> lines = counts_by_line(text, 30);
  // When no candidate occurs in the first line, best stays 0 and the answer is ";".
  int best = 0, best_score = -1;
  for (std::size_t s = 0; s < kSeparators.size(); ++s) {
    if (lines.empty() || lines.front()[s] == 0) continue;
    // Lines split like the first one (the header) count; the order above breaks ties.
    int score = 0;
    for (const auto& line : lines) score += line[s] == lines.front()[s] ? 1 : 0;
    // Strictly greater, so a tie keeps the earlier candidate: if ";" and "," both split 30 lines
    // evenly, ";" wins.
    if (score > best_score) best = int(s), best_score = score;
  }
  return kSeparators[std::size_t(best)];
}

std::optional<Sheet> read_csv_sheet(const QByteArray& bytes, const QString& name, const ImportProgress& progress) {
  const QString text = decode_csv_text(bytes);
  const QChar separator = detect_csv_separator(text);
  qsizetype i = 0;
  const qsizetype n = text.size();
  // The declaration is not a record: the line after it is number 1.
  if (declared_separator(text)) {
    while (i < n && !line_end(text[i])) ++i;
    if (i < n && text[i] == u'\r') ++i;
    if (i < n && text[i] == u'\n') ++i;
  }
  SheetBuilder sheet(name);
  int line = 0;
  while (i < n) {
    sheet.start_row(++line);
    if (line % 2000 == 0 && !go_on(progress, int(i), int(n))) return std::nullopt;
    int column = 0;
    for (;;) {  // one field
      QString field;
      if (i < n && text[i] == u'"') {
        const int opened = line;
        ++i;
        for (;;) {
          if (i >= n)
            throw foundation::CoreError(
                QStringLiteral("Le fichier CSV est mal formé : un guillemet ouvert à la ligne %1 n’est jamais fermé.").arg(opened));
          const QChar c = text[i++];
          if (c != u'"') {
            field += c;
          } else if (i < n && text[i] == u'"') {
            // A doubled quote inside quotes stands for one: "a ""b""" in quotes reads as a "b".
            field += u'"';
            ++i;
          } else {
            break;
          }
        }
      }
      // Unquoted text, or what follows a closing quote before the separator: kept as it is.
      const qsizetype start = i;
      while (i < n && text[i] != separator && !line_end(text[i])) ++i;
      field += QStringView(text).mid(start, i - start);
      sheet.set(column++, std::move(field));
      // After a separator the loop runs again even at the end of the text, so "a;" ends with an
      // empty field.
      if (i < n && text[i] == separator) {
        ++i;
        continue;
      }
      // Takes CR LF as one line end, but at most one of each, so two LF in a row still end two
      // records.
      if (i < n && text[i] == u'\r') ++i;
      if (i < n && text[i] == u'\n') ++i;
      break;
    }
  }
  go_on(progress, int(n), int(n));
  return sheet.finish();
}

}  // namespace korindala::census
