#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "core/commands.h"

namespace korindala::testing {

using nlohmann::json;

// Runs a command through the channel and returns its value; the test fails on a failure text.
inline json call(std::string_view command, const json& args = json::object()) {
  core::CommandResult r = core::invoke(command, args);
  EXPECT_TRUE(r.ok) << command << " failed: " << r.error;
  return r.value;
}

// Runs a command that must fail and returns its failure text.
inline std::string failure(std::string_view command, const json& args = json::object()) {
  core::CommandResult r = core::invoke(command, args);
  EXPECT_FALSE(r.ok) << command << " unexpectedly answered " << r.value.dump();
  return r.error;
}

inline json query(const std::string& sql, const json& params = json::array()) {
  return call("db_query", {{"sql", sql}, {"params", params}});
}

inline json execute(const std::string& sql, const json& params = json::array()) {
  return call("db_execute", {{"sql", sql}, {"params", params}});
}

inline std::string read_all(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline bool starts_with(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

}  // namespace korindala::testing
