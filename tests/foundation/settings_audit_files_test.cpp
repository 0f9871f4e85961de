/*
 * Runs settings, audit, diagnostic log and file operations against a temporary data directory
 * filled with sample data. Each test acts through the public functions, then checks the outcome
 * from outside: by SQL through the fixture's client, by reading the file on disk, or by looking at
 * what the scripted dialogs recorded. The failure cases matter most: a refused settings batch
 * leaves nothing behind, while a failed audit write is reported without stopping its caller.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>
#include <fstream>

#include "foundation/audit.h"
#include "foundation/core_client.h"
#include "foundation/diagnostic_log.h"
#include "foundation/file_operations.h"
#include "foundation/settings.h"
#include "support/sample_data.h"
#include "support/scripted_dialogs.h"
#include "support/temp_data_dir.h"

namespace korindala::foundation {
namespace {

class StoreTest : public testing::TempDataDir {
 protected:
  // The base class has to set up the temporary directory before the sample data is created. The db
  // member is constructed earlier still, with the fixture itself.
  void SetUp() override {
    TempDataDir::SetUp();
    data = std::make_unique<testing::SampleData>();
  }
  CoreClient db;
  std::unique_ptr<testing::SampleData> data;
};

TEST_F(StoreTest, SaveSettingsWritesEveryKeyOrNone) {
  // The batch mixes kinds of entry on purpose: a null value must still leave its key present in
  // the map.
  save_settings({{"fokontany", "Ambohitsoa"}, {"nouvelle_cle", "é’"}, {"chief_name", QString()}});
  SettingsMap map = load_settings();
  EXPECT_EQ(map.value("fokontany"), "Ambohitsoa");
  EXPECT_EQ(map.value("nouvelle_cle"), "é’");
  EXPECT_TRUE(map.contains("chief_name"));

  // The trigger makes one key of the next batch fail inside the database. Without a transaction
  // around the batch, "Autre" could stay stored although the call threw.
  db.execute_sql(
      "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'zz_refus' "
      "BEGIN SELECT RAISE(ABORT, 'clé refusée'); END");
  EXPECT_THROW(save_settings({{"fokontany", "Autre"}, {"zz_refus", "x"}}), CoreError);
  EXPECT_EQ(load_settings().value("fokontany"), "Ambohitsoa");
}

TEST_F(StoreTest, AuditRowsStoreNullUserAndEmptyEntityId) {
  // User 0 stands for no user and is stored as NULL, while an omitted entity id is stored as empty
  // text. The two columns therefore need different checks for "none".
  write_audit(0, "MODIFICATION", "PARAMETRES");
  write_audit(1, "CREATION", "MENAGE", 17, "Lot II A 12");
  const Rows rows = db.query_rows("SELECT * FROM audit_logs ORDER BY id");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].is_null("user_id"));
  EXPECT_FALSE(rows[0].is_null("entity_id"));
  EXPECT_EQ(rows[0].text("entity_id"), "");
  EXPECT_EQ(rows[1].integer("user_id"), 1);
  EXPECT_EQ(rows[1].text("entity_id"), "17");
  EXPECT_EQ(rows[1].text("details"), "Lot II A 12");
  // Nineteen characters is the length of a stamp with seconds, such as "2026-03-05 14:22:10".
  EXPECT_EQ(rows[1].text("created_at").size(), 19);
}

TEST_F(StoreTest, AuditFailureOnlyLogsAWarning) {
  QStringList warnings;
  set_warning_observer([&](const QString& line) { warnings << line; });
  // Without its table the audit insert must fail, which forces the warning path.
  db.execute_sql("DROP TABLE audit_logs");
  EXPECT_NO_THROW(write_audit(1, "CREATION", "MENAGE", "3"));
  // The observer holds a reference to the local list, so it is removed before the assertions,
  // which may leave the test early.
  set_warning_observer(nullptr);
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings[0].contains("Journal non enregistré : ")) << warnings[0].toStdString();
  QFile log(QString::fromStdString(diagnostic_log_path().string()));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("Journal non enregistré"));
}

TEST_F(StoreTest, DiagnosticLogStaysUnderItsCap) {
  const auto path = diagnostic_log_path();
  // The temporary stream closes at the end of this statement, so the file is ten bytes under the
  // cap before the warning is logged. The message alone is 19 bytes, so it cannot fit: the old
  // content moves whole to the ".1" file and a new log starts.
  std::ofstream(path) << std::string(kDiagnosticLogCap - 10, 'x');
  log_warning("Agenda indisponible");
  EXPECT_LT(std::filesystem::file_size(path), 200u);
  auto previous = path;
  previous += ".1";
  EXPECT_EQ(std::filesystem::file_size(previous), kDiagnosticLogCap - 10);
}

TEST_F(StoreTest, FileOperationsGoThroughTheDialogsAndTheCore) {
  testing::ScriptedFileDialogs dialogs;
  const QString target = QString::fromStdString((scratch() / "sous-dossier" / "RECU.pdf").string());
  dialogs.set_next_file_name(target);
  const auto chosen = choose_save_path("RECU_REC-2026-00001.pdf", "pdf", "Enregistrer le PDF");
  ASSERT_EQ(chosen, target);
  ASSERT_EQ(dialogs.saved().size(), 1u);
  EXPECT_EQ(dialogs.saved()[0].title, "Enregistrer le PDF");
  EXPECT_EQ(dialogs.saved()[0].default_name, "RECU_REC-2026-00001.pdf");
  EXPECT_EQ(dialogs.saved()[0].filter.name, "PDF");
  EXPECT_EQ(dialogs.saved()[0].filter.extensions, std::vector<std::string>{"pdf"});

  // The length counts the nine text bytes, a zero byte and 0xFF. Content handled as a C string or
  // as text would not survive the comparison.
  const QByteArray bytes("%PDF-1.4\n\0\xff", 11);
  EXPECT_TRUE(save_bytes(*chosen, bytes));
  QFile written(target);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), bytes);

  // A null path is answered with false rather than an exception.
  EXPECT_FALSE(save_bytes(QString(), bytes));

  dialogs.cancel();
  EXPECT_FALSE(choose_open_path("sqlite", "Sélectionner une sauvegarde SQLite"));
  EXPECT_EQ(dialogs.opened().at(0).filter.name, "SQLITE");
  EXPECT_FALSE(choose_save_path("x.csv", "csv"));  // nothing scripted: cancelled
  // The title falls back to a default when the caller gives none. The recorded requests
  // accumulate, so the latest is at the back.
  EXPECT_EQ(dialogs.saved().back().title, "Choisir la destination");
}

}  // namespace
}  // namespace korindala::foundation
