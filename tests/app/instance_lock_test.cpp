/*
 * Checks that a data folder admits one running instance at a time, with rival locks taken in the
 * same process, in a forked child and in the real program. Each test resolves its folder, builds
 * locks on it and reads acquired() to learn who won; a lock is held for as long as its object or
 * its process lives. The last two tests use POSIX calls or rely on XDG_DATA_HOME and are compiled
 * only off Windows.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>

#include "core/data_dir.h"
#include "app/instance_lock.h"
#include "support/temp_data_dir.h"

#ifndef _WIN32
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
  // The closing brace destroyed the first lock, so the folder can be taken again.
  EXPECT_TRUE(app::InstanceLock(folder).acquired());
}

#ifndef _WIN32
TEST_F(InstanceLockTest, AKilledInstanceDoesNotBlockTheNextStart) {
  const fs::path folder = core::resolve_data_dir();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    app::InstanceLock lock(folder);
    const char byte = lock.acquired() ? 1 : 0;
    // The parent blocks in read() until this byte arrives, so its own attempt cannot run before
    // the child has tried the lock.
    if (write(ready[1], &byte, 1) != 1) _exit(2);
    pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  EXPECT_FALSE(app::InstanceLock(folder).acquired());
  kill(child, SIGKILL);
  // kill() only sends the signal; waiting makes sure the child is gone before the lock is tried
  // again.
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(fs::exists(app::InstanceLock::lock_path(folder)));  // left behind by the crash
  EXPECT_TRUE(app::InstanceLock(folder).acquired());
  close(ready[0]);
  close(ready[1]);
}

// The real program, started while the lock is held, says so and never opens the database.
TEST_F(InstanceLockTest, SecondStartOfTheProgramSaysItIsOpenAndOpensNothing) {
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
  // At most 300 rounds of 100 ms, about 30 seconds; the text may arrive in pieces, so it is
  // accumulated.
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
#endif

}  // namespace
}  // namespace korindala::testing
