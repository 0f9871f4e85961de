/*
 * Seeds an empty data folder through initialize_storage and reads the result back with SQL. The
 * administrator's password comes from an environment variable, set before the provider is made and
 * removed in TearDown. Template rows are compared with the built-in list position by position,
 * then the service cards are counted and the administrator's login is checked.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "documents/builtin_templates.h"
#include "documents/template_catalog.h"
#include "foundation/core_client.h"
#include "foundation/passwords.h"
#include "support/temp_data_dir.h"

namespace korindala::documents {
namespace {

class BuiltinSeedingTest : public testing::TempDataDir {
 protected:
  void TearDown() override {
    // The variable belongs to the whole process; without this, later tests in the same run would
    // still see it, even after a failure here.
    qunsetenv(foundation::kInitialPasswordVariable);
    TempDataDir::TearDown();
  }
};

TEST_F(BuiltinSeedingTest, EmptyFolderGetsTheCatalogueInOrderWithOneCardEach) {
  qputenv(foundation::kInitialPasswordVariable, "mot-de-passe-installation");
  const foundation::InitialPasswordProvider no_dialog = foundation::make_initial_password_provider(nullptr);
  foundation::initialize_storage(builtin_templates(), no_dialog);
  const foundation::CoreClient db;

  const foundation::Rows templates = db.query_rows("SELECT * FROM document_templates ORDER BY id");
  ASSERT_EQ(templates.size(), builtin_templates().size());
  for (std::size_t i = 0; i < templates.size(); ++i) {
    const auto& seed = builtin_templates()[i];
    const DocumentTemplate t = template_from_row(templates[i]);
    // Ids start at 1 and follow the order of the list, so the row at index 0 has id 1.
    EXPECT_EQ(t.id, static_cast<qint64>(i + 1));
    EXPECT_EQ(t.code, seed.code);
    EXPECT_EQ(t.body, seed.body);
    EXPECT_EQ(t.fee, seed.fee);
    EXPECT_EQ(t.validity_days, seed.validity_days);
    EXPECT_EQ(t.active, 1);
    EXPECT_FALSE(t.custom_header());
  }
  // The subquery finds the code of the linked template, so a card linked to the wrong template, or
  // to none, drops out of the count. Of the 22 cards in all, 3 are not template cards.
  EXPECT_EQ(db.query_total("SELECT COUNT(*) AS total FROM service_catalog WHERE service_type='PAPIER_ADMINISTRATIF' "
                           "AND code = 'DOC_' || (SELECT code FROM document_templates WHERE id = template_id)"),
            19);
  EXPECT_EQ(db.query_total("SELECT COUNT(*) AS total FROM service_catalog"), 22);
  EXPECT_EQ(db.query_total("SELECT price AS total FROM service_catalog WHERE code='DOC_FILAZANA_MANJO'"), 0);

  // The unattended installation's password must be changed at the first login.
  const auto admin = foundation::check_credentials("admin", "mot-de-passe-installation");
  ASSERT_TRUE(admin);
  EXPECT_EQ(admin->user.must_change_password, 1);
}

}  // namespace
}  // namespace korindala::documents
