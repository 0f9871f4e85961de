/*
 * Cuts a data URL at its first comma and decodes what follows as the header asks; data_url_bytes
 * folds a refused text into empty bytes.
 */
#include "foundation/data_url.h"

#include <QStringList>

namespace korindala::foundation {

std::optional<DataUrl> parse_data_url(const QString& text) {
  if (!text.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) return std::nullopt;
  const qsizetype comma = text.indexOf(QLatin1Char(','));
  if (comma < 0) return std::nullopt;
  const QStringList header = text.mid(5, comma - 5).split(QLatin1Char(';'));
  const QStringView payload = QStringView(text).mid(comma + 1);
  DataUrl url;
  url.media_type = header.first().trimmed().toLower();
  // The marker counts only as the last of several header parts: "data:;base64,QQ==" splits into ""
  // and "base64", and decodes to "A".
  const bool base64 = header.size() > 1 && header.last().trimmed().compare(QLatin1String("base64"), Qt::CaseInsensitive) == 0;
  url.bytes = base64 ? QByteArray::fromBase64(payload.toLatin1()) : QByteArray::fromPercentEncoding(payload.toUtf8());
  return url;
}

QByteArray data_url_bytes(const QString& text) {
  std::optional<DataUrl> url = parse_data_url(text);
  return url ? std::move(url->bytes) : QByteArray();
}

}  // namespace korindala::foundation
