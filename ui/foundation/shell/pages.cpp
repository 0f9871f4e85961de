/*
 * Builds the ordered list of navigation items and looks them up by key. standard() creates the
 * items with empty factories, and set_factory then attaches the code that builds a screen. find
 * reports an unknown key as null, while resolve always falls back to some item unless the list is
 * empty.
 */
#include "foundation/shell/pages.h"

#include <stdexcept>

#include "foundation/shell/shell_services.h"

namespace korindala::ui {

// The order of the add calls is the navigation order, and items of one section follow each other.
// The section texts are shared constants so that the items of a group carry exactly the same
// title.
PageRegistry PageRegistry::standard() {
  PageRegistry r;
  const QString census = QStringLiteral("RECENSEMENT");
  const QString activity = QStringLiteral("ACTIVITÉ DU FOKONTANY");
  const QString admin = QStringLiteral("ADMINISTRATION");
  const QString config = QStringLiteral("CONFIGURATION");
  r.add({"dashboard", "Tableau de bord", "layout-dashboard", QString(), false, {}});
  r.add({"census", "Campagne de recensement", "clipboard-list", census, false, {}});
  r.add({"households", "Ménages", "house", census, false, {}});
  r.add({"residents", "Population", "users", census, false, {}});
  r.add({"movements", "Mouvement", "arrow-left-right", census, false, {}});
  r.add({"aid", "Aides sociales", "hand-heart", activity, false, {}});
  r.add({"incidents", "Sécurité & incidents", "shield-alert", activity, false, {}});
  r.add({"infrastructure", "Infrastructures", "building-2", activity, false, {}});
  r.add({"documents", "Documents administratifs", "file-text", admin, false, {}});
  r.add({"meetings", "Réunions & procès-verbaux", "calendar", admin, false, {}});
  r.add({"agenda", "Agenda", "calendar-clock", admin, false, {}});
  r.add({"cash", "Caisse & quittances", "landmark", admin, false, {}});
  r.add({"reports", "Rapports & statistiques", "chart-column", admin, false, {}});
  // The only item with admin_only set.
  r.add({"users", "Utilisateurs & journal", "user-cog", config, true, {}});
  r.add({"settings", "Paramètres du Fokontany", "settings", config, false, {}});
  r.add({"backup", "Sauvegarde / restauration", "database-backup", config, false, {}});
  return r;
}

// Stops at the first item with this key, as find does. Since add does not check for duplicates, a
// second item with the same key would not be reached by either.
bool PageRegistry::set_factory(const QString& key, PageFactory factory) {
  for (PageSpec& p : pages_) {
    if (p.key == key) {
      p.factory = std::move(factory);
      return true;
    }
  }
  return false;
}

// The pointer goes into the pages_ vector, so a later add may invalidate it. The same holds for
// the reference from resolve.
const PageSpec* PageRegistry::find(const QString& key) const {
  for (const PageSpec& p : pages_)
    if (p.key == key) return &p;
  return nullptr;
}

const PageSpec& PageRegistry::resolve(const QString& key) const {
  if (const PageSpec* p = find(key)) return *p;
  if (const PageSpec* p = find(QStringLiteral("dashboard"))) return *p;
  // front() on an empty vector is undefined behaviour, so this case throws instead.
  if (pages_.empty()) throw std::logic_error("empty page registry");
  return pages_.front();
}

void PageRegistry::add(PageSpec spec) { pages_.push_back(std::move(spec)); }

}  // namespace korindala::ui
