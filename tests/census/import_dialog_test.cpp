// "Importer un registre" driven as the administrator does: the file through the open dialog,
// the guessed columns changed, the rows checked with their problems named, then skipped or
// stopping the import; a cancelled check, a refused file and the blank model.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "census/households_screen.h"
#include "census/import/import_fields.h"
#include "census/import/import_model.h"
#include "census/import/import_plan.h"
#include "census/import/spreadsheet.h"
#include "census/import_columns.h"
#include "census/import_dialog.h"
#include "census/import_preview.h"
#include "census_fixture.h"
#include "foundation/components/busy_strip.h"
#include "foundation/components/button.h"
#include "foundation/components/feedback.h"
#include "foundation/components/inputs.h"
#include "foundation/task.h"
#include "foundation/typography.h"
#include "support/scripted_dialogs.h"

namespace korindala::census {
namespace {

using testing::CensusTest;
using HouseholdsWindow = testing::ScreenWindow<HouseholdsScreen>;
using Record = ImportField::Record;

const QString kRegister = QStringLiteral(":/import/registre.xlsx");

QString field_value(Record record, const char* column = "") {
  return QString::number(import_field_index(record, QLatin1String(column)));
}

class ImportDialogTest : public CensusTest {
 protected:
  void SetUp() override {
    CensusTest::SetUp();
    fix_now("2026-03-20T09:00:00Z");
  }
  qint64 count(const char* table) { return db_.query_total(QStringLiteral("SELECT COUNT(*) AS total FROM %1").arg(table)); }
  QString path(const char* name) {
    std::filesystem::create_directories(scratch());
    return QString::fromStdString((scratch() / name).string());
  }
  static bool settled(ImportDialog* dialog) {
    const bool done = QTest::qWaitFor([dialog] { return !dialog->task()->running(); }, 20000);
    QCoreApplication::processEvents();
    return done;
  }
  // The import button of the households screen, as the administrator clicks it.
  static ImportDialog* open(HouseholdsScreen& screen) {
    if (!screen.import_button()) return nullptr;
    QTest::mouseClick(screen.import_button(), Qt::LeftButton);
    return qobject_cast<ImportDialog*>(screen.dialog());
  }
  // The file chosen through the open dialog, read on the worker.
  ImportDialog* open_with(HouseholdsScreen& screen, const QString& file) {
    ImportDialog* dialog = open(screen);
    if (!dialog) return nullptr;
    dialogs_.set_next_file_name(file);
    QTest::mouseClick(dialog->main_button(), Qt::LeftButton);
    return settled(dialog) ? dialog : nullptr;
  }
  // On to the checked rows.
  static bool check(ImportDialog* dialog) {
    QTest::mouseClick(dialog->main_button(), Qt::LeftButton);
    return settled(dialog) && dialog->step() == ImportDialog::Step::Check;
  }
  // The preview's view row of the sheet's line `line`.
  static int row_of_line(const ui::DataTable* table, int line) {
    return testing::find_row(table, "Ligne", QString::number(line));
  }
  static QString plain(const QString& text) { return foundation::plain_spacing(text); }

