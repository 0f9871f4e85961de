#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>

#include "documents/builtin_templates.h"
#include "documents/document_issuing.h"
#include "documents/document_store.h"
#include "foundation/core_client.h"
#include "foundation/formatting.h"
#include "support/database_test.h"

namespace korindala::testing {

// Every text of every page of a PDF, as pdftotext reads it.
inline QString pdf_text(const QByteArray& pdf) {
  QProcess process;
  process.start("pdftotext", {"-enc", "UTF-8", "-", "-"});
  process.write(pdf);
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}
// The same for a laid-out paper, through the PDF written from it.
inline QString pdf_text(const pdf::LaidOutPaper& paper) { return pdf_text(pdf::paper_pdf(paper)); }

inline QByteArray file_bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A seeded database with the built-in templates and the fokontany's identity; one household
// with a head and a child, issued on 5 March 2026 unless a test says otherwise.
class DocumentsTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    fix_now("2026-03-05T09:00:00Z");
    // Seeding again adds the built-in templates (and nothing else).
    data_ = std::make_unique<SampleData>(documents::builtin_templates());
    data_->fokontany_identity();
    household_ = data_->household({{"address", "Lot II A 12 Ambohitsoa"}, {"sector", "Secteur 2"}, {"lot", "II A 12"}});
    head_ = data_->resident({{"household_id", household_}, {"last_name", "RAKOTO"}, {"first_names", "Jean"},
                             {"sex", "Masculin"}, {"birth_date", "1980-04-02"}, {"relation_to_head", "Chef de ménage"},
                             {"profession", "Menuisier"}, {"cin_number", "101 211 045 678"}});
    child_ = data_->resident({{"household_id", household_}, {"last_name", "RAKOTO"}, {"first_names", "Zo"},
                              {"sex", "Féminin"}, {"birth_date", "2012-09-01"}, {"relation_to_head", "Enfant"}});
    std::filesystem::create_directories(scratch());
  }
  documents::DocumentStore loaded() const {
    documents::DocumentStore store;
    store.load();
    return store;
  }
  documents::DocumentTemplate tmpl(const QString& code) const {
    const documents::DocumentStore store = loaded();
    for (const documents::DocumentTemplate& t : store.templates())
      if (t.code == code) return t;
    return {};
  }
  documents::IssueRequest request(const QString& code, qint64 resident, const QString& date = "2026-03-05") const {
    documents::IssueRequest r;
    r.tmpl = tmpl(code);
    r.sources = documents::DocumentStore::sources_for(resident);
    r.issue_date = date;
    r.logo_layout = QStringLiteral("GAUCHE_DROITE");
    return r;
  }
  QString path(const QString& name) const { return QString::fromStdString((scratch() / name.toStdString()).string()); }
  // A dialog that answers `name` inside the scratch folder and remembers what it proposed.
  documents::ChoosePath answer(const QString& name) {
    return [this, name](const QString& proposed) -> std::optional<QString> {
      proposed_ = proposed;
      return path(name);
    };
  }
  documents::ChoosePath cancel() {
    return [this](const QString& proposed) -> std::optional<QString> {
      proposed_ = proposed;
      return std::nullopt;
    };
  }
  documents::PaperOutcome issue(const documents::IssueRequest& r, const QString& file = "paper.pdf") {
    return documents::issue_document(r, foundation::load_settings(), admin_id(), answer(file));
  }
  qint64 admin_id() const { return db_.query_total("SELECT MIN(id) total FROM users"); }
  qint64 count(const QString& table) const {
    return db_.query_total(QStringLiteral("SELECT COUNT(*) total FROM %1").arg(table));
  }
  qint64 household_ = 0;
  qint64 head_ = 0;
  qint64 child_ = 0;
  QString proposed_;
};

}  // namespace korindala::testing
