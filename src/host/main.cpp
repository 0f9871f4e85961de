/*
 * Starts the Qt application, shows the main window with a centred label and runs the event loop.
 * Its result is the exit code; an exception that escapes startup or the loop is printed to stderr
 * and gives 1.
 */
#include <QApplication>
#include <QLabel>
#include <exception>
#include <iostream>

#include "host/main_window.h"

namespace {

int run(int argc, char** argv) {
  korindala::host::configure_application();
  // Must exist before any widget. `window` is declared after it and so is destroyed first, as Qt
  // requires.
  QApplication app(argc, argv);
  korindala::host::MainWindow window;
  // The window is the label's parent and deletes it, so no delete is needed here.
  auto* placeholder = new QLabel(QStringLiteral("Korindala"), &window);
  placeholder->setAlignment(Qt::AlignCenter);
  window.setCentralWidget(placeholder);
  window.show();
  window.center_on_screen();
  window.activateWindow();
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "Erreur pendant le démarrage de Korindala: " << e.what() << std::endl;
  } catch (...) {
    std::cerr << "Erreur pendant le démarrage de Korindala: erreur inconnue" << std::endl;
  }
  return 1;
}