  testing::ScriptedFileDialogs dialogs_;
};

TEST_F(ImportDialogTest, ImportIsOfferedToTheAdministratorOnly) {
  for (const char* role : {"ADMIN", "SECRETAIRE", "AGENT", "LECTURE"}) {
    SCOPED_TRACE(role);
    HouseholdsWindow w(testing::user_with_role(role));
    const bool admin = QLatin1String(role) == QLatin1String("ADMIN");
    ASSERT_EQ(w.screen->import_button() != nullptr, admin);
    w.screen->open_import();
    EXPECT_EQ(qobject_cast<ImportDialog*>(w.screen->dialog()) != nullptr, admin);
    if (!admin) continue;
    EXPECT_EQ(w.screen->import_button()->text(), "Importer un registre");
    EXPECT_TRUE(w.screen->import_button()->isVisible());
    EXPECT_EQ(w.screen->dialog()->title(), "Importer un registre");
  }
}

// The fields are guessed from the headers; a change is followed, one field per column, and
// a sheet without the name or the address cannot be checked.
TEST_F(ImportDialogTest, ImportGuessesTheMappingAndFollowsChanges) {
  HouseholdsWindow w(testing::user_with_role("ADMIN"));
  ImportDialog* dialog = open_with(*w.screen, kRegister);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialogs_.opened().size(), 1u);
  EXPECT_EQ(dialogs_.opened()[0].filter.extensions, (std::vector<std::string>{"xlsx", "ods", "csv"}));
  ASSERT_EQ(dialog->step(), ImportDialog::Step::Columns);
  ImportColumnsPanel* columns = dialog->columns();
  EXPECT_EQ(columns->header_select()->value(), "1") << "the title above the header is not it";
  EXPECT_EQ(columns->sheet_select()->count(), 2);
  ASSERT_EQ(columns->column_count(), 11);
  const std::pair<int, QString> guessed[] = {
      {0, field_value(Record::HouseholdKey)},           {1, field_value(Record::Resident, "last_name")},
      {3, field_value(Record::Resident, "sex")},        {4, field_value(Record::Resident, "birth_date")},
      {7, field_value(Record::Resident, "relation_to_head")}, {8, field_value(Record::Household, "address")},
      {10, field_value(Record::Resident, "voter_registered")}};
  for (const auto& [column, field] : guessed) {
    SCOPED_TRACE(column);
    EXPECT_EQ(columns->column_select(column)->value(), field);
  }
  EXPECT_TRUE(dialog->main_button()->isEnabled());

  // The place of birth goes to the notes, the profession is left out; the name given to a
  // second column leaves the first one.
  columns->column_select(5)->set_value(field_value(Record::Resident, "notes"));
  columns->column_select(9)->set_value(QString());
  columns->column_select(2)->set_value(field_value(Record::Resident, "last_name"));
  EXPECT_EQ(columns->column_select(1)->value(), QString());
  columns->column_select(2)->set_value(field_value(Record::Resident, "first_names"));
  auto* missing = dialog->findChild<ui::MessageBox*>("import-missing");
  ASSERT_NE(missing, nullptr);
  EXPECT_FALSE(missing->isHidden());
  EXPECT_TRUE(plain(missing->text()).contains("« Habitant — Nom »"));
  EXPECT_FALSE(dialog->main_button()->isEnabled());
  columns->column_select(1)->set_value(field_value(Record::ResidentFullName));
  EXPECT_TRUE(missing->isHidden()) << "one column holding the name and the first names gives the name";
  columns->column_select(1)->set_value(field_value(Record::Resident, "last_name"));
  EXPECT_TRUE(missing->isHidden());
  ASSERT_TRUE(dialog->main_button()->isEnabled());

  ASSERT_TRUE(check(dialog));
  const ui::DataTable* table = dialog->preview()->table();
  EXPECT_EQ(testing::column_of(table, "Profession"), -1);
  const int head = row_of_line(table, 4);
  ASSERT_GE(head, 0);
  EXPECT_EQ(testing::cell(table, head, "Observations").text, "Antsirabe");
  EXPECT_EQ(testing::cell(table, head, "Nom").text, "RAKOTOARISOA");

  // Back to the columns: the choices stay; another sheet is read and guessed afresh.
  QTest::mouseClick(dialog->back_button(), Qt::LeftButton);
  ASSERT_EQ(dialog->step(), ImportDialog::Step::Columns);
  EXPECT_EQ(columns->column_select(5)->value(), field_value(Record::Resident, "notes"));
  columns->sheet_select()->set_value("1");
  ASSERT_TRUE(settled(dialog));
  EXPECT_EQ(columns->column_count(), 1);
  EXPECT_EQ(columns->column_select(0)->value(), QString());
  EXPECT_FALSE(dialog->main_button()->isEnabled());

