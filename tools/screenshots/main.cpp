// Renders the interface offscreen to <output>/*.png: start-up, login, the shell at several
// widths and roles, and sheets of the common components. Works on a throw-away data folder.

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "documents/builtin_templates.h"
#include "foundation/components/confirm_dialog.h"
#include "foundation/confirmations.h"
#include "foundation/look/style.h"
#include "screenshots/shots.h"

namespace {

// The offscreen platform reports every window's size hints; nothing to act on.
void quiet_handler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (message.contains(QLatin1String("propagateSizeHints"))) return;
  std::fprintf(stderr, "%s%s\n", type == QtWarningMsg ? "warning: " : "", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(quiet_handler);
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QTemporaryDir data;
  if (!data.isValid()) {
    std::fprintf(stderr, "screenshots: no temporary folder\n");
    return 1;
  }
  qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
  QApplication app(argc, argv);
  korindala::ui::apply_theme(app);
  korindala::ui::OverlayConfirmations confirmations;
  korindala::foundation::set_confirmations(&confirmations);

  const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
  QDir().mkpath(output);
  korindala::screenshots::Shots shots(output, korindala::documents::builtin_templates());
  const int written = shots.run_all();
  korindala::foundation::set_confirmations(nullptr);
  std::printf("screenshots: %d images in %s\n", written, qPrintable(QDir(output).absolutePath()));
  return written > 0 ? 0 : 1;
}
