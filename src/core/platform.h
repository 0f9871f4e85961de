#pragma once

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

// Everything that differs between Windows and POSIX file systems lives behind these calls:
// paths are std::filesystem::path (UTF-16 on Windows), never narrow char* paths.
namespace korindala::core::platform {

// Renames `from` over `to`, replacing an existing file, and makes the rename itself durable:
// MoveFileExW(REPLACE_EXISTING | WRITE_THROUGH) on Windows, rename() then a flush of the
// folder elsewhere. Throws std::system_error.
void rename_over(const std::filesystem::path& from, const std::filesystem::path& to);

// Copies `from`'s bytes to `to`, replacing an existing file, without flushing it: CopyFileW on
// Windows, where mingw's std::filesystem::copy_file refuses to overwrite (it takes any two files
// for the same one). Throws std::system_error.
void copy_over(const std::filesystem::path& from, const std::filesystem::path& to);

// Forces a written file's content to the disk (FlushFileBuffers / fsync). Throws std::system_error.
void flush_file(const std::filesystem::path& path);

// Forces a folder's entries (a rename, a new file) to the disk. Windows cannot flush a folder:
// there MOVEFILE_WRITE_THROUGH already waits for the rename, and this does nothing.
void flush_folder(const std::filesystem::path& folder);

// True when this build can flush a folder (false on Windows).
bool folder_flush_supported();

// Opens a file with a C mode string ("rb", "wb", "r+b"); nullptr and errno on failure.
std::FILE* open_file(const std::filesystem::path& path, const char* mode);
// Flushes an open stream's data to the disk; 0 on success, else errno is set.
int sync_stream(std::FILE* file);

// The per-user folder under which the application keeps its data: the roaming AppData
// known folder on Windows, $XDG_DATA_HOME (else ~/.local/share) elsewhere. Throws CoreFailure
// with "Dossier de données inaccessible : …".
std::filesystem::path user_data_root();

// False when the current user may not write into `path` (a read-only file, or a folder where
// files cannot be created). Used to explain a failure, never to decide before trying.
bool looks_read_only(const std::filesystem::path& path);

// The local calendar time of `t`, and the UTC one.
std::tm local_time(std::time_t t);
std::tm utc_time(std::time_t t);

// UTF-8 text of a path, and the path of a UTF-8 text, on both systems.
std::string to_utf8(const std::filesystem::path& path);
std::filesystem::path from_utf8(std::string_view text);

}  // namespace korindala::core::platform
