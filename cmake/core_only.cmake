# The Qt-free core and its GoogleTest suite alone, for a Windows build made on Linux
# (make test-windows): SQLite from the pinned amalgamation, GoogleTest from the sources Debian
# ships, nlohmann-json's headers.
enable_language(C)

set(KORINDALA_SQLITE_AMALGAMATION "" CACHE PATH "Folder holding sqlite3.c and sqlite3.h")
if(NOT EXISTS "${KORINDALA_SQLITE_AMALGAMATION}/sqlite3.c")
  message(FATAL_ERROR "KORINDALA_SQLITE_AMALGAMATION must name the folder of sqlite3.c")
endif()
add_library(korindala_sqlite3 STATIC "${KORINDALA_SQLITE_AMALGAMATION}/sqlite3.c")
target_include_directories(korindala_sqlite3 SYSTEM PUBLIC "${KORINDALA_SQLITE_AMALGAMATION}")
# The options Debian builds its library with that the core relies on; no extension loading.
target_compile_definitions(korindala_sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_DEFAULT_FOREIGN_KEYS=0
                           SQLITE_OMIT_LOAD_EXTENSION SQLITE_ENABLE_DBSTAT_VTAB)
target_compile_options(korindala_sqlite3 PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS korindala_sqlite3)

# nlohmann-json is header-only; only its own folder is exposed, never the host's /usr/include.
set(KORINDALA_JSON_INCLUDE "${CMAKE_BINARY_DIR}/json-include")
file(MAKE_DIRECTORY "${KORINDALA_JSON_INCLUDE}")
file(CREATE_LINK /usr/include/nlohmann "${KORINDALA_JSON_INCLUDE}/nlohmann" SYMBOLIC)
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE "${KORINDALA_JSON_INCLUDE}")
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

add_subdirectory(src/core)

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)

add_library(korindala_test_support_core STATIC tests/support/temp_data_dir.cpp)
target_include_directories(korindala_test_support_core PUBLIC ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(korindala_test_support_core PUBLIC korindala_core gtest gmock)

file(GLOB core_test_sources CONFIGURE_DEPENDS tests/core/*.cpp tests/core/*.h)
add_executable(core_tests ${core_test_sources})
target_link_libraries(core_tests PRIVATE korindala_test_support_core gtest_main korindala_sqlite3)
