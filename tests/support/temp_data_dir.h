#pragma once

#include <gtest/gtest.h>

#include <filesystem>

namespace korindala::testing {

// Gives each test a fresh, empty data folder through XDG_DATA_HOME, removed afterwards.
class TempDataDir : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The folder standing for the user's data home; the application's folder lies inside it.
  const std::filesystem::path& home() const { return home_; }
  // A scratch folder beside it for files the test writes itself.
  std::filesystem::path scratch() const { return root_ / "scratch"; }

 private:
  std::filesystem::path root_;
  std::filesystem::path home_;
};

}  // namespace korindala::testing
