// The platform calls of the core, with the Windows branches where this build is for Windows.
#include "core/platform.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/data_dir.h"
#include "core/files.h"
#include "core_test_util.h"
#include "support/temp_data_dir.h"

namespace korindala::testing {
namespace {
namespace fs = std::filesystem;

class PlatformTest : public TempDataDir {
 protected:
  fs::path accented() const { return scratch() / fs::path(u8"Fokontany Ambohimanarina été"); }
};

TEST_F(PlatformTest, RenameAndCopyOverReplaceAnExistingFileUnderAnAccentedName) {
  fs::create_directories(accented());
  const fs::path from = accented() / fs::path(u8"reçu.tmp");
  const fs::path to = accented() / fs::path(u8"reçu de caisse.pdf");
  std::ofstream(from, std::ios::binary) << "nouveau";
  std::ofstream(to, std::ios::binary) << "ancien contenu";
  core::platform::rename_over(from, to);
  EXPECT_FALSE(fs::exists(from));
  EXPECT_EQ(read_all(to), "nouveau");
  // A missing source is an error that names the system's reason, and changes nothing.
  EXPECT_THROW(core::platform::rename_over(from, to), std::system_error);
  EXPECT_EQ(read_all(to), "nouveau");

  // A copy over an existing file replaces its bytes and keeps the source.
  const fs::path copy = accented() / fs::path(u8"copie gardée.sqlite");
  std::ofstream(copy, std::ios::binary) << "une copie plus ancienne et plus longue";
  core::platform::copy_over(to, copy);
  EXPECT_EQ(read_all(copy), "nouveau");
  EXPECT_EQ(read_all(to), "nouveau");
  EXPECT_ANY_THROW(core::platform::copy_over(from, copy));  // no source
}

TEST_F(PlatformTest, FilesAreFlushedFoldersWhereTheSystemCan) {
  fs::create_directories(accented());
  const fs::path file = accented() / "a.bin";
  std::ofstream(file, std::ios::binary) << "x";
  EXPECT_NO_THROW(core::platform::flush_file(file));
  EXPECT_THROW(core::platform::flush_file(accented() / "absent.bin"), std::system_error);
  EXPECT_NO_THROW(core::platform::flush_folder(accented()));
#ifdef _WIN32
  EXPECT_FALSE(core::platform::folder_flush_supported());  // MOVEFILE_WRITE_THROUGH stands for it
#else
  EXPECT_TRUE(core::platform::folder_flush_supported());
#endif
  // The command that writes files goes through the same calls.
  const fs::path pdf = accented() / fs::path(u8"Certificat été.pdf");
  call("write_binary_file", {{"path", utf8(pdf)}, {"data", {1, 2, 3}}});
  call("write_binary_file", {{"path", utf8(pdf)}, {"data", {4}}});
  EXPECT_EQ(read_all(pdf), "\x04");
}

TEST_F(PlatformTest, PathsTravelAsUtf8BothWays) {
  const std::string text = utf8(accented() / "fokontany.sqlite");
  EXPECT_NE(text.find("Ambohimanarina \xC3\xA9t\xC3\xA9"), std::string::npos);
  EXPECT_EQ(core::platform::from_utf8(text), accented() / "fokontany.sqlite");
}

TEST_F(PlatformTest, TheDataFolderIsTheUsersOwn) {
  const fs::path saved = core::test_hooks::data_root_override;
  core::test_hooks::data_root_override.clear();
#ifdef _WIN32
  // The roaming AppData known folder, whatever the environment says.
  const wchar_t* appdata = _wgetenv(L"APPDATA");
  ASSERT_NE(appdata, nullptr);
  EXPECT_EQ(core::platform::user_data_root(), fs::path(appdata));
  EXPECT_EQ(core::resolve_data_dir(), fs::path(appdata) / "mg.korindala.app");
  EXPECT_TRUE(fs::is_directory(core::resolve_data_dir()));
#else
  EXPECT_EQ(core::resolve_data_dir(), home() / "mg.korindala.app");
#endif
  core::test_hooks::data_root_override = saved;
}

}  // namespace
}  // namespace korindala::testing
