#pragma once

// What the workbook readers share: a zip part parsed as XML while it is inflated, and how a
// number shows.

#include <QString>
#include <QXmlStreamReader>
#include <memory>

#include "census/import/zip_archive.h"
#include "foundation/core_client.h"

namespace korindala::census {

// One part read as XML, inflated as the parser asks for more.
class XmlPart {
 public:
  XmlPart(ZipReader& zip, const QString& name) : part_(zip.open(name)), name_(name), size_(zip.announced_size(name)) {}

  // The next token; throws CoreError (French) when the part is not well-formed XML.
  QXmlStreamReader::TokenType next() {
    for (;;) {
      const QXmlStreamReader::TokenType t = xml_.readNext();
      if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError && !ended_) {
        const QByteArray more = part_->next();
        read_ += more.size();
        if (more.isEmpty()) ended_ = true;
        else xml_.addData(more);
        continue;
      }
      if (xml_.hasError())
        throw foundation::CoreError(QStringLiteral("Le classeur est endommagé (« %1 », ligne %2 : %3).")
                            .arg(name_)
                            .arg(xml_.lineNumber())
                            .arg(xml_.errorString()));
      return t;
    }
  }
  // The next start element; false at the end of the document.
  bool next_start() {
    for (;;) {
      const QXmlStreamReader::TokenType t = next();
      if (t == QXmlStreamReader::StartElement) return true;
      if (t == QXmlStreamReader::EndDocument) return false;
    }
  }
  // The characters inside the element just started, children's included, up to its end.
  QString text() {
    QString out;
    for (int depth = 1; depth > 0;) {
      const QXmlStreamReader::TokenType t = next();
      if (t == QXmlStreamReader::StartElement) ++depth;
      else if (t == QXmlStreamReader::EndElement) --depth;
      else if (t == QXmlStreamReader::Characters) out += xml_.text();
      else if (t == QXmlStreamReader::EndDocument) break;
    }
    return out;
  }
  // Skips the rest of the element just started.
  void skip() {
    for (int depth = 1; depth > 0;) {
      const QXmlStreamReader::TokenType t = next();
      if (t == QXmlStreamReader::StartElement) ++depth;
      else if (t == QXmlStreamReader::EndElement) --depth;
      else if (t == QXmlStreamReader::EndDocument) break;
    }
  }
  QStringView name() const { return xml_.name(); }
  // The text of the Characters token just read.
  QStringView characters() const { return xml_.text(); }
  QStringView attribute(QLatin1String local) const {
    for (const QXmlStreamAttribute& a : xml_.attributes())
      if (a.name() == local) return a.value();
    return {};
  }
  bool is_end(QLatin1String local) const { return xml_.isEndElement() && xml_.name() == local; }
  qint64 read() const { return read_; }
  qint64 size() const { return size_; }

 private:
  std::unique_ptr<ZipReader::Part> part_;
  QXmlStreamReader xml_;
  QString name_;
  qint64 size_ = 0, read_ = 0;
  bool ended_ = false;
};

// A number as a French spreadsheet shows it, without grouping: "12", "1,5".
QString number_text(QStringView raw);

}  // namespace korindala::census
