/*
 * Reads and writes zip archives in memory through libzip, throwing CoreError with French text when
 * one cannot be opened, read or written. A ZipReader opens the archive once; open() gives a Part
 * that inflates one entry piece by piece, and read() joins those pieces into one array. Parts add
 * to one counter in their reader, so the total cap holds over them together and a Part must not
 * outlive its reader. zip_archive() goes the other way: it adds the buffers to a new archive,
 * closes it and reads the result back.
 */
#include "census/import/zip_archive.h"

#include <zip.h>

#include "foundation/core_client.h"

namespace korindala::census {
namespace {

using foundation::CoreError;

const QString kNotAZip = QStringLiteral("Le fichier n’est pas un classeur lisible (archive endommagée ou d’un autre type)");

[[noreturn]] void fail(const QString& text) { throw CoreError(text); }

QString too_large(qint64 cap) {
  return QStringLiteral("Le classeur est trop volumineux une fois décompressé (plus de %1 Mo) : il n’est pas importé.")
      .arg(cap / (1024 * 1024));
}

}  // namespace

// Closed with zip_discard(), as nothing is written back. The reader declares bytes_ before
// archive_, so the archive is destroyed before the bytes it reads from.
struct ZipReader::Archive {
  zip_t* zip = nullptr;
  ~Archive() {
    if (zip) zip_discard(zip);
  }
  zip_int64_t index(const QString& name) const {
    return zip_name_locate(zip, name.toUtf8().constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
  }
};

ZipReader::ZipReader(QByteArray bytes, Caps caps)
    : bytes_(std::move(bytes)), archive_(std::make_unique<Archive>()), caps_(caps) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes_.constData(), zip_uint64_t(bytes_.size()), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    fail(kNotAZip + QStringLiteral("."));
  }
  archive_->zip = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (!archive_->zip) {
    // libzip takes over the source only when the open succeeds, so here it is still ours to free.
    zip_source_free(source);
    const QString why = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    fail(kNotAZip + QStringLiteral(" : ") + why + QStringLiteral("."));
  }
  zip_error_fini(&error);
}

ZipReader::~ZipReader() = default;

bool ZipReader::has(const QString& name) const { return archive_->index(name) >= 0; }

// An absent entry gives 0 as well, just like one whose size is not recorded.
qint64 ZipReader::announced_size(const QString& name) const {
  const zip_int64_t i = archive_->index(name);
  zip_stat_t st;
  zip_stat_init(&st);
  if (i < 0 || zip_stat_index(archive_->zip, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return 0;
  return qint64(st.size);
}

std::unique_ptr<ZipReader::Part> ZipReader::open(const QString& name) {
  const zip_int64_t i = archive_->index(name);
  if (i < 0) fail(QStringLiteral("Le classeur est incomplet : la partie « %1 » manque.").arg(name));
  zip_file_t* file = zip_fopen_index(archive_->zip, zip_uint64_t(i), 0);
  if (!file)
    fail(QStringLiteral("Le classeur est illisible (« %1 » : %2).").arg(name, QString::fromUtf8(zip_strerror(archive_->zip))));
  return std::unique_ptr<Part>(new Part(file, name, &inflated_, caps_));
}

QByteArray ZipReader::read(const QString& name) {
  const std::unique_ptr<Part> part = open(name);
  QByteArray whole;
  for (QByteArray piece = part->next(); !piece.isEmpty(); piece = part->next()) whole += piece;
  return whole;
}

ZipReader::Part::Part(void* file, QString name, qint64* inflated, Caps caps)
    : file_(file), name_(std::move(name)), inflated_(inflated), caps_(caps) {}

ZipReader::Part::~Part() { zip_fclose(static_cast<zip_file_t*>(file_)); }

QByteArray ZipReader::Part::next() {
  auto* file = static_cast<zip_file_t*>(file_);
  QByteArray piece(1 << 20, Qt::Uninitialized);
  const zip_int64_t n = zip_fread(file, piece.data(), zip_uint64_t(piece.size()));
  if (n < 0)
    fail(QStringLiteral("Le classeur est endommagé (« %1 » : %2).").arg(name_, QString::fromUtf8(zip_file_strerror(file))));
  // A piece is counted before it is handed out: with the default part cap of 256 MiB, 256 full
  // pieces pass and the next byte throws.
  read_ += n;
  *inflated_ += n;
  // Counted as inflated, whatever the archive announces.
  if (read_ > caps_.part) fail(too_large(caps_.part));
  if (*inflated_ > caps_.total) fail(too_large(caps_.total));
  piece.truncate(qsizetype(n));
  return piece;
}

QByteArray zip_archive(const std::vector<std::pair<QString, QByteArray>>& parts) {
  const auto failed = [](const char* why) {
    return CoreError(QStringLiteral("Écriture du classeur impossible : %1.").arg(QString::fromUtf8(why)));
  };
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!target) throw failed(zip_error_strerror(&error));
  // The opened archive owns one reference to the buffer and zip_close() gives it up; this extra
  // one keeps the written bytes readable afterwards, until Target frees it.
  zip_source_keep(target);
  struct Target {
    zip_source_t* s;
    ~Target() { zip_source_free(s); }
  } keep{target};
  zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  if (!zip) {
    const CoreError e = failed(zip_error_strerror(&error));
    zip_error_fini(&error);
    throw e;
  }
  zip_error_fini(&error);
  for (const auto& [name, bytes] : parts) {
    // The last argument 0 leaves the bytes with the caller: they are not copied, so `parts` must
    // stay alive until zip_close() has compressed them.
    zip_source_t* part = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    if (!part || zip_file_add(zip, name.toUtf8().constData(), part, ZIP_FL_ENC_UTF_8) < 0) {
      // zip_file_add() takes over the part only on success; after a failure it must be freed here.
      if (part) zip_source_free(part);
      const CoreError e = failed(zip_strerror(zip));
      zip_discard(zip);
      throw e;
    }
  }
  if (zip_close(zip) < 0) {
    const CoreError e = failed(zip_strerror(zip));
    // A failed zip_close() leaves the archive open, so it still has to be discarded.
    zip_discard(zip);
    throw e;
  }
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(target, &st) < 0 || zip_source_open(target) < 0) throw failed(zip_error_strerror(zip_source_error(target)));
  QByteArray out(qsizetype(st.size), Qt::Uninitialized);
  const zip_int64_t n = zip_source_read(target, out.data(), zip_uint64_t(out.size()));
  zip_source_close(target);
  if (n != zip_int64_t(out.size())) throw failed("lecture de l’archive écrite");
  return out;
}

}  // namespace korindala::census
