#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "activities/activities_pages.h"
#include "admin/admin_pages.h"
#include "census/census_pages.h"
#include "dashboard/dashboard_pages.h"
#include "documents/documents_pages.h"
#include "documents/builtin_templates.h"
#include "foundation/app_meta.h"
#include "foundation/components/confirm_dialog.h"
#include "foundation/core_client.h"
#include "foundation/confirmations.h"
#include "foundation/shell/app_root.h"
#include "foundation/look/icons.h"
#include "foundation/look/style.h"
#include "core/data_dir.h"
#include "core/error.h"
#include "app/instance_lock.h"
#include "app/main_window.h"
#include "app/native_printer.h"

namespace {

// The interface as built from every screen library; screens plug in through config.pages.
korindala::ui::AppConfig application_config() {
  korindala::ui::AppConfig config;
  config.templates = korindala::documents::builtin_templates();
  config.daily_copies = true;
  korindala::dashboard::register_dashboard_pages(config.pages);
  korindala::census::register_census_pages(config.pages);
  korindala::documents::register_documents_pages(config.pages);
  korindala::activities::register_activities_pages(config.pages);
  config.reminders = korindala::activities::agenda_reminders();
  korindala::admin::register_admin_pages(config.pages);
  return config;
}

// Where the window was last time, read before the window shows so that it opens there at once.
// Only an existing register is read: a first start must not create the file before start-up.
std::optional<korindala::app::WindowPlacement> saved_placement() {
  try {
    if (!std::filesystem::exists(korindala::core::resolve_database_path())) return std::nullopt;
    if (const auto text = korindala::foundation::read_meta(QString::fromLatin1(korindala::app::kWindowPlacementKey)))
      return korindala::app::parse_placement(*text);
  } catch (const korindala::foundation::CoreError&) {
  } catch (const std::exception&) {
  }
  return std::nullopt;  // an older or damaged register: the window opens centred
}

void keep_placement(const korindala::app::WindowPlacement& placement) {
  try {
    korindala::foundation::write_meta(QString::fromLatin1(korindala::app::kWindowPlacementKey),
                                      korindala::app::placement_text(placement));
  } catch (const korindala::foundation::CoreError&) {
    // No register to write to (start-up failed): the next start opens centred.
  }
}

int run(int argc, char** argv) {
  korindala::app::configure_application();
  QApplication app(argc, argv);
  korindala::ui::install_qt_translation(app);
  korindala::ui::load_bundled_fonts();
  QIcon window_icon;
  for (int size : {16, 32, 64, 128}) window_icon.addPixmap(korindala::ui::emblem_pixmap(size));
  app.setWindowIcon(window_icon);

  // Two windows on one register would overwrite each other's saves: the second start says so
  // and quits before it opens the database. Without a data folder the start-up card explains.
  std::unique_ptr<korindala::app::InstanceLock> instance;
  try {
    instance = std::make_unique<korindala::app::InstanceLock>(korindala::core::resolve_data_dir());
  } catch (const korindala::core::CoreFailure&) {
  }
  if (instance && !instance->acquired()) {
    std::cerr << korindala::app::kAlreadyOpenText.toStdString() << std::endl;
    QMessageBox::information(nullptr, QStringLiteral("Korindala"), korindala::app::kAlreadyOpenText);
    return 0;
  }


  const korindala::app::NativeServices native_services;
  korindala::ui::OverlayConfirmations confirmations;
  korindala::foundation::set_confirmations(&confirmations);

  korindala::app::MainWindow window;
  // The stylesheet on the window only: Qt's standard dialogs keep their own look.
  korindala::ui::apply_theme(app, window);
  const std::optional<korindala::app::WindowPlacement> placement =
      instance && instance->acquired() ? saved_placement() : std::nullopt;
  const bool placed = placement && window.restore_placement(*placement);
  window.set_on_closing(keep_placement);
  auto* root = new korindala::ui::AppRoot(application_config(), &window);
  window.setCentralWidget(root);
  window.show_placed();
  if (!placed) window.center_on_screen();
  window.activateWindow();
  root->start();
  const int status = app.exec();
  korindala::foundation::set_confirmations(nullptr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // An exception that leaves run() has already unwound its locals, including the instance lock,
  // before the message is printed and 1 is returned.
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "Erreur pendant le démarrage de Korindala: " << e.what() << std::endl;
  } catch (...) {
    std::cerr << "Erreur pendant le démarrage de Korindala: erreur inconnue" << std::endl;
  }
  return 1;
}
