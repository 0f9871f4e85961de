/*
 * Drives the settings store from the loaded map to the stored one and back: each save lays a few
 * edits over a map, under a given user, and the table and the journal are then read again. The
 * fixture tests share a scratch data folder, a client for direct SQL and the store itself. Images
 * are tested apart, from a file on disk to a data URL. The last two tests compare the form's keys
 * and shown values with the settings, and use no fixture.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "admin/settings_store.h"
#include "foundation/core_client.h"
#include "support/sample_data.h"
#include "support/temp_data_dir.h"

namespace korindala::admin {
namespace {

using foundation::SessionUser;
using foundation::SettingsMap;

// The id stays 1 whatever the role, so two users made here differ in their names and in the role,
// which is what the permission checks turn on. The role is kept as written and must be given in
// capitals, as in "ADMIN".
SessionUser settings_user(const QString& role) {
  SessionUser u;
  u.id = 1;
  u.username = role.toLower();
  u.full_name = role;
  u.role = role;
  return u;
}

class SettingsStoreTest : public testing::TempDataDir {
 protected:
  void SetUp() override {
    // The base prepares its folder before the sample data is built. The fields db and store
    // already exist by then, since GoogleTest constructs the whole fixture before it calls SetUp.
    TempDataDir::SetUp();
    data = std::make_unique<testing::SampleData>();
  }
  // A file of exactly `size` bytes starting with `magic`, under the name `name`.
  QString file(const QString& name, const QByteArray& magic, qint64 size) const {
    const QString path = QString::fromStdString(scratch().string()) + QLatin1Char('/') + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray bytes = magic;
    // The filler makes up the rest of the size: 2048 bytes with the 4-byte JPEG start take 2044 of
    // them. The size must not be below the length of `magic`, or the file would hold `magic` alone
    // and be longer than asked.
    bytes.append(QByteArray(size - bytes.size(), '\x07'));
    f.write(bytes);
    // Leaving the function destroys f, which closes the file, so the caller finds all its bytes on
    // disk.
    return path;
  }
  // Counts every journal row, so a test compares the figure before and after an action instead of
  // expecting a fixed number.
  qint64 audits() const { return db.query_total("SELECT COUNT(*) AS total FROM audit_logs"); }

  std::unique_ptr<testing::SampleData> data;
  foundation::CoreClient db;
  SettingsStore store;
};

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
const QByteArray kJpeg("\xff\xd8\xff\xe0", 4);
const QByteArray kGif("GIF89a");
// The length is needed here: without it the array would stop at the first zero byte, after "RIFF".
// Four letters, four zeros and eight more characters make 16.
const QByteArray kWebp("RIFF\0\0\0\0WEBPVP8 ", 16);

// The size limit is at the byte; the type comes from the bytes, never from the name.
TEST_F(SettingsStoreTest, ImagesAreCheckedBySizeThenByTheirOwnBytes) {
  // An image that should be taken has an empty error and a type; one that should be refused has an
  // error and a null type.
  struct Case {
    const char* name;
    QByteArray magic;
    qint64 size;
    QString error;
    const char* type;  // of the data URL when taken
  };
  // 3,000,000 bytes pass and 3,000,001 do not. logo.jpg holds PNG bytes and must come out as
  // image/png. grand.gif breaks both rules and must report its size, which shows that the size is
  // checked first.
  const Case cases[] = {
      {"limite.png", kPngSignature, 3'000'000, QString(), "data:image/png;base64,"},
      {"trop.png", kPngSignature, 3'000'001, kImageTooLarge, nullptr},
      {"photo.jpg", kJpeg, 2048, QString(), "data:image/jpeg;base64,"},
      {"logo.jpg", kPngSignature, 2048, QString(), "data:image/png;base64,"},
      {"anime.png", kGif, 2048, kImageWrongType, nullptr},
      {"image.jpg", kWebp, 2048, kImageWrongType, nullptr},
      {"grand.gif", kGif, 3'000'001, kImageTooLarge, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImageChoice choice = read_settings_image(file(QString::fromLatin1(c.name), c.magic, c.size));
    EXPECT_EQ(choice.error, c.error);
    if (!c.type) {
      EXPECT_TRUE(choice.data_url.isEmpty());
      continue;
    }
    ASSERT_TRUE(choice.data_url.startsWith(QLatin1String(c.type)));
    // Only the part after the prefix is Base64, so the prefix is cut by its own length, 22
    // characters for the PNG one. Decoding must give back the file's full size and its first
    // bytes.
    const QByteArray decoded =
        QByteArray::fromBase64(choice.data_url.mid(int(qstrlen(c.type))).toLatin1());
    EXPECT_EQ(decoded.size(), c.size);
    EXPECT_TRUE(decoded.startsWith(c.magic));
  }
  // Only the start of the message is compared, which leaves the text after it free.
  EXPECT_TRUE(read_settings_image("/nulle/part/logo.png").error.startsWith("Lecture de l’image impossible"));
}

// Keys no field shows go back unchanged; an emptied image is stored as ''; one journal row.
TEST_F(SettingsStoreTest, SaveWritesTheWholeMapAndOneJournalRow) {
  // Both rows are added before the load, so that the loaded map holds a key unknown to the form
  // and an image to empty.
  data->setting("cle_future", "valeur gardée").setting("logo_left", "data:image/png;base64,AAAA");
  const SettingsMap loaded = foundation::load_settings();
  const SettingsSaveResult r = store.save(
      loaded, {{"fokontany", "Ambohitsoa"}, {"logo_left", ""}, {"commune", "Ambohidratrimo"}}, settings_user("ADMIN"));
  ASSERT_TRUE(r.ok()) << r.error.toStdString();

  const SettingsMap now = foundation::load_settings();
  // The map given back by the save equals the one read again from the table, so a caller can go on
  // from r.saved.
  EXPECT_EQ(now, r.saved);
  EXPECT_EQ(now.value("cle_future"), "valeur gardée");
  EXPECT_EQ(now.value("current_user_id"), "1");
  // value() gives an empty string for a missing key too, so only this check tells an emptied image
  // from a deleted row.
  EXPECT_TRUE(now.contains("logo_left"));
  EXPECT_EQ(now.value("logo_left"), "");
  EXPECT_EQ(now.value("commune"), "Ambohidratrimo");
  const foundation::Row audit = db.query_rows("SELECT * FROM audit_logs ORDER BY id DESC LIMIT 1").first();
  EXPECT_EQ(audit.text("action"), "MODIFICATION");
  EXPECT_EQ(audit.text("entity"), "PARAMETRES");
  EXPECT_EQ(audit.text("entity_id"), "FOKONTANY");
  EXPECT_EQ(audit.text("details"), "Ambohitsoa");

  // An empty Fokontany is accepted (the marks are visual only).
  ASSERT_TRUE(store.save(now, {{"fokontany", ""}}, settings_user("SECRETAIRE")).ok());
  EXPECT_EQ(foundation::load_settings().value("fokontany"), "");
}

TEST_F(SettingsStoreTest, OnlyAnAdministratorChangesTheLoginRequirement) {
  const SettingsMap loaded = foundation::load_settings();
  for (const char* role : {"SECRETAIRE", "AGENT"}) {
    // The save succeeds although one of its edits is dropped: require_login stays "1" while the
    // phone takes the role's name, which proves that the rest was written.
    ASSERT_TRUE(store.save(loaded, {{"require_login", "0"}, {"phone", role}}, settings_user(role)).ok());
    EXPECT_EQ(foundation::load_settings().value("require_login"), "1") << role;
    EXPECT_EQ(foundation::load_settings().value("phone"), role);
  }
  // Starts from a fresh load, not from `loaded`, because the phone must still be "AGENT" when it
  // is checked further down.
  ASSERT_TRUE(store.save(foundation::load_settings(), {{"require_login", "0"}}, settings_user("ADMIN")).ok());
  EXPECT_EQ(foundation::load_settings().value("require_login"), "0");

  // A read-only session stores nothing.
  const qint64 before = audits();
  EXPECT_FALSE(store.save(loaded, {{"phone", "x"}}, settings_user("LECTURE")).ok());
  EXPECT_EQ(foundation::load_settings().value("phone"), "AGENT");
  EXPECT_EQ(audits(), before);

  // Without the key, a non-administrator does not add it.
  SettingsMap without = loaded;
  without.remove("require_login");
  EXPECT_FALSE(SettingsStore::merged(without, {{"require_login", "0"}}, settings_user("AGENT"))
                   .contains("require_login"));
}

TEST_F(SettingsStoreTest, FailedSaveStoresNothingAndWritesNoJournalRow) {
  // The trigger refuses the phone row alone. A save that wrote its keys one by one could leave
  // app_name at "AUTRE", so finding "KORINDALA" afterwards shows that the save is undone as a
  // whole.
  db.execute_sql(
      "CREATE TRIGGER refuse BEFORE UPDATE ON settings WHEN NEW.key = 'phone' "
      "BEGIN SELECT RAISE(ABORT, 'téléphone refusé'); END");
  const qint64 before = audits();
  const SettingsSaveResult r =
      store.save(foundation::load_settings(), {{"app_name", "AUTRE"}, {"phone", "034"}}, settings_user("ADMIN"));
  EXPECT_TRUE(r.error.contains("téléphone refusé")) << r.error.toStdString();
  EXPECT_EQ(foundation::load_settings().value("app_name"), "KORINDALA");
  EXPECT_EQ(audits(), before);
}

TEST(SettingsForm, EveryStoredKeyButTheUserIdHasOneFieldOrPicker) {
  QStringList shown = settings_image_keys();
  for (const foundation::RecordSpec& card : settings_cards()) shown += card.stored_columns();
  for (const auto& [key, value] : foundation::seeded_settings("2026")) {
    if (key == u"current_user_id") continue;
    // A count of 1 catches a key that no field shows as well as one shown twice.
    EXPECT_EQ(shown.count(key), 1) << key.toStdString();
  }
  // Catches the opposite case, a field whose key is not among the seeded settings. The one taken
  // off is current_user_id.
  EXPECT_EQ(shown.size(), int(foundation::seeded_settings("2026").size()) - 1);
}

// The four fields with a fallback show it without storing it, unless the clerk changes it.
TEST(SettingsForm, FallbacksShownAreNotEdits) {
  const SettingsMap loaded{{"document_prefix", ""}, {"default_currency", ""}, {"language_documents", ""},
                           {"require_login", ""}, {"phone", "034"}};
  const SettingsMap shown = shown_settings(loaded);
  EXPECT_EQ(shown.value("document_prefix"), "FKT");
  EXPECT_EQ(shown.value("default_currency"), "Ar");
  EXPECT_EQ(shown.value("language_documents"), "Français");
  EXPECT_EQ(shown.value("require_login"), "1");
  // Edits are measured against what was shown, not against what is stored: "FKT" over a stored ''
  // is no change.
  EXPECT_TRUE(settings_edits(loaded, shown).isEmpty());

  SettingsMap typed = shown;
  typed["document_prefix"] = "FKT-AMB";
  typed["phone"] = "";
  // Clearing the phone is an edit, since "034" was shown. The three other fallbacks were left
  // alone and must stay out of the result.
  EXPECT_EQ(settings_edits(loaded, typed), (SettingsMap{{"document_prefix", "FKT-AMB"}, {"phone", ""}}));
}

}  // namespace
}  // namespace korindala::admin
