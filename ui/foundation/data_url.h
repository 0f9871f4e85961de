#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace korindala::foundation {

// An RFC 2397 data URL taken apart: "data:[<media type>][;param…][;base64],<data>".
struct DataUrl {
  QString media_type;  // lower-cased, e.g. "image/png"; '' when the URL names none
  QByteArray bytes;    // base64 or percent-decoded
};

// The one reader of data URLs (photos, logos, signatures, stamps). Nothing when `text` does not
// start with "data:" or has no comma.
std::optional<DataUrl> parse_data_url(const QString& text);
// The decoded bytes; empty when `text` is not a data URL.
QByteArray data_url_bytes(const QString& text);

}  // namespace korindala::foundation
