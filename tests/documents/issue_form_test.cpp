#include <gtest/gtest.h>

#include "documents/issue_form.h"
#include "documents_fixture.h"

namespace korindala::documents {
namespace {

using testing::DocumentsTest;

class IssueFormTest : public DocumentsTest {
 protected:
  const DocumentTemplate* find(const DocumentStore& store, const QString& code) {
    for (const DocumentTemplate& t : store.templates())
      if (t.code == code) return &t;
    return nullptr;
  }
};

TEST_F(IssueFormTest, TemplateChoiceSetsLayoutResidentAndEmptiesTypedExtras) {
  const DocumentStore store = loaded();
  IssueForm form;
  form.set_settings(foundation::load_settings());
  EXPECT_EQ(form.issue_date(), "2026-03-05");
  form.adopt(store);
  // Nothing is chosen until the clerk chooses: no template, nobody.
  EXPECT_FALSE(form.has_template());
  EXPECT_EQ(form.resident_id(), 0);
  form.choose_template(find(store, "PASSATION_SERVICE"), store);
  EXPECT_EQ(form.logo_layout(), "GAUCHE_CENTRE");
  EXPECT_EQ(form.resident_id(), 0);

  // A template that needs a resident leaves the beneficiary empty: issuing asks for one.
  form.choose_template(find(store, "DECLARATION_DECES"), store);
  EXPECT_EQ(form.logo_layout(), "AUCUN");
  EXPECT_EQ(form.resident_id(), 0);
  form.choose_resident(child_);
  form.type_extra("LIEU_DECES", "Hôpital");
  // Another such template keeps the resident; its typed extras start again.
  form.choose_template(find(store, "RESIDENCE"), store);
  EXPECT_EQ(form.resident_id(), child_);
  EXPECT_EQ(form.logo_layout(), "GAUCHE_DROITE");
  EXPECT_TRUE(form.request().extras.isEmpty());
  // An institutional paper drops the resident.
  form.choose_template(find(store, "PASSATION_SERVICE"), store);
  EXPECT_EQ(form.resident_id(), 0);
  EXPECT_FALSE(form.request().sources.resident.valid());
}

// A field shows its computed value until the clerk types into it; only typed fields are extras.
TEST_F(IssueFormTest, ExtraFieldsStartFromComputedValues) {
  const DocumentStore store = loaded();
  IssueForm form;
  form.set_settings(foundation::load_settings());
  form.adopt(store);
  form.choose_template(find(store, "VIE_COLLECTIVE"), store);
  form.choose_resident(head_);
  ASSERT_EQ(form.extra_fields().size(), 1u);
  EXPECT_EQ(form.extra_fields()[0].key, "LISTE_BENEFICIAIRES");
  EXPECT_EQ(form.extra_shown("LISTE_BENEFICIAIRES"),
            "1. RAKOTO Jean — Chef de ménage — né(e) le 1980-04-02\n2. RAKOTO Zo — Enfant — né(e) le 2012-09-01");
  EXPECT_FALSE(form.request().extras.contains("LISTE_BENEFICIAIRES"));
  form.type_extra("LISTE_BENEFICIAIRES", "");
  EXPECT_EQ(form.extra_shown("LISTE_BENEFICIAIRES"), "");
  EXPECT_EQ(form.request().extras.value("LISTE_BENEFICIAIRES", "absent"), "");

  form.choose_template(find(store, "DECLARATION_DECES"), store);
  EXPECT_EQ(form.extra_shown("FOKONTANY_DECES"), "Ambohitsoa");
  EXPECT_EQ(form.extra_shown("LIEU_DECES"), "");
  form.set_logo_layout("TROIS");
  form.set_issue_date("2026-04-01");
  const IssueRequest r = form.request();
  EXPECT_EQ(paper_extras(r).value("LOGO_LAYOUT"), "TROIS");
  EXPECT_EQ(r.issue_date, "2026-04-01");
  EXPECT_EQ(r.sources.members.size(), 2u);
}

}  // namespace
}  // namespace korindala::documents
