#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace korindala::core {

// Writes `path` as a whole: a temporary file beside it, flushed to disk, then renamed over it
// (the folder flushed too). Throws std::system_error; a failure leaves whatever stood at
// `path` as it was.
void write_file_atomically(const std::filesystem::path& path, std::span<const std::uint8_t> data);

// Forces a written file's content to the disk.
void flush_file_to_disk(const std::filesystem::path& path);

// A temporary name beside `target`, in the same folder so that the final rename stays atomic.
std::filesystem::path temporary_beside(const std::filesystem::path& target);

// Creates the parent folder of `path` when it has one; failure text "Création du dossier impossible".
void create_parent_folder(const std::filesystem::path& path);

// True for a path inside the data folder, whatever its spelling: the live file, its companions,
// the lock, the kept and automatic copies live there, and only this program writes there.
bool is_inside_data_folder(const std::filesystem::path& path);

// Command: writes the bytes to `path`; refused inside the data folder.
void write_binary_file(const std::filesystem::path& path, std::span<const std::uint8_t> data);

// A file that must not outlive a crash before it is complete in every sense (a paper whose
// register row is not written yet): its bytes go to a temporary name beside `path`, flushed
// and listed so that the next start removes it (remove_leftover_temporaries). Then
// finish_pending_file gives it its name, or discard_pending_file removes it. Failure texts
// "Enregistrement du fichier impossible" and "Finalisation du fichier impossible" (the
// temporary is then removed).
void write_pending_file(const std::filesystem::path& path, std::span<const std::uint8_t> data);
void finish_pending_file(const std::filesystem::path& path);
void discard_pending_file(const std::filesystem::path& path) noexcept;

// Command: removes the file at `path` (a file this program has just written and must take back);
// a missing file is not an error; refused inside the data folder. Failure text "Suppression du
// fichier impossible".
void remove_file(const std::filesystem::path& path);

// A temporary file that a killed process would leave behind: while this object lives its path
// is listed in the data folder, so that the next start removes it (remove_leftover_temporaries).
// The destructor removes the file when it still exists, and the listing.
class PendingTemporary {
 public:
  explicit PendingTemporary(std::filesystem::path path);
  ~PendingTemporary();
  PendingTemporary(const PendingTemporary&) = delete;
  PendingTemporary& operator=(const PendingTemporary&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Removes the temporary files listed by processes that died before removing them, and the
// restore's and kept copies' temporaries in the data folder. Returns what it removed.
std::vector<std::filesystem::path> remove_leftover_temporaries();

// Lets tests make a file step fail: called with the step's name before it runs.
namespace test_hooks {
extern std::function<void(std::string_view step)> before_file_step;
void run(std::string_view step);
}  // namespace test_hooks

}  // namespace korindala::core
