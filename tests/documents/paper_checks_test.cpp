#include <gtest/gtest.h>

#include "documents/builtin_templates.h"
#include "documents/document_values.h"
#include "documents/paper_checks.h"
#include "support/literal_row.h"

namespace korindala::documents {
namespace {

using foundation::Row;
using testing::Cells;

DocumentTemplate builtin(const QString& code) {
  for (const foundation::TemplateSeed& seed : builtin_templates()) {
    if (seed.code != code) continue;
    DocumentTemplate t;
    t.code = seed.code;
    t.name = seed.name;
    t.body = seed.body;
    return t;
  }
  return {};
}

QStringList keys_of(const std::vector<EmptyPlaceholder>& found) {
  QStringList out;
  for (const EmptyPlaceholder& p : found) out << p.key;
  return out;
}

// The residence certificate of a resident whose record lacks the birth date, the parents and the
// CIN, in a household without address: what would print "né(e) le  à Antsirabe, fils/fille de  et
// de ,". The labels are the editor's, and each says where it is completed.
TEST(EmptyPlaceholders, ACertificateOfAnIncompleteRecord) {
  DocumentSources sources;
  sources.resident = testing::literal_row({{"last_name", std::string("RABE")}, {"first_names", std::string("Hery")},
                               {"birth_date", nullptr}, {"birth_place", std::string("Antsirabe")},
                               {"father_name", std::string("  ")}, {"mother_name", std::string("")},
                               {"profession", std::string("Cultivateur")}});
  const foundation::SettingsMap settings{{"fokontany", "Ambohitsoa"}, {"commune", "Antananarivo"},
                                         {"region", "Analamanga"}, {"chief_name", "RAKOTO Jean"}};
  const DocumentValues values = build_document_values(sources, settings, {}, "APERÇU", "2026-03-05");
  const std::vector<EmptyPlaceholder> found = empty_placeholders(builtin("RESIDENCE"), values);
  struct Expected {
    const char* key;
    const char* label;
    PlaceholderOrigin origin;
  };
  const Expected expected[] = {
      {"DISTRICT", "District", PlaceholderOrigin::Settings},
      {"DATE_NAISSANCE", "Date de naissance", PlaceholderOrigin::Resident},
      {"PERE", "Nom du père", PlaceholderOrigin::Resident},
      {"MERE", "Nom de la mère", PlaceholderOrigin::Resident},
      {"CIN", "Numéro de CIN", PlaceholderOrigin::Resident},
      {"ADRESSE_COMPLETE", "Adresse complète du ménage", PlaceholderOrigin::Household},
  };
  ASSERT_EQ(found.size(), std::size(expected)) << keys_of(found).join(", ").toStdString();
  for (std::size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(expected[i].key);
    EXPECT_EQ(found[i].key, expected[i].key);
    EXPECT_EQ(found[i].label, QString::fromUtf8(expected[i].label));
    EXPECT_EQ(found[i].origin, expected[i].origin);
  }
}

// The template's own header blocks count and come first; extras typed on the form are named by
// their field; a placeholder that appears twice is listed once; the automatic heading and the
// list of houses of the neighbourhood notice (printed as its table) do not count.
TEST(EmptyPlaceholders, HeaderBlocksExtrasAndTheNoticesList) {
  DocumentTemplate tmpl;
  tmpl.code = "ATTESTATION";
  tmpl.header_mode = "custom";
  tmpl.header_right = "Tél. {{TELEPHONE_FOKONTANY}}";
  tmpl.body = "Motif : {{MOTIF_DOCUMENT}}. Le {{DATE_EFFET}}, {{MOTIF_DOCUMENT}} {{CODE_INCONNU}} {{FOKONTANY}}";
  const DocumentValues values{{"FOKONTANY", "Ambohitsoa"}, {"DATE_EFFET", "1er mars"}, {"MOTIF_DOCUMENT", ""}};
  std::vector<EmptyPlaceholder> found = empty_placeholders(tmpl, values);
  EXPECT_EQ(keys_of(found), QStringList({"TELEPHONE_FOKONTANY", "MOTIF_DOCUMENT", "CODE_INCONNU"}));
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].origin, PlaceholderOrigin::Settings);
  EXPECT_EQ(found[1].label, "Motif de délivrance du document");
  EXPECT_EQ(found[1].origin, PlaceholderOrigin::Extra);
  EXPECT_EQ(found[2].label, "Code Inconnu");
  EXPECT_EQ(found[2].origin, PlaceholderOrigin::Extra);

  tmpl.header_mode = "AUTO";  // the blocks are not printed
  EXPECT_EQ(keys_of(empty_placeholders(tmpl, values)), QStringList({"MOTIF_DOCUMENT", "CODE_INCONNU"}));

  DocumentTemplate notice = builtin("FILAZANA_MANJO");
  ASSERT_TRUE(notice.body.contains("{{LISTE_LOGEMENTS_SIGNATURES}}"));
  EXPECT_FALSE(keys_of(empty_placeholders(notice, {})).contains("LISTE_LOGEMENTS_SIGNATURES"));
}

}  // namespace
}  // namespace korindala::documents
