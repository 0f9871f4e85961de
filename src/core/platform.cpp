/*
 * Wraps file renames, copies, flushes, path text conversion, calendar time and the per-user data
 * folder behind one set of functions with a Windows body and a POSIX body. A durable replacement
 * takes two calls in order: flush_file forces the new content to disk, then rename_over gives it
 * its final name; the reverse order could leave the final name on content that a power cut loses.
 * Failed renames, copies and flushes throw std::system_error, while the stream calls report
 * through errno and user_data_root uses fail. The functions share no state of their own.
 */
#include "core/platform.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "core/error.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <io.h>
#include <shlobj.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace korindala::core::platform {
namespace fs = std::filesystem;

// u8string() yields UTF-8 whatever the path's native encoding; its char8_t units are then copied
// one by one into a plain string, with no locale involved.
std::string to_utf8(const fs::path& path) {
  const std::u8string s = path.u8string();
  return std::string(s.begin(), s.end());
}

// The char8_t string is what marks the bytes as UTF-8: a path built from plain char text on
// Windows would be decoded with the system's code page and garble accented names.
fs::path from_utf8(std::string_view text) { return fs::path(std::u8string(text.begin(), text.end())); }

std::tm local_time(std::time_t t) {
  std::tm tm{};
#ifdef _WIN32
  // Windows takes the result first and the time second, the reverse of localtime_r. Both forms
  // fill the caller's struct instead of the static buffer that std::localtime shares.
  localtime_s(&tm, &t);
#else
  localtime_r(&t, &tm);
#endif
  return tm;
}

std::tm utc_time(std::time_t t) {
  std::tm tm{};
#ifdef _WIN32
  gmtime_s(&tm, &t);
#else
  gmtime_r(&t, &tm);
#endif
  return tm;
}

#ifdef _WIN32

namespace {
// Call it straight after the failed Windows call, since another system call may overwrite
// GetLastError. The system category lets the code give Windows' own message text.
[[noreturn]] void throw_last_error(const char* what) {
  throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}
}  // namespace

// Without MOVEFILE_COPY_ALLOWED, a move to another volume fails instead of becoming a copy, so the
// temporary file has to be on the same volume as its target.
void rename_over(const fs::path& from, const fs::path& to) {
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    throw_last_error("MoveFileExW");
}

void copy_over(const fs::path& from, const fs::path& to) {
  // The FALSE argument is "fail if exists", so an existing target is overwritten.
  if (!CopyFileW(from.c_str(), to.c_str(), FALSE)) throw_last_error("CopyFileW");
}

void flush_file(const fs::path& path) {
  // FlushFileBuffers needs a handle with write access, so a read-only file throws here. The share
  // flags let the open succeed while other handles are reading, writing or renaming the file,
  // provided those handles share access too.
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw_last_error("CreateFileW");
  const BOOL ok = FlushFileBuffers(h);
  // Read before CloseHandle, which may replace the error of the flush.
  const DWORD err = GetLastError();
  CloseHandle(h);
  if (!ok) throw std::system_error(static_cast<int>(err), std::system_category(), "FlushFileBuffers");
}

void flush_folder(const fs::path&) {}

bool folder_flush_supported() { return false; }

std::FILE* open_file(const fs::path& path, const char* mode) {
  // Each char is widened on its own, which is right for ASCII mode strings such as "r+b".
  std::wstring wmode(mode, mode + std::char_traits<char>::length(mode));
  return _wfopen(path.c_str(), wmode.c_str());
}

int sync_stream(std::FILE* file) {
  // The C library's buffer must reach the system first; otherwise the flush below would miss the
  // bytes still held in the stream.
  if (std::fflush(file) != 0) return -1;
  HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  if (h == INVALID_HANDLE_VALUE || !FlushFileBuffers(h)) {
    // The Windows flush reports through GetLastError and leaves errno alone, so errno is set here
    // for callers that read it.
    errno = EIO;
    return -1;
  }
  return 0;
}

