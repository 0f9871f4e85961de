/*
 * Starts the running test program again as a second process that plays a named role, and lets the
 * test follow, kill or await it. Role objects register their body by name; the ChildProcess
 * constructor passes that name and the data root on the command line, and run_child_role() in the
 * copy looks the body up and runs it. The copy reports through its standard output, a pipe that
 * wait_for() gathers into output_. ended_ records that no process is left to kill, and the
 * destructor relies on it.
 */
#include "support/child_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <thread>

#include "core/data_dir.h"
#include "core/platform.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>
#else
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace korindala::testing {
namespace {

// The copy is started as: program --korindala-child-role NAME DATA_ROOT ARGUMENTS...
constexpr std::string_view kRoleOption = "--korindala-child-role";

// Role objects at namespace scope are built before main, in no fixed order between source files. A
// static local map is created at the first call, so it exists whichever role registers first.
std::map<std::string, ChildRole::Body>& roles() {
  static std::map<std::string, ChildRole::Body> all;
  return all;
}

using Clock = std::chrono::steady_clock;

}  // namespace

ChildRole::ChildRole(const char* name, Body body) : name_(name) { roles()[name] = body; }

void tell_parent(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  // Output to a pipe is buffered in blocks: without the flush the line could stay in the copy, and
  // be lost when the test kills it.
  std::fflush(stdout);
}

void wait_to_be_killed() {
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

#ifdef _WIN32

namespace {

std::wstring wide(const std::string& utf8) {
  // The first call only measures. The length is passed explicitly, so no terminator is counted,
  // and empty text gives 0 and an empty result.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string utf8(const wchar_t* text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // With length -1 the count includes the terminator: "abc" gives 4, and the string is made 3
  // long.
  std::string out(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  return out;
}

// One argument as CommandLineToArgvW reads it back, spaces, quotes and backslashes included.
std::wstring quoted(const std::wstring& argument) {
  std::wstring out = L"\"";
  for (std::size_t i = 0;; ++i) {
    std::size_t backslashes = 0;
    while (i < argument.size() && argument[i] == L'\\') ++i, ++backslashes;
    if (i == argument.size()) {
      // The closing quote comes next, so trailing backslashes are doubled; otherwise the last one
      // would escape it.
      out.append(backslashes * 2, L'\\');
      break;
    }
    // Backslashes are special only before a quote: one backslash and a quote become three
    // backslashes and a quote, while the one in a\b stays single.
    out.append(argument[i] == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    out.push_back(argument[i]);
  }
  return out + L"\"";
}

// Windows hands main() its arguments in the ANSI code page: a role's come from the UTF-16
// command line instead.
std::vector<std::string> program_arguments(int, char**) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(utf8(arguments[i]));
  LocalFree(arguments);
  return out;
}

}  // namespace

#else

namespace {
std::vector<std::string> program_arguments(int argc, char** argv) { return {argv, argv + argc}; }
}  // namespace

#endif

bool run_child_role(int argc, char** argv, int& exit_code) {
  const std::vector<std::string> arguments = program_arguments(argc, argv);
  if (arguments.size() < 4 || arguments[1] != kRoleOption) return false;
  const auto role = roles().find(arguments[2]);
  if (role == roles().end()) {
    std::fprintf(stderr, "no child role %s\n", arguments[2].c_str());
    exit_code = 2;
    // True although nothing ran: the copy must exit with code 2 and not go on to run the tests.
    return true;
  }
  // Set before the body runs, so that the role resolves the same data folder as the test that
  // started it.
  core::test_hooks::data_root_override = core::platform::from_utf8(arguments[3]);
  exit_code = role->second(std::vector<std::string>(arguments.begin() + 4, arguments.end()));
  return true;
}

#ifdef _WIN32

ChildProcess::ChildProcess(const ChildRole& role, const std::vector<std::string>& arguments) {
  wchar_t program[MAX_PATH];
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  const std::string root = core::platform::to_utf8(core::resolve_data_dir().parent_path());
  std::wstring command = quoted(program) + L" " + wide(std::string(kRoleOption)) + L" " + quoted(wide(role.name())) +
                         L" " + quoted(wide(root));
  for (const std::string& a : arguments) command += L" " + quoted(wide(a));

  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE read_end = nullptr, write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherited, 0)) {
    ADD_FAILURE() << "CreatePipe failed: " << GetLastError();
    ended_ = true;
    return;
  }
  // Both ends were created inheritable; the copy needs only the write end.
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = write_end;
  startup.hStdError = write_end;
  PROCESS_INFORMATION started{};
  const BOOL ok =
      CreateProcessW(program, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started);
  // The copy has its own handle by now. If this one stayed open, the pipe would never break and
  // wait_for() could not notice that the copy ended.
  CloseHandle(write_end);
  output_pipe_ = read_end;
  if (!ok) {
    ADD_FAILURE() << "CreateProcessW failed: " << GetLastError();
    ended_ = true;
    return;
  }
  CloseHandle(started.hThread);
  process_ = started.hProcess;
}

ChildProcess::~ChildProcess() {
  if (!ended_) kill();
  if (process_) CloseHandle(process_);
  if (output_pipe_) CloseHandle(output_pipe_);
}

// The search covers all output so far and consumes nothing: a line that came earlier is found at
// once, and "ready" also matches inside "ready 2".
bool ChildProcess::wait_for(std::string_view line, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (output_.find(line) == std::string::npos) {
    DWORD available = 0;
    // Peeking does not block, whereas ReadFile on an empty pipe would wait past the deadline.
    if (!PeekNamedPipe(output_pipe_, nullptr, 0, nullptr, &available, nullptr)) return false;  // ended
    if (available > 0) {
      char buffer[4096];
      DWORD got = 0;
      if (!ReadFile(output_pipe_, buffer, std::min<DWORD>(available, sizeof buffer), &got, nullptr)) return false;
      output_.append(buffer, got);
    } else if (Clock::now() > deadline) {
      return false;
    } else {
      Sleep(10);
    }
  }
  return true;
}

void ChildProcess::kill() {
  if (ended_ || !process_) return;
  TerminateProcess(process_, 1);
  // TerminateProcess returns before the process is gone; the wait ensures it has ended before the
  // test goes on.
  WaitForSingleObject(process_, INFINITE);
  ended_ = true;
}

int ChildProcess::wait_for_exit(std::chrono::milliseconds timeout) {
  if (!process_) return -1;
  if (WaitForSingleObject(process_, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) return -1;
  ended_ = true;
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  return static_cast<int>(code);
}

#else

ChildProcess::ChildProcess(const ChildRole& role, const std::vector<std::string>& arguments) {
  std::vector<std::string> all{"/proc/self/exe", std::string(kRoleOption), role.name(),
                               core::platform::to_utf8(core::resolve_data_dir().parent_path())};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of `all`, so it must be complete first: a later insertion
  // could move them.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe failed";
    ended_ = true;
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  const int rc = posix_spawn(&pid_, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  output_fd_ = fds[0];
  if (rc != 0) {
    ADD_FAILURE() << "posix_spawn failed: " << rc;
    // Also keeps kill() from using a pid_ of -1, which the system call takes as every process it
    // may signal.
    ended_ = true;
  }
}

ChildProcess::~ChildProcess() {
  if (!ended_) kill();
  if (output_fd_ >= 0) close(output_fd_);
}

bool ChildProcess::wait_for(std::string_view line, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (output_.find(line) == std::string::npos) {
    if (Clock::now() > deadline) return false;
    pollfd ready{output_fd_, POLLIN, 0};
    // Waits in slices of 10 ms so that the deadline is checked even when the copy is silent.
    if (poll(&ready, 1, 10) <= 0) continue;
    char buffer[4096];
    const ssize_t got = read(output_fd_, buffer, sizeof buffer);
    if (got <= 0) return false;  // ended
    output_.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

void ChildProcess::kill() {
  if (ended_) return;
  ::kill(pid_, SIGKILL);
  // Reaps the copy, which would otherwise remain as a zombie.
  waitpid(pid_, nullptr, 0);
  ended_ = true;
}

int ChildProcess::wait_for_exit(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) return -1;
    std::this_thread::sleep_for(10ms);
  }
  ended_ = true;
  // A copy ended by a signal has no exit code and gives -1, as a timeout does.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif

}  // namespace korindala::testing
