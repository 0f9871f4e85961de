#pragma once
// A second process for a test that needs one: a lock held by another program, a program killed
// in the middle of a write. The test program is started again in a role instead of the tests
// (the suites' own main sees it), with the data folder of the running test; the same on Linux
// and on Windows, which has no fork().
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korindala::testing {

using namespace std::chrono_literals;

// What a copy of the test program does instead of the tests; its arguments are UTF-8 text.
// Registered by being defined at namespace scope: `const ChildRole hold_lock("…", [](…) {…});`
class ChildRole {
 public:
  using Body = int (*)(const std::vector<std::string>& arguments);
  ChildRole(const char* name, Body body);
  const char* name() const { return name_; }

 private:
  const char* name_;
};

// Tells the test that started this copy how far it got (one line on its standard output).
void tell_parent(std::string_view line);
// Holds the copy where it is until the test kills it.
[[noreturn]] void wait_to_be_killed();

// Runs the role a copy was started for; called by the suites' main before any test.
// Returns false in the test program itself.
bool run_child_role(int argc, char** argv, int& exit_code);

class ChildProcess {
 public:
  ChildProcess(const ChildRole& role, const std::vector<std::string>& arguments = {});
  ~ChildProcess();  // a copy still running is killed
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Whether the copy wrote `line` before it ended or the time ran out.
  bool wait_for(std::string_view line, std::chrono::milliseconds timeout = 30s);
  // Ends the copy as a crash would (SIGKILL, TerminateProcess) and waits for it.
  void kill();
  // Waits for the copy to end by itself: its exit code, or -1 after the time.
  int wait_for_exit(std::chrono::milliseconds timeout = 30s);

 private:
  std::string output_;
  bool ended_ = false;
#ifdef _WIN32
  void* process_ = nullptr;
  void* output_pipe_ = nullptr;
#else
  int pid_ = -1;
  int output_fd_ = -1;
#endif
};

}  // namespace korindala::testing
