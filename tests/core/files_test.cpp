/*
 * Exercises write_binary_file and remove_file through the command channel, from JSON byte arrays
 * to the bytes found on disk. The fixture's two helpers build the same arguments, one for writes
 * that must succeed and one for writes that must fail. Failures come either from real obstacles,
 * such as a file standing where a folder is needed, or from the before_file_step hook, a shared
 * slot that has to be cleared again after use.
 */
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/data_dir.h"
#include "core/files.h"
#include "core_test_util.h"
#include "support/temp_data_dir.h"

namespace korindala::testing {
namespace {
namespace fs = std::filesystem;

class WriteFileTest : public TempDataDir {
 protected:
  json write(const fs::path& p, const json& data) {
    return call("write_binary_file", {{"path", utf8(p)}, {"data", data}});
  }
  std::string write_failure(const fs::path& p, const json& data) {
    return failure("write_binary_file", {{"path", utf8(p)}, {"data", data}});
  }
};

TEST_F(WriteFileTest, WritesBytesExactlyCreatingFolders) {
  const fs::path p = scratch() / "a" / "b" / "doc.pdf";
  EXPECT_TRUE(write(p, {37, 80, 0, 255, 10, 13}).is_null());
  // The explicit length 6 is needed because the third byte is zero and would end a plain C string
  // after "%P".
  EXPECT_EQ(read_all(p), std::string("%P\0\xff\n\r", 6));

  // Six bytes are replaced by one: reading back exactly "A" shows that no tail of the longer
  // content remains.
  write(p, {65});
  EXPECT_EQ(read_all(p), "A");
  write(p, json::array());
  EXPECT_TRUE(fs::exists(p));
  EXPECT_EQ(fs::file_size(p), 0u);
  EXPECT_FALSE(fs::exists(core::temporary_beside(p)));
}

// A PDF or an export saved into the data folder could replace the register or its lock; a file
// taken back there could be the register itself.
TEST_F(WriteFileTest, TheDataFolderTakesNoWrittenFile) {
  call("init_database");
  const fs::path live = core::resolve_database_path();
  const std::string before = read_all(live);
  for (const fs::path& p : {live, live.parent_path() / "RECU_REC-2026-00001.pdf", live.parent_path() / "copies" / "x.csv"}) {
    EXPECT_TRUE(starts_with(write_failure(p, {37, 80, 68, 70}), "Enregistrement du fichier impossible : le dossier de données"))
        << utf8(p);
  }
  EXPECT_TRUE(starts_with(failure("remove_file", {{"path", utf8(live)}}), "Suppression du fichier impossible : "));
  EXPECT_EQ(read_all(live), before);
  // The refused write to copies/x.csv must not even create its folder, so the refusal has to come
  // before folder creation.
  EXPECT_FALSE(fs::exists(live.parent_path() / "copies"));
}

TEST_F(WriteFileTest, FailureTexts) {
  // A regular file stands where the path needs a folder, so creating file/sub fails before any
  // byte is written.
  std::ofstream(scratch() / "file") << "x";
  EXPECT_TRUE(starts_with(write_failure(scratch() / "file" / "sub" / "x.pdf", {1}),
                          "Création du dossier impossible : "));
  // Here the parent exists and the destination itself is a folder, so the failure carries the text
  // of the write, not that of folder creation.
  fs::create_directories(scratch() / "folder" / "inside");
  EXPECT_TRUE(starts_with(write_failure(scratch() / "folder", {1}), "Enregistrement du fichier impossible : "));
}

TEST_F(WriteFileTest, FailedWriteKeepsTheFileThatStoodThere) {
  const fs::path p = scratch() / "recu.pdf";
  write(p, {1, 2, 3});
  for (const char* step : {"write", "rename"}) {
    // The hook receives the name of each step reached and throws only on the one under test, so
    // "rename" fails after "write" has gone through.
    core::test_hooks::before_file_step = [step](std::string_view s) {
      if (s == step) throw std::system_error(std::make_error_code(std::errc::no_space_on_device));
    };
    const std::string e = write_failure(p, {9, 9, 9, 9});
    core::test_hooks::before_file_step = nullptr;
    EXPECT_TRUE(starts_with(e, "Enregistrement du fichier impossible : ")) << e;
    EXPECT_EQ(read_all(p), std::string("\x01\x02\x03", 3)) << step;
    EXPECT_FALSE(fs::exists(core::temporary_beside(p))) << step;
  }
}

// A paper written under a number the register then refuses is taken back.
TEST_F(WriteFileTest, RemoveFileTakesBackAWrittenFile) {
  const fs::path p = scratch() / "doc.pdf";
  write(p, {1, 2});
  EXPECT_TRUE(call("remove_file", {{"path", p.string()}}).is_null());
  EXPECT_FALSE(fs::exists(p));
  EXPECT_TRUE(call("remove_file", {{"path", p.string()}}).is_null());  // already gone
  fs::create_directories(scratch() / "folder");
  // std::filesystem::remove would delete an empty folder like this one, so the command has to
  // refuse folders itself.
  EXPECT_TRUE(starts_with(failure("remove_file", {{"path", (scratch() / "folder").string()}}),
                          "Suppression du fichier impossible : "));
  EXPECT_TRUE(fs::exists(scratch() / "folder"));
}

}  // namespace
}  // namespace korindala::testing
