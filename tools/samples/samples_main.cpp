// Writes the sample papers into the folder given as the only argument.
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>

#include "activities/minutes_paper.h"
#include "documents/builtin_templates.h"
#include "documents/pdf/document_layout.h"
#include "documents/pdf/receipt_layout.h"
#include "documents/placeholder_catalog.h"
#include "foundation/seeding.h"
#include "report_samples.h"
#include "sample_papers.h"
#include "till_samples.h"
#include "support/sample_activities.h"

namespace {

using namespace korindala;

// Gives true only when every byte was taken: a failed open or a short count is reported on stderr
// and returns false. An existing file of that name is replaced, since WriteOnly truncates it. The
// size printed is in units of 1024 bytes, so 51200 bytes show as 50.0 KB.
bool write(const QDir& folder, const QString& name, const QByteArray& pdf) {
  QFile file(folder.filePath(name));
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
    return false;
  }
  std::printf("%-56s %7.1f KB\n", qPrintable(name), pdf.size() / 1024.0);
  return true;
}

}  // namespace

// Exits with 2 on a wrong argument count, 1 when the folder or a sample fails, and 0 otherwise.
// One failed sample doesn't stop the run: the later ones are still attempted and `ok` carries the
// failure to the end.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  // Creates the folder itself with its missing parents; one that already exists counts as success.
  if (!folder.mkpath(QStringLiteral("."))) return 1;
  const foundation::SettingsMap settings = samples::sample_settings();
  bool ok = true;
  // Shared by every document paper and raised just before each use, so the first gets 1. A paper
  // added in the middle shifts the sequence of those after it.
  int sequence = 0;
  auto document = [&](const QString& name, const pdf::DocumentPaper& paper) {
    // The write stands left of && on purpose: with `ok` first, one failure would skip all the
    // writes that follow.
    ok = write(folder, name, pdf::render_document_pdf(paper)) && ok;
  };

  // Every built-in template in its default layout.
  for (const foundation::TemplateSeed& seed : documents::builtin_templates()) {
    const QString layout = documents::default_logo_layout(seed.code);
    // Both markers are filled in one pass by the two-argument arg(), so a percent sign inside the
    // code couldn't be taken for the second marker.
    document(QStringLiteral("document_%1_%2.pdf").arg(seed.code, layout),
             samples::sample_paper(samples::builtin_template(seed.code), layout, ++sequence, settings));
  }

  // The residence certificate in every layout.
  const documents::DocumentTemplate residence = samples::builtin_template(QStringLiteral("RESIDENCE"));
  // When the template's default layout is in this list, its file from the loop above is written
  // again under the same name, with a later sequence.
  for (const documents::LogoLayout& layout : documents::logo_layouts())
    document(QStringLiteral("document_RESIDENCE_%1.pdf").arg(layout.value),
             samples::sample_paper(residence, layout.value, ++sequence, settings));
  document(QStringLiteral("document_RESIDENCE_SANS_IMAGES.pdf"),
           samples::sample_paper(residence, QStringLiteral("GAUCHE_DROITE"), ++sequence,
                                 samples::sample_settings_without_images()));

  // A template with its own header blocks.
  documents::DocumentTemplate custom = residence;
  // Only the code, the name and the header fields change in this copy; the body stays that of the
  // residence certificate, and `residence` itself is used again below.
  custom.code = QStringLiteral("ATTESTATION_SPECIALE");
  custom.name = QStringLiteral("Attestation spéciale");
  custom.header_mode = QStringLiteral("CUSTOM");
  custom.header_left = QStringLiteral(
      "Région {{REGION}}\nDistrict {{DISTRICT}}\nCommune {{COMMUNE}}\n"
      "Fokontany {{FOKONTANY}}\nTél. {{TELEPHONE_FOKONTANY}}");
  custom.header_center = QStringLiteral("REPOBLIKAN'I MADAGASIKARA\nFitiavana - Tanindrazana - Fandrosoana");
  custom.header_right = QStringLiteral("Bureau du Fokontany\nRéf. {{NUMERO_DOCUMENT}}");
  document(QStringLiteral("document_ATTESTATION_SPECIALE_GAUCHE.pdf"),
           samples::sample_paper(custom, QStringLiteral("GAUCHE"), ++sequence, settings));

  // A body that runs over two pages: a long list of beneficiaries.
  pdf::DocumentPaper collective =
      samples::sample_paper(samples::builtin_template(QStringLiteral("VIE_COLLECTIVE")),
                            QStringLiteral("GAUCHE_DROITE"), ++sequence, settings);
  // The first arg() fills both %1 markers with the same number. The day is i % 28 + 1 on two
  // digits, which keeps it between 01 and 28: member 1 gets 02, member 27 gets 28, member 28 gets
  // 01 and member 45 gets 18.
  QStringList beneficiaries;
  for (int i = 1; i <= 45; ++i)
    beneficiaries << QStringLiteral("%1. RABEMANANJARA Membre %1 — Enfant — né(e) le 2010-01-%2")
                         .arg(i)
                         .arg(i % 28 + 1, 2, 10, QChar('0'));
  // Set on the assembled paper, so it replaces whatever the sample gave for this field.
  collective.values[QStringLiteral("LISTE_BENEFICIAIRES")] = beneficiaries.join(QChar('\n'));
  document(QStringLiteral("document_VIE_COLLECTIVE_DEUX_PAGES.pdf"), collective);

  // A last paragraph that would leave its last line alone at the top of page 2.
  document(QStringLiteral("document_RESIDENCE_DERNIER_PARAGRAPHE_PAGE_2.pdf"),
           samples::sample_paper(samples::residence_with_observations(), QStringLiteral("GAUCHE_DROITE"),
                                 ++sequence, settings));
  // Under a centre logo three address lines already reach the rules, which go down.
  foundation::SettingsMap three_lines = settings;
  // Removed from a copy: the receipts and minutes below still need the full settings.
  three_lines.remove(QStringLiteral("district"));
  document(QStringLiteral("document_RESIDENCE_CENTRE_TROIS_LIGNES.pdf"),
           samples::sample_paper(residence, QStringLiteral("CENTRE"), ++sequence, three_lines));

  // Receipts take the shared settings but no number from `sequence`. As in `document`, the write
  // comes before `ok` so that it runs after an earlier failure too.
  ok = write(folder, QStringLiteral("receipt_cash.pdf"),
             pdf::render_receipt_pdf(samples::cash_receipt(), settings)) &&
       ok;
  ok = write(folder, QStringLiteral("receipt_mobile_money.pdf"),
             pdf::render_receipt_pdf(samples::mobile_money_receipt(), settings)) &&
       ok;
  ok = write(folder, QStringLiteral("receipt_no_items.pdf"),
             pdf::render_receipt_pdf(samples::no_items_receipt(), settings)) &&
       ok;
  ok = write(folder, QStringLiteral("receipt_long_amount.pdf"),
             pdf::render_receipt_pdf(samples::long_amount_receipt(), settings)) &&
       ok;
  ok = write(folder, QStringLiteral("receipt_long_payer_name.pdf"),
             pdf::render_receipt_pdf(samples::long_payer_receipt(), settings)) &&
       ok;

  // The procès-verbal of a general assembly whose minutes run over several pages, and a short one.
  ok = write(folder, QStringLiteral("minutes_assemblee_generale.pdf"),
             activities::render_minutes_pdf(samples::sample_meeting(testing::sample_minutes(40)), settings)) &&
       ok;
  // Minutes whose signatures would fall alone on page 3: the text's last lines go with them.
  ok = write(folder, QStringLiteral("minutes_signatures_en_bas_de_page.pdf"),
             activities::render_minutes_pdf(samples::sample_meeting(testing::sample_minutes(14)), settings)) &&
       ok;
  ok = write(folder, QStringLiteral("minutes_courte_sans_images.pdf"),
             activities::render_minutes_pdf(samples::sample_meeting(testing::sample_minutes(2)),
                                            samples::sample_settings_without_images())) &&
       ok;
  // The report samples choose their own file names and hand over the bytes; the lambda adds the
  // folder, so their failures are reported by the same `write`.
  ok = samples::write_report_samples([&folder](const QString& name, const QByteArray& bytes) {
         return write(folder, name, bytes);
       }) && ok;
  // While this runs, the data folder variable and the clock are changed for the whole process;
  // both are reset before it returns.
  ok = samples::write_till_samples([&folder](const QString& name, const QByteArray& bytes) {
         return write(folder, name, bytes);
       }) && ok;
  return ok ? 0 : 1;
}
