#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::files {

// Every name is a path relative to the per-user data directory ("variable.save",
// "replays/run1.json"). A name that could leave it (empty, "..", absolute, backslash, control
// characters) is refused with one console line.

/// True when `name` stays inside the user data directory.
bool is_safe_name(const std::string& name);
/// Full path of `name` in the user data directory; empty (and one console line) for an unsafe name.
std::string path_of(const std::string& name);

/// The whole content of a file; nullopt when it is missing, unreadable or the name is unsafe.
std::optional<std::string> read_file(const std::string& name);
/// Replaces the file whole: a temporary file beside it, flushed to disk, renamed over it; a crash
/// midway leaves the old file. False with one console line on failure.
bool write_file_atomic(const std::string& name, const std::string& data);
/// What a write of `name` names its temporary file: `name` + TEMP_SUFFIX + six letters or digits.
inline constexpr const char* TEMP_SUFFIX = ".tmp-";
/// Removes the temporary files a write of `name` left when it was cut short (only those, and
/// only plain files); returns their names.
std::vector<std::string> remove_stale_temporaries(const std::string& name);
/// True when a regular file of that name exists.
bool exists(const std::string& name);
/// Length in bytes; -1 when missing.
int64_t size(const std::string& name);
/// Last modification as a Unix timestamp in seconds; -1 when missing.
int64_t modified_time(const std::string& name);
/// Deletes the file: 0 on success, else the platform's error number (errno).
int remove(const std::string& name);
/// Moves a file within the user data directory, replacing the target. False with a console line.
bool rename(const std::string& from, const std::string& to);
/// Moves a file to `to`, or when that name is taken to the first free of "<to>.1", "<to>.2", ...
/// up to "<to>.<FREE_NAME_TRIES - 1>", never over anything that is there. Returns the name taken,
/// or "" with a console line (no free name, or the move failed).
std::string move_to_free_name(const std::string& from, const std::string& to);
constexpr int FREE_NAME_TRIES = 100;

}  // namespace engine::files
