#include "foundation/shell/startup.h"

#include <exception>

#include "foundation/core_client.h"
#include "foundation/shell/session.h"

namespace korindala::ui {

StartupOutcome run_startup(const std::vector<foundation::TemplateSeed>& templates,
                           const foundation::InitialPasswordProvider& password) {
  StartupOutcome out;
  try {
    const foundation::StorageStatus status = foundation::initialize_storage(templates, password);
    if (status.browser_mode) {
      out.error = QStringLiteral("L’aperçu web ne peut pas ouvrir la base SQLite. Démarrez Korindala comme "
                                 "application de bureau pour utiliser toutes les fonctions hors ligne.");
      return out;
    }
    if (status.administrator_missing) {
      out.error = QStringLiteral("Le compte administrateur n’a pas été créé : aucun mot de passe initial n’a été "
                                 "saisi. Relancez Korindala pour le choisir.");
      return out;
    }
    out.settings = foundation::load_settings();
    out.session_user = restore_session_user();
  } catch (const foundation::CoreError& e) {
    out.error = e.text();
  } catch (const std::exception& e) {
    out.error = QString::fromUtf8(e.what());
  }
  return out;
}

bool login_required(const foundation::SettingsMap& settings) {
  return settings.value(QStringLiteral("require_login")) != QLatin1String("0");
}

}  // namespace korindala::ui
