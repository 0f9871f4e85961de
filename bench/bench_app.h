#pragma once

#include <QApplication>

namespace korindala::bench {

// The one application object of the benchmark process, whichever benchmark needs it first.
inline QApplication& application() {
  static int argc = 1;
  static char arg0[] = "korindala_bench";
  static char* argv[] = {arg0, nullptr};
  // Benchmarks never show a window: run alone, one must not need a display either.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* instance = new QApplication(argc, argv);
  return *instance;
}

}  // namespace korindala::bench
