# Precompiled headers: the Qt, standard and third-party headers nearly every interface file
# includes, parsed once per library instead of once per file. Project headers stay out, so
# editing one never rebuilds everything. Targets built with the same flags share one header
# (REUSE_FROM). Works with ccache when its sloppiness allows pch_defines,time_macros.
option(KORINDALA_PCH "Use precompiled headers" ON)

set(korindala_ui_pch_headers
  <QApplication> <QByteArray> <QComboBox> <QDate> <QEvent> <QFrame> <QGridLayout> <QHash>
  <QHBoxLayout> <QLabel> <QLineEdit> <QMap> <QPainter> <QPainterPath> <QPixmap> <QPointer>
  <QPushButton> <QScrollArea> <QString> <QStringList> <QTableView> <QTimer> <QVBoxLayout>
  <QWidget> <functional> <memory> <optional> <string> <vector> <nlohmann/json.hpp>)

# The interface libraries: `owner` compiles the header, the others reuse it.
function(korindala_ui_pch owner)
  if(NOT KORINDALA_PCH)
    return()
  endif()
  target_precompile_headers(${owner} PRIVATE ${korindala_ui_pch_headers})
  foreach(target IN LISTS ARGN)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endforeach()
endfunction()

# The test executables and their support library (GoogleTest and QTest on top of the
# interface headers). A small object library owns the header, so no test waits for another.
function(korindala_test_pch)
  if(NOT KORINDALA_PCH)
    return()
  endif()
  set(stub ${CMAKE_CURRENT_BINARY_DIR}/korindala_test_pch.cpp)
  if(NOT EXISTS ${stub})
    file(WRITE ${stub} "// Compiles the tests' precompiled header.\n")
  endif()
  add_library(korindala_test_pch OBJECT ${stub})
  target_link_libraries(korindala_test_pch PRIVATE korindala_test_support_core korindala_foundation Qt6::Test)
  target_precompile_headers(korindala_test_pch PRIVATE ${korindala_ui_pch_headers}
                            <gtest/gtest.h> <QTest> <QSignalSpy> <filesystem> <fstream>)
  foreach(target IN LISTS ARGN)
    target_precompile_headers(${target} REUSE_FROM korindala_test_pch)
  endforeach()
endfunction()
