#include "core/files.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "core/error.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace korindala::core {
namespace fs = std::filesystem;

namespace test_hooks {
std::function<void(std::string_view)> before_file_step;
void run(std::string_view step) {
  if (before_file_step) before_file_step(step);
}
}  // namespace test_hooks

namespace {

[[noreturn]] void throw_errno(int err, const char* what) {
  throw std::system_error(err, std::generic_category(), what);
}

std::FILE* open_file(const fs::path& path, const char* mode) {
#ifdef _WIN32
  std::wstring wmode(mode, mode + std::char_traits<char>::length(mode));
  return _wfopen(path.c_str(), wmode.c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

int sync_descriptor(std::FILE* f) {
#ifdef _WIN32
  return _commit(_fileno(f));
#else
  return ::fsync(fileno(f));
#endif
}

}  // namespace

fs::path temporary_beside(const fs::path& target) {
  fs::path tmp = target;
  tmp += ".korindala-tmp";
  return tmp;
}

void flush_file_to_disk(const fs::path& path) {
  std::FILE* f = open_file(path, "r+b");
  if (!f) throw_errno(errno, "open");
  const int rc = sync_descriptor(f);
  const int err = errno;
  std::fclose(f);
  if (rc != 0) throw_errno(err, "fsync");
}

void write_file_atomically(const fs::path& path, std::span<const std::uint8_t> data) {
  const fs::path tmp = temporary_beside(path);
  std::error_code ignored;
  try {
    test_hooks::run("write");
    std::FILE* f = open_file(tmp, "wb");
    if (!f) throw_errno(errno, "open");
    const bool written = data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size();
    int err = errno;
    bool ok = written && std::fflush(f) == 0;
    if (written && !ok) err = errno;
    if (ok && sync_descriptor(f) != 0) {
      ok = false;
      err = errno;
    }
    if (std::fclose(f) != 0 && ok) {
      ok = false;
      err = errno;
    }
    if (!ok) throw_errno(err ? err : EIO, "write");
    test_hooks::run("rename");
    fs::rename(tmp, path);
  } catch (...) {
    fs::remove(tmp, ignored);
    throw;
  }
}

void create_parent_folder(const fs::path& path) {
  const fs::path parent = path.parent_path();
  if (parent.empty()) return;
  std::error_code ec;
  fs::create_directories(parent, ec);
  if (ec) fail("Création du dossier impossible : " + os_error_text(ec));
}

void write_binary_file(const fs::path& path, std::span<const std::uint8_t> data) {
  create_parent_folder(path);
  try {
    write_file_atomically(path, data);
  } catch (const std::system_error& e) {
    fail("Enregistrement du fichier impossible : " + os_error_text(e.code()));
  }
}

void remove_file(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (ec && status.type() == fs::file_type::not_found) return;
  if (!ec && status.type() == fs::file_type::directory) ec = std::make_error_code(std::errc::is_a_directory);
  if (!ec) fs::remove(path, ec);
  if (ec) fail("Suppression du fichier impossible : " + os_error_text(ec));
}

}  // namespace korindala::core
