#include "app/instance_lock.h"

#include <QLockFile>

#include "core/platform.h"

namespace korindala::app {

std::filesystem::path InstanceLock::lock_path(const std::filesystem::path& data_folder) {
  return data_folder / "korindala.lock";
}

InstanceLock::InstanceLock(const std::filesystem::path& data_folder) {
  const std::string path = core::platform::to_utf8(lock_path(data_folder));
  lock_ = std::make_unique<QLockFile>(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
  // A running instance keeps its lock however long it runs; only a dead one's lock is stale.
  lock_->setStaleLockTime(0);
  acquired_ = lock_->tryLock(0);
}

InstanceLock::~InstanceLock() {
  if (acquired_) lock_->unlock();
}

}  // namespace korindala::app
