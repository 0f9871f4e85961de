#include <gtest/gtest.h>

#include "support/child_process.h"

// GoogleTest's main, unless this copy of the suite was started in a role of its own.
int main(int argc, char** argv) {
  int exit_code = 0;
  if (korindala::testing::run_child_role(argc, argv, exit_code)) return exit_code;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
