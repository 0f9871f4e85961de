#include "documents/pdf/qr_code.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <nlohmann/json.hpp>
#include <qrcodegen/qrcodegen.hpp>

#include <exception>

namespace korindala::pdf {

std::string qr_payload(const QString& number, const QString& type, const QString& beneficiary,
                       const QString& date) {
  nlohmann::ordered_json json;
  json["n"] = number.toStdString();
  json["type"] = type.toStdString();
  json["beneficiary"] = beneficiary.toStdString();
  json["date"] = date.toStdString();
  return json.dump();
}

std::optional<QByteArray> qr_png(const std::string& payload, int width_px) {
  if (width_px <= 0) return std::nullopt;
  try {
    using qrcodegen::QrCode;
    // No boosting: the level stays M even where a higher one would fit the same version.
    const QrCode qr = QrCode::encodeSegments(qrcodegen::QrSegment::makeSegments(payload.c_str()),
                                             QrCode::Ecc::MEDIUM, 1, 40, -1, false);
    const int modules = qr.getSize();
    QImage image(width_px, width_px, QImage::Format_Grayscale8);
    for (int py = 0; py < width_px; ++py) {
      uchar* row = image.scanLine(py);
      const int my = py * modules / width_px;
      for (int px = 0; px < width_px; ++px) row[px] = qr.getModule(px * modules / width_px, my) ? 0 : 255;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "png").write(image)) return std::nullopt;
    return png;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace korindala::pdf
