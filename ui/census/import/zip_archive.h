#pragma once

// A zip archive held in memory (the parts of an XLSX workbook), read with caps so that a small
// file which inflates to gigabytes is refused before it fills the memory, and written for the
// workbooks this program makes.

#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace korindala::census {

// Caps on what is inflated: one part, and every part read through one reader together.
struct ZipCaps {
  qint64 part = 256LL * 1024 * 1024;
  qint64 total = 512LL * 1024 * 1024;
};

class ZipReader {
 public:
  using Caps = ZipCaps;
  // Throws CoreError (French) when `bytes` are not a zip archive.
  explicit ZipReader(QByteArray bytes, Caps caps = {});
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  bool has(const QString& name) const;
  // The inflated size the archive announces for `name` (it may lie; the reads count for
  // themselves), 0 when unknown.
  qint64 announced_size(const QString& name) const;
  // One part, inflated piece by piece.
  class Part {
   public:
    ~Part();
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;
    // The next piece (at most 1 MiB); empty at the end. Throws CoreError when the part is
    // damaged or goes over a cap.
    QByteArray next();

   private:
    friend class ZipReader;
    Part(void* file, QString name, qint64* inflated, Caps caps);
    void* file_;
    QString name_;
    qint64* inflated_;
    Caps caps_;
    qint64 read_ = 0;
  };
  // Throws CoreError when the part is missing or cannot be opened.
  std::unique_ptr<Part> open(const QString& name);
  // The whole part, read as open() and next() do.
  QByteArray read(const QString& name);

 private:
  struct Archive;
  QByteArray bytes_;  // the archive reads from these bytes: they live as long as it does
  std::unique_ptr<Archive> archive_;
  Caps caps_;
  qint64 inflated_ = 0;
};

// The parts of a new archive, compressed, in order. Throws CoreError when libzip fails.
QByteArray zip_archive(const std::vector<std::pair<QString, QByteArray>>& parts);

}  // namespace korindala::census
