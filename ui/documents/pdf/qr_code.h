#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace korindala::pdf {

// The compact JSON a paper's QR code carries: "n", "type", "beneficiary", "date", in that order.
std::string qr_payload(const QString& number, const QString& type, const QString& beneficiary,
                       const QString& date);

// The payload as a QR symbol: error correction M, the smallest version that holds it, no quiet
// zone, black modules on white, as an 8-bit grey PNG `width_px` pixels wide. Nothing when the
// payload cannot be encoded.
std::optional<QByteArray> qr_png(const std::string& payload, int width_px = 160);

}  // namespace korindala::pdf