fs::path user_data_root() {
  PWSTR raw = nullptr;
  // KF_FLAG_CREATE creates the folder when it is missing. The returned string belongs to the
  // caller and is released with CoTaskMemFree on both the failure and the success path, after
  // `root` has copied it.
  const HRESULT hr = SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &raw);
  if (FAILED(hr) || raw == nullptr) {
    if (raw) CoTaskMemFree(raw);
    fail("Dossier de données inaccessible : " + std::system_category().message(static_cast<int>(hr)));
  }
  fs::path root(raw);
  CoTaskMemFree(raw);
  return root;
}

bool looks_read_only(const fs::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // A path that is missing or cannot be queried is not reported as read-only.
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    // A folder's read-only flag means nothing on Windows; try to create a file in it.
    const fs::path probe = path / L".korindala-write-test";
    // CREATE_NEW never opens a file that already exists, and DELETE_ON_CLOSE removes the probe
    // when its handle closes. Only an access or write-protection error counts as read-only; a full
    // disk or a probe name already in use gives false.
    HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_ACCESS_DENIED ||
                                          GetLastError() == ERROR_WRITE_PROTECT;
    CloseHandle(h);
    return false;
  }
  return (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

#else

namespace {
// The error number is a parameter so that callers can save errno before a cleanup call such as
// close() changes it.
[[noreturn]] void throw_errno(int err, const char* what) {
  throw std::system_error(err, std::generic_category(), what);
}
}  // namespace

void rename_over(const fs::path& from, const fs::path& to) {
  // rename() replaces the target in one step but cannot cross file systems, so the source must be
  // on the target's file system.
  if (::rename(from.c_str(), to.c_str()) != 0) throw_errno(errno, "rename");
  fs::path folder = to.parent_path();
  // A bare name such as "a.sqlite" has an empty parent path, which open() would reject; "." names
  // the current folder. If the flush then throws, the rename has already taken place.
  if (folder.empty()) folder = ".";
  flush_folder(folder);
}

void copy_over(const fs::path& from, const fs::path& to) {
  // A failure throws std::filesystem::filesystem_error, which derives from std::system_error, so
  // callers catch it as they do the Windows error.
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

void flush_file(const fs::path& path) {
  // O_RDWR means the file must be writable as well as readable. O_CLOEXEC keeps the descriptor out
  // of programs this process may start.
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) throw_errno(errno, "open");
  const int rc = ::fsync(fd);
  // Saved because close() may change errno; the value is used only when fsync failed.
  const int err = errno;
  ::close(fd);
  if (rc != 0) throw_errno(err, "fsync");
}

void flush_folder(const fs::path& folder) {
  // O_DIRECTORY makes the open fail on anything but a folder. A folder that cannot be opened
  // throws, unlike the tolerated fsync errors below.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw_errno(errno, "open");
  const int rc = ::fsync(fd);
  const int err = errno;
  ::close(fd);
  // Some file systems refuse to flush a folder; the rename stands all the same.
  if (rc != 0 && err != EINVAL && err != EROFS) throw_errno(err, "fsync");
}

bool folder_flush_supported() { return true; }

std::FILE* open_file(const fs::path& path, const char* mode) { return std::fopen(path.c_str(), mode); }

int sync_stream(std::FILE* file) {
  // Empties the stream's buffer into the descriptor before fsync, which knows nothing of buffered
  // bytes. Both calls set errno when they fail.
  if (std::fflush(file) != 0) return -1;
  return ::fsync(fileno(file));
}

fs::path user_data_root() {
  // An unset, empty or relative value is passed over: with XDG_DATA_HOME="data" and
  // HOME="/home/u", the result is "/home/u/.local/share". The folder is only named here, not
  // created.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg);
  const char* home = std::getenv("HOME");
  if (!home || !*home) fail("Dossier de données inaccessible : la variable HOME n’est pas définie");
  return fs::path(home) / ".local" / "share";
}

bool looks_read_only(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return false;
  // errno is examined only after access() has failed, so a stale value cannot count. Permission
  // and read-only file system errors give true; other failures give false, as a missing path does
  // above.
  return ::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
}

#endif

}  // namespace korindala::core::platform
