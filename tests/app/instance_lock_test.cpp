#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>

#include "core/data_dir.h"
#include "app/instance_lock.h"
#include "support/temp_data_dir.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#else
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace korindala::testing {
namespace {
namespace fs = std::filesystem;

class InstanceLockTest : public TempDataDir {};

TEST_F(InstanceLockTest, OneInstancePerDataFolder) {
  const fs::path folder = core::resolve_data_dir();
  {
    app::InstanceLock first(folder);
    ASSERT_TRUE(first.acquired());
    app::InstanceLock second(folder);
    EXPECT_FALSE(second.acquired());
    // Another data folder is another register.
    fs::create_directories(scratch() / "autre");
    EXPECT_TRUE(app::InstanceLock(scratch() / "autre").acquired());
  }
  EXPECT_TRUE(app::InstanceLock(folder).acquired());
}

#ifdef _WIN32
// Windows has no fork(): the test starts its own program again, which takes the lock in the
// folder it is given and holds it until it is killed.
constexpr char kLockHolderVariable[] = "KORINDALA_TEST_LOCK_HOLDER";

QString own_program() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return QString::fromWCharArray(path, static_cast<qsizetype>(length));
}
#endif

// A killed instance leaves its lock file behind; the next start sees that no living process
// holds it.
TEST_F(InstanceLockTest, AKilledInstanceDoesNotBlockTheNextStart) {
  const fs::path folder = core::resolve_data_dir();
#ifdef _WIN32
  if (qEnvironmentVariableIsSet(kLockHolderVariable)) {
    TearDown();  // this copy works in the folder it was given, not in its own
    app::InstanceLock lock(fs::path(qEnvironmentVariable(kLockHolderVariable).toStdWString()));
    std::printf("%s\n", lock.acquired() ? "held" : "refused");
    std::fflush(stdout);
    Sleep(INFINITE);
  }
  QProcess holder;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kLockHolderVariable), QString::fromStdWString(folder.wstring()));
  holder.setProcessEnvironment(env);
  holder.start(own_program(), {QStringLiteral("--gtest_filter=InstanceLockTest.AKilledInstanceDoesNotBlockTheNextStart")});
  ASSERT_TRUE(holder.waitForStarted(10000));
  QByteArray said;
  while (!said.contains("held") && !said.contains("refused") && holder.waitForReadyRead(30000))
    said += holder.readAllStandardOutput();
  ASSERT_TRUE(said.contains("held")) << said.toStdString();
  EXPECT_FALSE(app::InstanceLock(folder).acquired());
  holder.kill();
  holder.waitForFinished(10000);
#else
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    app::InstanceLock lock(folder);
    const char byte = lock.acquired() ? 1 : 0;
    if (write(ready[1], &byte, 1) != 1) _exit(2);
    pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  EXPECT_FALSE(app::InstanceLock(folder).acquired());
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
#endif
  EXPECT_TRUE(fs::exists(app::InstanceLock::lock_path(folder)));  // left behind by the crash
  EXPECT_TRUE(app::InstanceLock(folder).acquired());
}

// The real program, started while the lock is held, says so and never opens the database.
TEST_F(InstanceLockTest, SecondStartOfTheProgramSaysItIsOpenAndOpensNothing) {
#ifdef _WIN32
  GTEST_SKIP() << "the program's data folder on Windows is the AppData known folder, which a test "
                  "cannot move to its own folder";
#endif
  const fs::path folder = core::resolve_data_dir();
  app::InstanceLock first(folder);
  ASSERT_TRUE(first.acquired());
  QProcess second;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("XDG_DATA_HOME", QString::fromStdString(home().string()));
  env.insert("KORINDALA_INITIAL_ADMIN_PASSWORD", "secret123");
  second.setProcessEnvironment(env);
  second.start(QStringLiteral(KORINDALA_EXECUTABLE), {});
  ASSERT_TRUE(second.waitForStarted(10000));
  QByteArray said;
  for (int i = 0; i < 300 && !said.contains("déjà ouvert"); ++i) {
    second.waitForReadyRead(100);
    said += second.readAllStandardError();
  }
  EXPECT_TRUE(QString::fromUtf8(said).contains(QStringLiteral("Korindala est déjà ouvert sur cet ordinateur.")))
      << said.toStdString();
  EXPECT_FALSE(fs::exists(folder / "fokontany.sqlite"));
  second.kill();
  second.waitForFinished(5000);
}

}  // namespace
}  // namespace korindala::testing
