/*
 * Writes the JSON payload of a QR code, reads it back from a scanned text and draws it as a PNG.
 * Reading is event-driven: PayloadReader copies top-level text members into the QrPayload as the
 * parser meets them, so what was filled before a syntax error survives. Both the closing brace and
 * damage stop the parser with false, which is why read_qr_payload ignores its result.
 */
#include "documents/pdf/qr_code.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <nlohmann/json.hpp>
#include <qrcodegen/qrcodegen.hpp>

#include <exception>

namespace korindala::pdf {
namespace {

using nlohmann::json;

// Takes the text members of the top-level object as they arrive, so that a cut object still
// gives what stood before the cut.
class PayloadReader : public nlohmann::json_sax<json> {
 public:
  explicit PayloadReader(QrPayload& out) : out_(out) {}

  bool string(string_t& value) override {
    // Depth 1 is the top-level object: in {"n":{"type":"x"}} the inner "x" is at depth 2 and is
    // not taken.
    if (depth_ == 1) take(QString::fromStdString(value));
    key_.clear();
    return true;
  }
  bool key(string_t& name) override {
    if (depth_ == 1) key_ = name;
    return true;
  }
  bool start_object(std::size_t) override { return enter(); }
  bool start_array(std::size_t) override { return enter(); }
  bool end_object() override { return leave(); }
  bool end_array() override { return leave(); }
  bool null() override { return skip(); }
  bool boolean(bool) override { return skip(); }
  bool number_integer(number_integer_t) override { return skip(); }
  bool number_unsigned(number_unsigned_t) override { return skip(); }
  bool number_float(number_float_t, const string_t&) override { return skip(); }
  bool binary(binary_t&) override { return skip(); }
  // False ends the parse without an exception; the fields already taken stay in `out_`.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  void take(const QString& value) {
    if (key_ == "n") out_.number = value;
    else if (key_ == "type") out_.type = value;
    else if (key_ == "beneficiary") out_.beneficiary = value;
    else if (key_ == "date") out_.date = value;
  }
  // Clearing the key keeps a nested value from being filed under the member that holds it.
  bool enter() {
    ++depth_;
    key_.clear();
    return true;
  }
  // The top-level object closed: what follows it is not ours.
  bool leave() { return --depth_ > 0; }
  bool skip() {
    key_.clear();
    return true;
  }

  QrPayload& out_;
  int depth_ = 0;
  std::string key_;
};

}  // namespace

std::string qr_payload(const QString& number, const QString& type, const QString& beneficiary,
                       const QString& date) {
  // ordered_json keeps the insertion order; plain json would sort the keys and put "beneficiary"
  // first, changing the bytes.
  nlohmann::ordered_json object;
  object["n"] = number.toStdString();
  object["type"] = type.toStdString();
  object["beneficiary"] = beneficiary.toStdString();
  object["date"] = date.toStdString();
  return object.dump();
}

QrPayload read_qr_payload(const QString& text) {
  QrPayload payload;
  const std::string utf8 = text.toStdString();
  const std::size_t start = utf8.find('{');
  if (start == std::string::npos) return payload;
  PayloadReader reader(payload);
  json::sax_parse(utf8.begin() + std::ptrdiff_t(start), utf8.end(), &reader);
  return payload;
}

std::optional<QByteArray> qr_png(const std::string& payload, int width_px) {
  if (width_px <= 0) return std::nullopt;
  // encodeSegments throws when the payload exceeds version 40 at level M; the catch below turns
  // that into nullopt.
  try {
    using qrcodegen::QrCode;
    // No boosting: the level stays M even where a higher one would fit the same version.
    const QrCode qr = QrCode::encodeSegments(qrcodegen::QrSegment::makeSegments(payload.c_str()),
                                             QrCode::Ecc::MEDIUM, 1, 40, -1, false);
    const int modules = qr.getSize();
    QImage image(width_px, width_px, QImage::Format_Grayscale8);
    for (int py = 0; py < width_px; ++py) {
      uchar* row = image.scanLine(py);
      // Integer scaling picks the module under each pixel: with 25 modules on 160 pixels, pixels 0
      // to 6 give module 0 and pixel 7 gives 7 * 25 / 160 = 1, so modules are 6 or 7 pixels wide.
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
