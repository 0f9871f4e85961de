/*
 * Replaces files without showing a half-written one under its final name: the bytes go to a
 * temporary beside the target, are flushed, then a rename puts them in place. A temporary is
 * listed in the data folder before it is created and unlisted once renamed or removed, so one left
 * by a killed process can be found again. write_file_atomically does all this in one call, guarded
 * by PendingTemporary. write_pending_file stops before the rename, and its caller must then pass
 * the same path to finish_pending_file or discard_pending_file.
 */
#include "core/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>

#include "core/data_dir.h"
#include "core/error.h"
#include "core/platform.h"

namespace korindala::core {
namespace fs = std::filesystem;

namespace test_hooks {
std::function<void(std::string_view)> before_file_step;
void run(std::string_view step) {
  if (before_file_step) before_file_step(step);
}
}  // namespace test_hooks

namespace {

constexpr const char* kTemporarySuffix = ".korindala-tmp";
// One path per line (UTF-8) of the temporaries in use, in the data folder.
constexpr const char* kPendingList = "temporaires-en-cours.txt";

[[noreturn]] void throw_errno(int err, const char* what) {
  throw std::system_error(err, std::generic_category(), what);
}

// An update reads the whole list and writes it back, so two threads doing this at once could lose
// an entry. The mutex is not recursive: code holding it must not call list_pending or
// unlist_pending.
std::mutex& pending_mutex() {
  static std::mutex m;
  return m;
}

fs::path pending_list_path() { return resolve_data_dir() / kPendingList; }

std::vector<std::string> read_lines(const fs::path& p) {
  std::vector<std::string> lines;
  std::ifstream in(p, std::ios::binary);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

void write_lines(const fs::path& p, const std::vector<std::string>& lines) {
  std::error_code ignored;
  if (lines.empty()) {
    fs::remove(p, ignored);
    return;
  }
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  for (const auto& l : lines) out << l << '\n';
}

// Only names this program gives its temporaries may be removed on the word of the list.
bool is_our_temporary(const fs::path& p) {
  const std::string name = platform::to_utf8(p.filename());
  auto ends_with = [&name](std::string_view s) {
    return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
  };
  return ends_with(kTemporarySuffix) || ends_with(".restore.tmp");
}

// A temporary may itself be an SQLite database, so its journal, log and shared-memory files go
// with it. Missing files and failed removals are passed over and not reported in `removed`.
void remove_with_companions(const fs::path& p, std::vector<fs::path>& removed) {
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    fs::path f = p;
    f += suffix;
    std::error_code ec;
    if (fs::is_regular_file(f, ec) && fs::remove(f, ec)) removed.push_back(f);
  }
}

void list_pending(const fs::path& path) {
  try {
    std::lock_guard lock(pending_mutex());
    const fs::path list = pending_list_path();
    std::vector<std::string> lines = read_lines(list);
    // Stored as an absolute path, so the entry still leads to the file when the next process
    // starts in another folder.
    lines.push_back(platform::to_utf8(fs::absolute(path)));
    write_lines(list, lines);
  } catch (...) {
    // No data folder: the temporary is still removed by its owner, only not after a crash.
  }
}

void unlist_pending(const fs::path& path) {
  try {
    std::lock_guard lock(pending_mutex());
    const fs::path list = pending_list_path();
    std::vector<std::string> lines = read_lines(list);
    const std::string mine = platform::to_utf8(fs::absolute(path));
    // One matching line goes per call: a path listed twice needs two unlistings.
    auto it = std::find(lines.begin(), lines.end(), mine);
    if (it != lines.end()) lines.erase(it);
    write_lines(list, lines);
  } catch (...) {
  }
}

// The bytes at `path`, flushed to the disk. Throws std::system_error.
void write_flushed(const fs::path& path, std::span<const std::uint8_t> data) {
  std::FILE* f = platform::open_file(path, "wb");
  if (!f) throw_errno(errno, "open");
  // An empty span may hold a null pointer, so fwrite is skipped for it and the result is a file of
  // zero bytes.
  const bool written = data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size();
  // Saved at once because later calls may overwrite errno. The first failure is the one reported.
  int err = errno;
  bool ok = written;
  if (ok && platform::sync_stream(f) != 0) {
    ok = false;
    err = errno;
  }
  // The stream is closed after a failed write too. A failing close counts as a failed write, but
  // does not replace an earlier error.
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) throw_errno(err ? err : EIO, "write");
}

const char* const kDataFolderRefusal =
    "le dossier de données de Korindala est réservé à la base et à ses copies. Choisissez un autre dossier.";

}  // namespace

PendingTemporary::PendingTemporary(fs::path path) : path_(std::move(path)) { list_pending(path_); }

// The file goes before its listing: a crash between the two leaves an entry for a missing file,
// which the next cleanup passes over, instead of a file that nothing lists.
PendingTemporary::~PendingTemporary() {
  std::vector<fs::path> ignored;
  remove_with_companions(path_, ignored);
  unlist_pending(path_);
}

