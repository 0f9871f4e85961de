#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace korindala::pdf {

// The paper's QR code: its payload written at issue and read back at verification, here
// together so that both follow one format, and its symbol.

// The compact JSON a paper's QR code carries: "n", "type", "beneficiary", "date", in that order.
// Papers already printed carry these exact bytes: verification depends on them.
std::string qr_payload(const QString& number, const QString& type, const QString& beneficiary,
                       const QString& date);

// What a scanned text says, read from its first "{" even when the object arrives cut, damaged
// or followed by other text: each text member read before the damage; the others stay empty.
struct QrPayload {
  std::optional<QString> number;  // "n", when the text holds it
  QString type;
  QString beneficiary;
  QString date;
};
QrPayload read_qr_payload(const QString& text);

// The payload as a QR symbol: error correction M, the smallest version that holds it, no quiet
// zone, black modules on white, as an 8-bit grey PNG `width_px` pixels wide. Nothing when the
// payload cannot be encoded.
std::optional<QByteArray> qr_png(const std::string& payload, int width_px = 160);

}  // namespace korindala::pdf
