#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "foundation/record_spec.h"
#include "foundation/session_user.h"
#include "foundation/settings.h"

namespace korindala::admin {

// The keys that hold a whole PNG or JPEG image as a base64 data URL ('' for none), in the
// order of the pickers.
const QStringList& settings_image_keys();
// The picker's label of an image key ("Logo gauche"…).
QString settings_image_label(const QString& key);

// The four cards of the settings form, each a one-section field table. Image keys are not in
// them: the pickers follow the fields of the card "En-tête et logos configurables".
const std::vector<foundation::RecordSpec>& settings_cards();
inline constexpr std::size_t kImageCard = 2;
inline const QString kPrefixHint = QStringLiteral("Exemple : FKT/2026/00001");

// "Oui" = "1", "Non" = "0".
const foundation::Vocabulary& require_login_choices();

// What a field shows for an empty key without storing it ("FKT", "Ar", "Français", "1");
// '' for the keys that show nothing in its place.
QString shown_fallback(const QString& key);
// The map as the form shows it: `loaded` with the fallbacks in place of empty values.
foundation::SettingsMap shown_settings(const foundation::SettingsMap& loaded);
// What the clerk changed: the form's values that differ from what it showed. A fallback left
// as shown is not an edit, so it is never stored.
foundation::SettingsMap settings_edits(const foundation::SettingsMap& loaded, const foundation::SettingsMap& form);

// An image file read for a picker: the data URL declares the type found in the bytes, whatever
// the file's name says.
struct ImageChoice {
  QString data_url;
  QString error;  // the message to show; the key keeps its image
  bool ok() const { return error.isEmpty(); }
};

inline constexpr qint64 kMaxSettingsImageBytes = 3'000'000;
inline const QString kImageTooLarge = QStringLiteral("Chaque image doit faire moins de 3 Mo.");
inline const QString kImageWrongType =
    QStringLiteral("Utilisez une image PNG ou JPG pour garantir son insertion dans les PDF.");
inline const QString kSettingsSaved = QStringLiteral(
    "Les paramètres ont été enregistrés. Les logos gauche, central et droit peuvent maintenant être "
    "choisis selon chaque document.");

// Up to 3 000 000 bytes, PNG or JPEG by their signature.
ImageChoice read_settings_image(const QString& path);

struct SettingsSaveResult {
  foundation::SettingsMap saved;  // the whole map as stored, for the shell
  QString error;
  bool ok() const { return error.isEmpty(); }
};

// The settings form without widgets.
class SettingsStore {
 public:
  // The map to store: every loaded key, overlaid by the edited ones. Only an administrator
  // changes `require_login`; for anyone else its loaded value goes back unchanged.
  static foundation::SettingsMap merged(const foundation::SettingsMap& loaded,
                                        const foundation::SettingsMap& edits,
                                        const foundation::SessionUser& user);

  // Stores the merged map in one transaction, then writes the journal row. On failure nothing
  // is stored, no journal row is written and the error is the core's text.
  SettingsSaveResult save(const foundation::SettingsMap& loaded, const foundation::SettingsMap& edits,
                          const foundation::SessionUser& user) const;
};

}  // namespace korindala::admin
