#pragma once

#include <QString>
#include <filesystem>
#include <memory>

class QLockFile;

namespace korindala::app {

// What a second start on the same data folder says before it quits.
inline const QString kAlreadyOpenText = QStringLiteral(
    "Korindala est déjà ouvert sur cet ordinateur. Utilisez la fenêtre déjà ouverte : deux "
    "fenêtres sur le même registre effaceraient mutuellement leurs enregistrements.");

// One running instance per data folder: a lock file in the folder, held for the life of this
// object. A process that dies leaves a stale lock that the next start takes over.
class InstanceLock {
 public:
  explicit InstanceLock(const std::filesystem::path& data_folder);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  bool acquired() const { return acquired_; }
  static std::filesystem::path lock_path(const std::filesystem::path& data_folder);

 private:
  std::unique_ptr<QLockFile> lock_;
  bool acquired_ = false;
};

}  // namespace korindala::app
