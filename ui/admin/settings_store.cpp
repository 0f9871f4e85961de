/*
 * Describes the settings form and turns its values back into a map to store. shown_settings()
 * fills empty keys for display, settings_edits() compares the form with that same filled map, and
 * merged() lays the differences over the loaded map, so fallbacks stay out of storage unless
 * already there. SettingsStore::save() checks the role, merges, writes, then adds the audit row.
 * Image files come in through read_settings_image(), which gives either a data URL or a message.
 */
#include "admin/settings_store.h"

#include <QFile>
#include <QFileInfo>

#include "foundation/audit.h"
#include "foundation/core_client.h"
#include "foundation/formatting.h"

namespace korindala::admin {

using foundation::FieldKind;
using foundation::SettingsMap;

const QStringList& settings_image_keys() {
  static const QStringList keys{"logo_left", "logo_center", "logo_right", "signature_image", "stamp_image"};
  return keys;
}

QString settings_image_label(const QString& key) {
  if (key == u"logo_left") return QStringLiteral("Logo gauche");
  if (key == u"logo_center") return QStringLiteral("Logo central");
  if (key == u"logo_right") return QStringLiteral("Logo droit");
  if (key == u"signature_image") return QStringLiteral("Signature du Chef");
  if (key == u"stamp_image") return QStringLiteral("Cachet du Fokontany");
  // A key without a label here is shown as its raw name, so a key added to settings_image_keys()
  // needs its line above.
  return key;
}

const foundation::Vocabulary& require_login_choices() {
  static const foundation::Vocabulary choices{{"1", "Oui"}, {"0", "Non"}};
  return choices;
}

const std::vector<foundation::RecordSpec>& settings_cards() {
  // Static because the cards keep a pointer to it: an ordinary local would be gone after the first
  // call while the static cards still pointed at it. require_login_choices() returns a static for
  // the same reason.
  static const foundation::Vocabulary languages =
      foundation::Vocabulary::plain({"Français", "Malagasy", "Bilingue"});
  // The order counts: kImageCard is 2, the third entry, and the pickers are added to that one. A
  // card inserted before it means changing the constant.
  static const std::vector<foundation::RecordSpec> cards{
      {"settings",
       {{.title = "Identification administrative",
         .description = "Ces informations alimentent automatiquement les en-têtes des documents et rapports.",
         .columns = 3,
         .fields = {{.column = "app_name", .label = "Nom du logiciel", .span = 3},
                    {.column = "region", .label = "Région / Faritra"},
                    {.column = "district", .label = "District / Distrika"},
                    {.column = "commune", .label = "Commune / Kaominina"},
                    {.column = "fokontany", .label = "Fokontany", .required = true},
                    {.column = "address", .label = "Adresse complète du bureau", .span = 2},
                    {.column = "phone", .label = "Téléphone"},
                    {.column = "email", .label = "E-mail"},
                    {.column = "fiscal_year", .label = "Année d’exercice"}}}}},
      {"settings",
       {{.title = "Responsables",
         .description = "Noms utilisés dans les certificats, attestations et reçus.",
         .columns = 2,
         .fields = {{.column = "chief_name", .label = "Chef de Fokontany", .required = true},
                    {.column = "deputy_name", .label = "Adjoint au Chef"},
                    {.column = "appointment_reference", .label = "Référence de nomination / arrêté", .span = 2}}}}},
      {"settings",
       {{.title = "En-tête et logos configurables",
         .description = "Ajoutez les trois logos. Au moment de créer un papier, l’utilisateur choisit : deux "
                        "logos, logo central seul, un seul côté, trois logos ou aucun logo.",
         .columns = 3,
         .fields = {{.column = "republic_title", .label = "Titre de la République", .span = 3},
                    {.column = "motto", .label = "Devise", .span = 3}}}}},
      {"settings",
       {{.title = "Documents et caisse",
         .columns = 2,
         .fields = {{.column = "document_prefix", .label = "Préfixe de numérotation"},
                    {.column = "default_currency", .label = "Devise"},
                    {.column = "language_documents",
                     .label = "Langue indicative des modèles",
                     .kind = FieldKind::Select,
                     .vocabulary = &languages},
                    {.column = "require_login",
                     .label = "Connexion obligatoire",
                     .kind = FieldKind::Select,
                     .vocabulary = &require_login_choices()},
                    {.column = "footer_text",
                     .label = "Pied de page PDF",
                     .kind = FieldKind::TextArea,
                     .span = 2,
                     .rows = 3}}}}},
  };
  return cards;
}

// The keys answered here must match the list in shown_settings(). For the two Select fields the
// fallback must also be one of their choices, as "Français" and "1" are.
QString shown_fallback(const QString& key) {
  if (key == u"document_prefix") return QStringLiteral("FKT");
  if (key == u"default_currency") return QStringLiteral("Ar");
  if (key == u"language_documents") return QStringLiteral("Français");
  if (key == u"require_login") return QStringLiteral("1");
  return QString();
}

SettingsMap shown_settings(const SettingsMap& loaded) {
  SettingsMap shown = loaded;
  for (const char* key : {"document_prefix", "default_currency", "language_documents", "require_login"}) {
    const QString k = QLatin1String(key);
    // value() is empty both for an absent key and for one stored empty, so the two are treated
    // alike. An empty document_prefix is shown as "FKT"; a stored "ABC" stays.
    if (shown.value(k).isEmpty()) shown.insert(k, shown_fallback(k));
  }
  return shown;
}

// Compares with what was shown, not with what was loaded. With no stored document_prefix, a form
// still holding "FKT" gives no edit, while "ABC" gives one. Clearing a stored "ABC" is an edit
// too, with an empty value. An empty field whose key is absent gives none, since a null QString
// equals an empty one.
SettingsMap settings_edits(const SettingsMap& loaded, const SettingsMap& form) {
  const SettingsMap shown = shown_settings(loaded);
  SettingsMap edits;
  for (auto it = form.cbegin(); it != form.cend(); ++it)
    if (it.value() != shown.value(it.key())) edits.insert(it.key(), it.value());
  return edits;
}

ImageChoice read_settings_image(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {QString(), QStringLiteral("Lecture de l’image impossible : ") + file.errorString()};
  // The size is checked on what is read, not on what the folder listing says.
  const QByteArray bytes = file.read(kMaxSettingsImageBytes + 1);
  // A failed read can return fewer bytes or none, which the size test below would let through, so
  // the error state is asked first.
  if (file.error() != QFileDevice::NoError)
    return {QString(), QStringLiteral("Lecture de l’image impossible : ") + file.errorString()};
  // The read asks for one byte more than the limit: 3 000 001 bytes received means the file is too
  // large, whatever its full length, and exactly 3 000 000 is accepted.
  if (bytes.size() > kMaxSettingsImageBytes) return {QString(), kImageTooLarge};
  const QString type = foundation::media_type_of(bytes);
  if (type != u"image/png" && type != u"image/jpeg") return {QString(), kImageWrongType};
  // Base64 turns 3 bytes into 4 characters, so an image at the limit becomes 4 000 000 characters
  // after the prefix.
  return {QStringLiteral("data:") + type + QStringLiteral(";base64,") + QString::fromLatin1(bytes.toBase64()),
          QString()};
}

SettingsMap SettingsStore::merged(const SettingsMap& loaded, const SettingsMap& edits,
                                  const foundation::SessionUser& user) {
  // Starting from the loaded map keeps the keys that the form does not edit.
  SettingsMap out = loaded;
  for (auto it = edits.cbegin(); it != edits.cend(); ++it) out.insert(it.key(), it.value());
  if (!user.is_admin()) {
    const QString key = QStringLiteral("require_login");
    // Puts back what was loaded, including its absence: with "1" loaded and an edit to "0" by an
    // AGENT, "1" is stored; with no such key loaded, none is created.
    if (loaded.contains(key))
      out.insert(key, loaded.value(key));
    else
      out.remove(key);
  }
  return out;
}

SettingsSaveResult SettingsStore::save(const SettingsMap& loaded, const SettingsMap& edits,
                                       const foundation::SessionUser& user) const {
  SettingsSaveResult result;
  // Refused here as well as in the screen, which has no save button for such a user, so the rule
  // holds for other callers.
  if (user.read_only()) {
    result.error = QStringLiteral("La lecture seule ne permet pas d’enregistrer les paramètres.");
    return result;
  }
  const SettingsMap map = merged(loaded, edits, user);
  try {
    foundation::save_settings(map);
  } catch (const foundation::CoreError& e) {
    result.error = e.text();
    return result;
  }
  // Reached only when save_settings() has not thrown. The name comes from the merged map, so the
  // row carries the fokontany as just saved.
  foundation::write_audit(user.id, QStringLiteral("MODIFICATION"), QStringLiteral("PARAMETRES"),
                          QStringLiteral("FOKONTANY"), map.value(QStringLiteral("fokontany")));
  // Set on success only: the returns above leave `saved` empty, and callers must test ok() before
  // using it.
  result.saved = map;
  return result;
}

}  // namespace korindala::admin
