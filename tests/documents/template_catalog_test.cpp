/*
 * Checks the fixed lists of placeholders, extra fields, logo layouts and built-in templates, and
 * the functions that find, fill and name {{KEY}} marks. These tests use neither a database nor a
 * window and share no state. The lists depend on one another: a mark in a built-in text must be an
 * automatic key or a predefined extra field, and no key may be both. Population keys found in a
 * body decide whether a template needs a resident.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "documents/template_catalog.h"

namespace korindala::documents {
namespace {

TEST(Catalogue, ListsHaveTheirSizesAndNoSharedKey) {
  // A placeholder added or removed changes these counts, and also the numbers of buttons expected
  // in the template editor's test.
  EXPECT_EQ(automatic_placeholders().size(), 75);
  EXPECT_EQ(population_placeholders().size(), 62);
  EXPECT_EQ(population_placeholders().first(), "NOM_COMPLET");
  EXPECT_EQ(population_placeholders().last(), "NOTES_MENAGE");
  EXPECT_FALSE(is_population_placeholder("FOKONTANY"));
  EXPECT_FALSE(is_population_placeholder("ANNEE_EXERCICE"));
  ASSERT_EQ(extra_field_catalog().size(), 72u);
  QSet<QString> keys;
  for (const ExtraField& f : extra_field_catalog()) {
    // Automatic keys are left out of a template's extra fields, so a key in both lists would never
    // be offered for typing.
    EXPECT_FALSE(is_automatic_placeholder(f.key)) << f.key.toStdString();
    keys.insert(f.key);
  }
  // The set drops duplicates, so 72 keys from 72 fields means that no key is listed twice.
  EXPECT_EQ(keys.size(), 72);
  // Every automatic key is labelled for the editor; the computed starting values belong to
  // predefined extra fields.
  ASSERT_EQ(automatic_placeholder_labels().size(), automatic_placeholders().size());
  for (const QString& label : automatic_placeholder_labels()) EXPECT_FALSE(label.isEmpty());
  for (const AutomaticPlaceholder& p : computed_extra_fields()) {
    EXPECT_TRUE(keys.contains(p.key)) << p.key;
    EXPECT_FALSE(is_automatic_placeholder(p.key)) << p.key;
  }
  EXPECT_EQ(logo_layouts().size(), 7u);
  EXPECT_EQ(logo_layouts().front().label, "Deux logos : gauche et droite");
}

TEST(Catalogue, BuiltinsAreCompleteAndUseOnlyKnownKeys) {
  const auto& all = builtin_templates();
  ASSERT_EQ(all.size(), 19u);
  EXPECT_EQ(all.front().code, "RESIDENCE");
  // These checks go by position: a template inserted earlier in the list shifts them, and shifts
  // the ids given when an empty folder is seeded.
  EXPECT_EQ(all[10].name, "Certificat d’occupation");
  EXPECT_EQ(all[12].fee, 1000);
  EXPECT_EQ(all[12].validity_days, 365);
  EXPECT_EQ(all.back().code, "PASSATION_SERVICE");
  EXPECT_EQ(all.back().category, "Administration du Fokontany");
  QSet<QString> extras;
  for (const ExtraField& f : extra_field_catalog()) extras.insert(f.key);
  for (const auto& t : all) {
    SCOPED_TRACE(t.code.toStdString());
    EXPECT_FALSE(t.body.endsWith('\n'));
    // Comparing a line with its trimmed self refuses indentation and trailing spaces, and requires
    // blank lines to be truly empty.
    for (const QString& line : t.body.split('\n')) EXPECT_EQ(line, line.trimmed());
    // An unknown key is replaced by nothing when a text is filled, so a misspelt one would
    // silently leave a gap in the paper.
    for (const QString& key : list_placeholders(t.body))
      EXPECT_TRUE(is_automatic_placeholder(key) || extras.contains(key)) << key.toStdString();
    // The equality works both ways: PASSATION_SERVICE must need nobody, and the other 18 must each
    // need a resident.
    EXPECT_EQ(needs_resident(t.body), t.code != "PASSATION_SERVICE");
  }
  EXPECT_EQ(all[12].body.split('\n').at(7), "{{COMPOSITION_MENAGE}}");
}

TEST(Substitution, ReplacesOnlyWellFormedKeysInOnePass) {
  // X has a mark inside its value, to show that a filled value is not filled again. CIN is known
  // but empty and INCONNU is not known at all; both leave nothing, so "{{INCONNU}}|{{CIN}}|"
  // becomes "||".
  const DocumentValues values{{"NOM", "RAKOTO"}, {"X", "{{NOM}}"}, {"CIN", ""}};
  // Spaces, lower case or a hyphen inside the braces make a mark malformed, and malformed text
  // stays exactly as it was. With three braces, the inner two on each side form the mark and the
  // outer ones remain.
  const std::pair<QString, QString> cases[] = {
      {"M. {{NOM}}.", "M. RAKOTO."},
      {"{{ NOM }} {{nom}} {{NOM-X}}", "{{ NOM }} {{nom}} {{NOM-X}}"},
      {"{{INCONNU}}|{{CIN}}|", "||"},
      {"{{X}}", "{{NOM}}"},  // values are not scanned again
      {"{{{NOM}}}", "{RAKOTO}"},
      {"{{NOM}", "{{NOM}"},
      {"{{}}", "{{}}"},
      {"", ""},
      {"ligne 1\n\n{{NOM}}", "ligne 1\n\nRAKOTO"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(fill_placeholders(text, values), expected) << text.toStdString();
}

TEST(Placeholders, ListedOnceInOrderAndExtrasExcludeAutomaticKeys) {
  // The order is that of first appearance, so B comes before A and its second use is dropped; "{{
  // C }}" is no mark because of its spaces.
  EXPECT_EQ(list_placeholders("{{B}} {{A}} {{B}} {{ C }}"), (QStringList{"B", "A"}));
  const auto fields = template_extra_fields("{{DATE_EFFET}} {{FOKONTANY}} {{DATE_EFFET}} {{NUMERO_DU_REGISTRE}}");
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].label, "Date d’effet");
  EXPECT_EQ(fields[0].type, FieldType::Date);
  // This key has no predefined field, so its label is made from the words of the key, without
  // accents, and its type is guessed from the key.
  EXPECT_EQ(fields[1].label, "Numero Du Registre");
  EXPECT_EQ(fields[1].type, FieldType::Text);
}

TEST(ExtraFields, TypeGuessedFromTheKeyInOrder) {
  // DATE_HEURE_ARRIVEE holds both DATE and HEURE and must come out as a date, so the test for DATE
  // has to win over the one for HEURE.
  const std::pair<const char*, FieldType> cases[] = {
      {"NUMERO_DU_REGISTRE", FieldType::Text},   {"HEURE_DEPART", FieldType::Time},
      {"DATE_HEURE_ARRIVEE", FieldType::Date},   {"LISTE_DES_TEMOINS", FieldType::TextArea},
      {"MOTIF_REFUS", FieldType::TextArea},      {"NOUVELLE_ADRESSE", FieldType::TextArea},
      {"HEURE_FIVORIANA", FieldType::Time},      {"CONJOINT_DATE_NAISSANCE", FieldType::Date},
  };
  for (const auto& [key, type] : cases) EXPECT_EQ(extra_field_for(key).type, type) << key;

  const ExtraField union_type = extra_field_for("TYPE_UNION");
  EXPECT_EQ(union_type.type, FieldType::Select);
  EXPECT_EQ(union_type.options, (QStringList{"ARA-PANJAKANA", "FOMBA MALAGASY", "Concubinage déclaré", "Autre"}));
  EXPECT_EQ(extra_field_for("HEURE_DEPART").label, "Heure Depart");
  // Empty parts between underscores are dropped: "__A__BC_" leaves A and BC, of which only the
  // first letters stay capital.
  EXPECT_EQ(humanize_key("__A__BC_"), "A Bc");
}

TEST(ResidentNeed, OnlyPopulationKeysOfTheBodyCount) {
  DocumentTemplate t;
  t.body = "{{FOKONTANY}} {{CHEF_FOKONTANY}} {{DATE_EFFET}}";
  t.header_mode = "CUSTOM";
  // The custom header uses a population key, yet the answer stays false until such a key is in the
  // body.
  t.header_left = "{{NOM_COMPLET}}";
  EXPECT_FALSE(needs_resident(t));
  t.body += " {{CIN}}";
  EXPECT_TRUE(needs_resident(t));
}

TEST(FieldCodes, NormalisedForPlaceholdersTypedForTemplateCodes) {
  // Accents are removed, letters become capitals and a run of other characters becomes one
  // underscore, with none kept at either end. "N° / date (jour)" thus yields N, DATE and JOUR,
  // while a label without letters or digits yields an empty code.
  const std::pair<QString, QString> cases[] = {
      {"Numéro du registre", "NUMERO_DU_REGISTRE"},
      {"Référence de décision", "REFERENCE_DE_DECISION"},
      {"  attestation spéciale ", "ATTESTATION_SPECIALE"},
      {"N° / date (jour)", "N_DATE_JOUR"},
      {"— ! —", ""},
  };
  for (const auto& [label, code] : cases) EXPECT_EQ(normalize_field_code(label), code) << label.toStdString();

  // Template codes keep their accents, unlike field codes; a run of white space, tabs included,
  // becomes a single underscore.
  EXPECT_EQ(typed_template_code("attestation spéciale"), "ATTESTATION_SPÉCIALE");
  EXPECT_EQ(typed_template_code("a \t b"), "A_B");
}

TEST(Editor, AppendsPlaceholdersAndKnowsDefaults) {
  // A space is put before the mark unless the text already ends with one. A line break does not
  // count as one, hence the space at the start of the new line.
  EXPECT_EQ(append_placeholder("Texte\n", "CIN"), "Texte\n {{CIN}}");
  EXPECT_EQ(append_placeholder("Texte ", "CIN"), "Texte {{CIN}}");
  EXPECT_EQ(append_placeholder("Texte", "CIN"), "Texte {{CIN}}");

  const DocumentTemplate t = new_template_defaults(1767225600000);
  EXPECT_EQ(t.code, "MODELE_1767225600000");
  EXPECT_EQ(t.name, "Nouveau modèle");
  EXPECT_EQ(t.category, "Personnalisé");
  EXPECT_EQ(t.fee, 500);
  EXPECT_EQ(t.validity_days, 90);
  EXPECT_TRUE(t.body.endsWith("{{NOM_COMPLET}}...\n\nLe présent document est délivré pour servir et valoir ce que de droit."));
  EXPECT_FALSE(t.custom_header());

  EXPECT_EQ(default_logo_layout("PASSATION_SERVICE"), "GAUCHE_CENTRE");
  EXPECT_EQ(default_logo_layout("CERTIFICAT_EXISTENCE"), "CENTRE");
  // A code without a layout of its own falls back to GAUCHE_DROITE.
  EXPECT_EQ(default_logo_layout("MODELE_1"), "GAUCHE_DROITE");
}

}  // namespace
}  // namespace korindala::documents