  // Leaving with choices made asks first.
  testing::ScriptedConfirmations confirmations;
  confirmations.set_next_answer(false);
  QTest::keyClick(dialog, Qt::Key_Escape);
  EXPECT_TRUE(dialog->is_open());
  EXPECT_EQ(confirmations.last_question().confirm_label, "Abandonner");
}

TEST_F(ImportDialogTest, ImportShowsEachRowAsStoredWithItsProblems) {
  small();  // its head's CIN is on line 4
  HouseholdsWindow w(testing::user_with_role("ADMIN"));
  ImportDialog* dialog = open_with(*w.screen, kRegister);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(check(dialog));
  ImportPreviewPanel* preview = dialog->preview();
  const ui::DataTable* table = preview->table();
  ASSERT_EQ(table->visible_row_count(), 8);

  struct Case {
    int line;
    const char* state;
    const char* problem;  // the first, '' for none
    const char* more;     // the others, on the second line
  };
  const Case cases[] = {
      {4, "En erreur", "CIN déjà enregistrée pour POP-000001 (RAKOTOMALALA Jean Claude)", ""},
      {5, "À importer", "—", ""},
      {7, "En erreur", "Date de naissance : date impossible (31/02/1990)", ""},
      {8, "En erreur", "Sexe : valeur inconnue (« X »)", "CIN déjà enregistrée pour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const int row = row_of_line(table, c.line);
    ASSERT_GE(row, 0);
    EXPECT_EQ(testing::cell(table, row, "État").text, QString::fromUtf8(c.state));
    EXPECT_EQ(plain(testing::cell(table, row, "Problèmes").text), QString::fromUtf8(c.problem));
    const QString more = plain(testing::cell(table, row, "Problèmes").detail);
    EXPECT_TRUE(*c.more ? more.startsWith(QString::fromUtf8(c.more)) : more.isEmpty()) << more.toStdString();
  }
  // Values as they will be stored, shown as the register shows them.
  const int wife = row_of_line(table, 5);
  const std::pair<const char*, const char*> stored[] = {
      {"Sexe", "Féminin"}, {"Date de naissance", "05/11/1982"}, {"Lien", "Conjoint(e)"},
      {"N° ménage", "M-01"}, {"Adresse", "Lot II M 45 Ambohitsoa"}, {"Inscrit(e) sur la liste électorale", "Non"}};
  for (const auto& [label, value] : stored) {
    SCOPED_TRACE(label);
    EXPECT_EQ(testing::cell(table, wife, QString::fromUtf8(label)).text, QString::fromUtf8(value));
  }

  EXPECT_EQ(preview->summary()->title(), "3 lignes en erreur");
  EXPECT_EQ(preview->summary()->tone(), "danger");
  const QString summary = plain(preview->summary()->text());
  EXPECT_TRUE(summary.startsWith("8 lignes lues : 5 habitants à importer dans 4 ménages ; 3 lignes en erreur :")) << summary.toStdString();
  EXPECT_TRUE(summary.contains("Ligne 7 (RANDRIA Hery) : Date de naissance : date impossible (31/02/1990)"));
  preview->shown_rows()->set_value("errors");
  EXPECT_EQ(table->visible_row_count(), 3);
  EXPECT_TRUE(preview->error_choice()->isVisible());
}

// Rows in error left out: the others are written, the list reloads and the report is offered;
// or the whole import stopped: nothing is written and nothing is offered.
// A "Nom et prénoms" column shows as the two fields it is stored in.
TEST_F(ImportDialogTest, ImportShowsAFullNameAsItsNameAndFirstNames) {
  Sheet sheet;
  sheet.rows = {{1, {"Nom et prénoms", "Adresse"}}, {2, {"RAKOTO ANDRIA Jean Claude", "Lot 1"}}};
  sheet.columns = 2;
  const std::optional<ImportPlan> plan = plan_import(sheet, 0, guess_mapping(sheet.rows[0].cells));
  ASSERT_TRUE(plan.has_value());
  ImportPreviewPanel preview;
  preview.set_plan(&*plan);
  const ui::DataTable* table = preview.table();
  EXPECT_EQ(testing::column_of(table, "Nom et prénoms"), -1);
  EXPECT_EQ(testing::cell(table, 0, "Nom").text, "RAKOTO ANDRIA");
  EXPECT_EQ(testing::cell(table, 0, "Prénoms").text, "Jean Claude");
}

TEST_F(ImportDialogTest, ImportSkipsOrStopsOnRowsInError) {
  struct Case {
    const char* name;
    const char* choice;
    bool written;
  };
  // Stopped first: it leaves the register as it was for the second case.
  for (const Case& c : {Case{"stop", "stop", false}, Case{"skip", "skip", true}}) {
    SCOPED_TRACE(c.name);
    testing::ScriptedFileDialogs dialogs;
    const qint64 residents = count("residents"), households = count("households"), journal = count("audit_logs");
    HouseholdsWindow w(testing::user_with_role("ADMIN"));
    const int listed = w.screen->table()->visible_row_count();
    dialogs.set_next_file_name(kRegister);
    ImportDialog* dialog = open(*w.screen);
    ASSERT_NE(dialog, nullptr);
    // The keyboard starts on the main button, and comes back to it after each step (the
    // window's focus, which the offscreen platform may leave inactive).
    QCoreApplication::processEvents();
    ASSERT_EQ(w.window.focusWidget(), dialog->main_button());
    QTest::keyClick(w.window.focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(settled(dialog));
    ASSERT_EQ(w.window.focusWidget(), dialog->main_button());
    ASSERT_TRUE(check(dialog));
    EXPECT_EQ(w.window.focusWidget(), dialog->main_button());
    ASSERT_EQ(dialog->preview()->summary()->title(), "2 lignes en erreur");
    dialog->preview()->error_choice()->set_value(c.choice);
    const QString report = path("rapport.csv");
    QFile::remove(report);
    dialogs.set_next_file_name(report);
    QTest::mouseClick(dialog->main_button(), Qt::LeftButton);

    ASSERT_EQ(dialog->step(), ImportDialog::Step::Done);
    EXPECT_EQ(count("residents") - residents, c.written ? 6 : 0);
    EXPECT_EQ(count("households") - households, c.written ? 4 : 0);
    EXPECT_EQ(count("audit_logs") - journal, c.written ? 1 : 0);
    EXPECT_EQ(w.screen->table()->visible_row_count() - listed, c.written ? 4 : 0);
    EXPECT_FALSE(dialog->report_button()->isHidden());
    EXPECT_FALSE(dialog->back_button()->isVisible() && c.written) << "a written import is not gone through again";
    if (c.written) {
      EXPECT_EQ(dialog->outcome_box()->title(), "Import terminé");
      EXPECT_EQ(last_audit().text("action"), "IMPORT");
      ASSERT_EQ(dialogs.saved().size(), 1u);
      EXPECT_EQ(dialogs.saved()[0].default_name, "rapport_import_registre.csv");
      QFile file(report);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QString text = QString::fromUtf8(file.readAll());
      EXPECT_TRUE(text.contains("date impossible (31/02/1990)"));
      EXPECT_TRUE(text.contains("valeur inconnue"));
      EXPECT_TRUE(plain(dialog->message()->text()).startsWith("Rapport d’import enregistré : "));
    } else {
      EXPECT_EQ(dialog->outcome_box()->title(), "Rien n’a été importé");
      EXPECT_TRUE(plain(dialog->outcome_box()->text()).startsWith("Import arrêté : 2 lignes en erreur"));
      EXPECT_TRUE(dialogs.saved().empty()) << "nothing written, nothing offered unasked";
      EXPECT_FALSE(QFile::exists(report));
      // Back to the rows, the import may go on without them after all.
      QTest::mouseClick(dialog->back_button(), Qt::LeftButton);
      EXPECT_EQ(dialog->step(), ImportDialog::Step::Check);
    }
    dialog->close_modal();
  }
}

// "Annuler" while the rows are checked, a dialog closed while a file is read, a file that is
// no spreadsheet: nothing is written and the dialog stays where it was.
TEST_F(ImportDialogTest, ImportCancelledOrRefusedWritesNothing) {
  HouseholdsWindow w(testing::user_with_role("ADMIN"));
  ImportDialog* dialog = open_with(*w.screen, kRegister);
  ASSERT_NE(dialog, nullptr);
  QTest::mouseClick(dialog->main_button(), Qt::LeftButton);
  ASSERT_TRUE(dialog->task()->running());
  EXPECT_FALSE(dialog->busy_strip()->isHidden());
  EXPECT_TRUE(dialog->busy_strip()->cancel_button()->isVisible());
  EXPECT_FALSE(dialog->columns()->isEnabled()) << "no change while the rows are read";
  QTest::mouseClick(dialog->busy_strip()->cancel_button(), Qt::LeftButton);
  ASSERT_TRUE(settled(dialog));
  EXPECT_EQ(dialog->step(), ImportDialog::Step::Columns);
  EXPECT_TRUE(dialog->busy_strip()->isHidden());
  EXPECT_EQ(plain(dialog->message()->text()), "Opération annulée : rien n’a été enregistré.");
  EXPECT_TRUE(dialog->main_button()->isEnabled());
  EXPECT_EQ(count("residents"), 0);

  // An old workbook is refused with its reason.
  const QString xls = path("ancien.xls");
  {
    QFile f(xls);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(512, '\0'));
  }
  QTest::mouseClick(dialog->back_button(), Qt::LeftButton);
  dialogs_.set_next_file_name(xls);
  QTest::mouseClick(dialog->main_button(), Qt::LeftButton);
  ASSERT_TRUE(settled(dialog));
  EXPECT_EQ(dialog->step(), ImportDialog::Step::File);
  EXPECT_TRUE(plain(dialog->message()->text()).startsWith("Les classeurs Excel 97-2003 (.xls) ne sont pas lus"));

  // Closed while a file is read: the work is dropped.
  dialog->open_file(kRegister);
  ASSERT_TRUE(dialog->task()->running());
  QTest::keyClick(dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog->is_open());
  QTest::qWait(50);
  EXPECT_EQ(count("residents"), 0);
  EXPECT_EQ(count("households"), 0);
}

TEST_F(ImportDialogTest, ImportModelIsWrittenThroughTheSaveDialog) {
  HouseholdsWindow w(testing::user_with_role("ADMIN"));
  ImportDialog* dialog = open(*w.screen);
  ASSERT_NE(dialog, nullptr);
  dialogs_.cancel();
  QTest::mouseClick(dialog->model_button(), Qt::LeftButton);
  EXPECT_TRUE(dialog->message()->isHidden()) << "a cancelled save says nothing";

  const QString model = path("modele.xlsx");
  dialogs_.set_next_file_name(model);
  QTest::mouseClick(dialog->model_button(), Qt::LeftButton);
  ASSERT_EQ(dialogs_.saved().size(), 2u);
  EXPECT_EQ(dialogs_.saved()[1].default_name, blank_model_file_name().toStdString());
  EXPECT_EQ(dialogs_.saved()[1].filter.extensions, std::vector<std::string>{"xlsx"});
  EXPECT_EQ(plain(dialog->message()->text()), "Modèle de tableau enregistré : " + QDir::toNativeSeparators(model));
  // What was written is a workbook whose headers the import maps by themselves.
  const std::optional<Sheet> sheet = Spreadsheet::open(model).read_sheet(0);
  ASSERT_TRUE(sheet && !sheet->rows.empty());
  EXPECT_EQ(sheet->rows[0].cells, blank_model_headers());
  for (const int field : guess_mapping(sheet->rows[0].cells)) EXPECT_GE(field, 0);
}

}  // namespace
}  // namespace korindala::census