// Listed files are removed whether or not they are in use, so this must run before the process
// starts temporaries of its own.
std::vector<fs::path> remove_leftover_temporaries() {
  std::vector<fs::path> removed;
  std::lock_guard lock(pending_mutex());
  const fs::path dir = resolve_data_dir();
  const fs::path list = dir / kPendingList;
  for (const std::string& line : read_lines(list)) {
    const fs::path p = platform::from_utf8(line);
    if (is_our_temporary(p)) remove_with_companions(p, removed);
  }
  std::error_code ec;
  fs::remove(list, ec);
  // Catches temporaries in the data folder that the list does not name. Those in other folders can
  // be found through the list alone.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.is_regular_file(ec) && is_our_temporary(entry.path())) remove_with_companions(entry.path(), removed);
  }
  return removed;
}

fs::path temporary_beside(const fs::path& target) {
  fs::path tmp = target;
  tmp += kTemporarySuffix;
  return tmp;
}

void flush_file_to_disk(const fs::path& path) { platform::flush_file(path); }

void write_file_atomically(const fs::path& path, std::span<const std::uint8_t> data) {
  const fs::path tmp = temporary_beside(path);
  // Declared before the write so that leaving by an exception also removes the temporary. After a
  // successful rename that name no longer exists, and just the listing is left to remove.
  PendingTemporary pending(tmp);
  test_hooks::run("write");
  write_flushed(tmp, data);
  test_hooks::run("rename");
  platform::rename_over(tmp, path);
}

void create_parent_folder(const fs::path& path) {
  const fs::path parent = path.parent_path();
  if (parent.empty()) return;
  std::error_code ec;
  fs::create_directories(parent, ec);
  if (ec) fail("Création du dossier impossible : " + os_error_text(ec));
}

bool is_inside_data_folder(const fs::path& path) {
  std::error_code ec;
  const fs::path dir = resolve_data_dir();
  // Resolves links and dots in the part of the path that exists, so a file not created yet can be
  // tested too.
  const fs::path target = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) return false;
  // Climbs from the parent, comparing folders by identity and not by spelling. The data folder
  // itself therefore does not count as inside.
  for (fs::path p = target.parent_path(); !p.empty(); p = p.parent_path()) {
    std::error_code e2;
    if (fs::exists(p, e2) && fs::equivalent(p, dir, e2)) return true;
    // A root is its own parent, so without this test the climb would never end.
    if (p == p.parent_path()) break;
  }
  return false;
}

void write_binary_file(const fs::path& path, std::span<const std::uint8_t> data) {
  if (is_inside_data_folder(path)) fail(std::string("Enregistrement du fichier impossible : ") + kDataFolderRefusal);
  create_parent_folder(path);
  try {
    write_file_atomically(path, data);
  } catch (const std::system_error& e) {
    fail("Enregistrement du fichier impossible : " + os_error_text(e.code()));
  }
}

void write_pending_file(const fs::path& path, std::span<const std::uint8_t> data) {
  if (is_inside_data_folder(path)) fail(std::string("Enregistrement du fichier impossible : ") + kDataFolderRefusal);
  create_parent_folder(path);
  const fs::path tmp = temporary_beside(path);
  // Listed before the first byte is written, so a crash during the write leaves no unknown file.
  list_pending(tmp);
  try {
    test_hooks::run("write");
    write_flushed(tmp, data);
  } catch (const std::system_error& e) {
    discard_pending_file(path);
    fail("Enregistrement du fichier impossible : " + os_error_text(e.code()));
  }
}

void finish_pending_file(const fs::path& path) {
  const fs::path tmp = temporary_beside(path);
  try {
    test_hooks::run("rename");
    platform::rename_over(tmp, path);
  } catch (const std::system_error& e) {
    discard_pending_file(path);
    fail("Finalisation du fichier impossible : " + os_error_text(e.code()));
  }
  // Reached after the rename, when the entry names a file that no longer exists. On failure,
  // discard_pending_file has already unlisted it.
  unlist_pending(tmp);
}

void discard_pending_file(const fs::path& path) noexcept {
  const fs::path tmp = temporary_beside(path);
  std::error_code ignored;
  fs::remove(tmp, ignored);
  unlist_pending(tmp);
}

void remove_file(const fs::path& path) {
  if (is_inside_data_folder(path))
    fail("Suppression du fichier impossible : le dossier de données de Korindala est réservé à la base et à ses "
         "copies.");
  std::error_code ec;
  // Looks at a link itself, not at its target, because the link is what would be removed.
  const fs::file_status status = fs::symlink_status(path, ec);
  if (ec && status.type() == fs::file_type::not_found) return;
  // fs::remove would delete an empty folder, so a folder is turned into an error first.
  if (!ec && status.type() == fs::file_type::directory) ec = std::make_error_code(std::errc::is_a_directory);
  if (!ec) fs::remove(path, ec);
  if (ec) fail("Suppression du fichier impossible : " + os_error_text(ec));
}

}  // namespace korindala::core
