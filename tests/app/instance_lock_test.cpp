#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>

#include "core/data_dir.h"
#include "app/instance_lock.h"
#include "support/child_process.h"
#include "support/temp_data_dir.h"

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

// Another instance holds the lock, then dies without letting it go.
const ChildRole hold_instance_lock("hold-instance-lock", [](const std::vector<std::string>&) -> int {
  const app::InstanceLock lock(core::resolve_data_dir());
  tell_parent(lock.acquired() ? "held" : "refused");
  wait_to_be_killed();
});

// A killed instance leaves its lock file behind; the next start sees that no living process
// holds it.
TEST_F(InstanceLockTest, AKilledInstanceDoesNotBlockTheNextStart) {
  const fs::path folder = core::resolve_data_dir();
  ChildProcess other(hold_instance_lock);
  ASSERT_TRUE(other.wait_for("held"));
  EXPECT_FALSE(app::InstanceLock(folder).acquired());
  other.kill();
  EXPECT_TRUE(fs::exists(app::InstanceLock::lock_path(folder)));  // left behind by the crash
  EXPECT_TRUE(app::InstanceLock(folder).acquired());
}

// The real program, started while the lock is held, says so and never opens the database.
TEST_F(InstanceLockTest, SecondStartOfTheProgramSaysItIsOpenAndOpensNothing) {
#ifdef _WIN32
  GTEST_SKIP() << "on Windows the program keeps its data in the AppData known folder, which a test "
                  "cannot point at a folder of its own (try-windows starts the program twice instead)";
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
