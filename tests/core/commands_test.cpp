/*
 * Sends malformed requests through the command channel and checks that the failure text names both
 * the command and the argument key at fault. One table drives the argument checks: failure() runs
 * a row and hands back its text, and the loop looks for the two names in it. The register is
 * initialised first, so a refusal there is about the arguments.
 */
#include <filesystem>

#include "core_test_util.h"
#include "support/temp_data_dir.h"

namespace korindala::testing {
namespace {
namespace fs = std::filesystem;

class CommandsTest : public TempDataDir {};

TEST_F(CommandsTest, BadArgumentsNameTheCommandAndTheKeyAndRunNothing) {
  call("init_database");
  const fs::path target = scratch() / "x.bin";
  struct Case {
    const char* command;
    json args;
    const char* key;
  };
  // Byte values must be whole numbers from 0 to 255, so 256, -1, 1.5 and "a" are each refused
  // under data. A fault inside a batch is reported under statements, not under the inner key.
  const std::vector<Case> cases = {
      {"db_query", {{"params", json::array()}}, "sql"},
      {"db_query", {{"sql", "SELECT 1"}}, "params"},
      {"db_query", {{"sql", 5}, {"params", json::array()}}, "sql"},
      {"db_execute", {{"sql", "DELETE FROM settings"}, {"params", "x"}}, "params"},
      {"db_batch", json::object(), "statements"},
      {"db_batch", {{"statements", {{{"sql", "DELETE FROM settings"}}}}}, "statements"},
      {"db_batch", {{"statements", {42}}}, "statements"},
      {"backup_database", json::object(), "destination"},
      {"restore_database", {{"source", nullptr}}, "source"},
      {"write_binary_file", {{"path", utf8(target)}, {"data", {1, 256}}}, "data"},
      {"write_binary_file", {{"path", utf8(target)}, {"data", {-1}}}, "data"},
      {"write_binary_file", {{"path", utf8(target)}, {"data", {1.5}}}, "data"},
      {"write_binary_file", {{"path", utf8(target)}, {"data", {"a"}}}, "data"},
      {"write_binary_file", {{"data", {1}}}, "path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.args.dump());
    const std::string e = failure(c.command, c.args);
    EXPECT_NE(e.find(c.command), std::string::npos) << e;
    EXPECT_NE(e.find(std::string("« ") + c.key + " »"), std::string::npos) << e;
  }
  // The write cases that carry a path share this target, so one check after the loop covers them.
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(CommandsTest, UnknownCommandIsNamed) {
  EXPECT_EQ(failure("drop_everything"), "Commande inconnue : drop_everything");
}

}  // namespace
}  // namespace korindala::testing
