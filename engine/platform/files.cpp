/*
 * Reads, writes, moves and removes files by names relative to the user data directory. The file
 * operations resolve their name through path_of, and an empty result ends the call before the disk
 * is touched. Writes go to a temporary file that is flushed and then renamed over the target, so a
 * reader sees the old content or the new, not a mix. Failed writes and moves print one console
 * line through report, while reads and lookups report only an unsafe name. No state is kept
 * between calls.
 */
#include "engine/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/console.h"
#include "engine/platform/user_dir.h"

namespace engine::files {

namespace {

// Names reach the console quoted, with control characters shown as '?', so a hostile name cannot
// forge console lines.
std::string printable(const std::string& name) {
    std::string out = "\"";
    for (unsigned char c : name)
        out += (c < 0x20 || c == 0x7f) ? '?' : char(c);
    return out + "\"";
}

// Takes the error number as a value, so a caller can save it before cleanup calls that may
// overwrite errno.
void report(const std::string& what, const std::string& name, int err) {
    console::error(what + " " + printable(name) + ": " + std::strerror(err));
}

// A single write may take only part of the data, so this loops from where the last one stopped.
// Empty data succeeds without a write.
bool write_all(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        // A signal interrupted the call before anything was written, so the same range is tried
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// A rename that fails with EEXIST rather than replace what is there; file systems without that
// rename get a hard link, which never replaces either.
int move_without_replacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL and ENOSYS mean the flag or the call is unsupported here; any other error, EEXIST
    // included, is the real answer and goes back to the caller.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // The new name is made before the old one goes, so the content has at least one name at all
    // times.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    ::unlink(from.c_str());
    return 0;
}

// The rename is only durable once the directory entry itself is on disk.
void sync_directory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    // Syncing is best effort: the rename has already happened, so a directory that cannot be
    // opened does not turn the move into a failure.
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool is_safe_name(const std::string& name) {
    if (name.empty() || name.front() == '/')
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '\\')
            return false;
    size_t start = 0;
    // Walks the parts between slashes and refuses one that is exactly "..". For "a/../b" the
    // second part spans 2 to 4 and matches, while "a..b" is a single part and passes. The last
    // part sets start to size + 1, which ends the loop.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

std::string path_of(const std::string& name) {
    if (!is_safe_name(name)) {
        console::error("Refused file name outside the user data directory: " + printable(name));
        return "";
    }
    return user_dir::path() + "/" + name;
}

// An empty file gives an empty string, which callers can tell apart from nullopt.
std::optional<std::string> read_file(const std::string& name) {
    std::string path = path_of(name);
    if (path.empty())
        return std::nullopt;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string data;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;  // a directory or an I/O error: nothing to read
        }
        // Zero bytes mean the end of the file; a short read does not, so the loop goes on until
        // this.
        if (n == 0)
            break;
        data.append(buf, size_t(n));
    }
    ::close(fd);
    return data;
}

bool write_file_atomic(const std::string& name, const std::string& data) {
    std::string path = path_of(name);
    if (path.empty() || !user_dir::ensure())
        return false;
    std::string dir = std::filesystem::path(path).parent_path().string();
    std::error_code ec;
    // The error is not checked here: if the directory is still missing, mkstemp fails and that
    // failure is reported.
    std::filesystem::create_directories(dir, ec);
    // The temporary file sits in the target's own directory because rename cannot cross file
    // systems. mkstemp replaces the six X in place, so temp then holds the real name.
    std::string temp = path + TEMP_SUFFIX + "XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        report("Cannot write", name, errno);
        return false;
    }
    int err = 0;
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete content. A write that returns 0 sets no errno, hence EIO as the fallback.
    if (!write_all(fd, data) || ::fsync(fd) != 0)
        err = errno ? errno : EIO;
    // Closing can report a late write error. The first error is kept, since that is the one worth
    // printing.
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        report("Cannot write", name, err);
        return false;
    }
    sync_directory(dir);
    return true;
}

// Must not run while the same name is being written, because the live temporary file matches too.
// The returned names are bare file names, without the directory part of `name`.
std::vector<std::string> remove_stale_temporaries(const std::string& name) {
    namespace fs = std::filesystem;
    const std::string path = path_of(name);
    std::vector<std::string> removed;
    if (path.empty())
        return removed;
    const fs::path dir = fs::path(path).parent_path();
    const std::string prefix = fs::path(path).filename().string() + TEMP_SUFFIX;
    // mkstemp's six letters or digits after the prefix, and nothing else
    auto is_temporary = [&](const std::string& file) {
        // For "replays/run1.json" the prefix is "run1.json.tmp-", 14 characters, so only names of
        // exactly 20 can match. The length test comes first and keeps the range below valid.
        return file.size() == prefix.size() + 6 && file.compare(0, prefix.size(), prefix) == 0 &&
               std::all_of(file.begin() + std::ptrdiff_t(prefix.size()), file.end(),
                           [](unsigned char c) { return std::isalnum(c); });
    };
    std::error_code ec;
    // A directory that cannot be opened sets ec and yields no entries, so the result is simply
    // empty.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
        const std::string file = entry.path().filename().string();
        // is_regular_file follows links, so the separate symlink test is what keeps links from
        // being removed.
        if (is_temporary(file) && entry.is_regular_file(ec) && !entry.is_symlink(ec) && fs::remove(entry.path(), ec))
            removed.push_back(file);
    }
    return removed;
}

bool exists(const std::string& name) {
    std::string path = path_of(name);
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Directories and other special files count as missing here, unlike in modified_time, which takes
// whatever stat finds.
int64_t size(const std::string& name) {
    std::string path = path_of(name);
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return int64_t(st.st_size);
}

int64_t modified_time(const std::string& name) {
    std::string path = path_of(name);
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return -1;
    return int64_t(st.st_mtime);
}

int remove(const std::string& name) {
    std::string path = path_of(name);
    if (path.empty())
        return EINVAL;
    // Prints nothing when unlink fails; the caller judges the number, for example ENOENT for a
    // file already gone.
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

bool rename(const std::string& from, const std::string& to) {
    // Both names are resolved before either is tested, so two unsafe names give two console lines.
    std::string source = path_of(from);
    std::string target = path_of(to);
    if (source.empty() || target.empty())
        return false;
    if (::rename(source.c_str(), target.c_str()) != 0) {
        report("Cannot move " + printable(from) + " to", to, errno);
        return false;
    }
    return true;
}

std::string move_to_free_name(const std::string& from, const std::string& to) {
    const std::string source = path_of(from);
    if (source.empty() || path_of(to).empty())
        return "";
    // Tries the move itself instead of checking first, so a name taken in between is still not
    // overwritten. With "old.save" and "old.save.1" taken, i = 2 moves the file to "old.save.2".
    for (int i = 0; i < FREE_NAME_TRIES; ++i) {
        const std::string name = i == 0 ? to : to + "." + std::to_string(i);
        // No second check of the path is needed: a suffix such as ".1" ends in a digit and cannot
        // turn a part of a safe name into "..".
        const int err = move_without_replacing(source, path_of(name));
        if (err == EEXIST || err == ENOTEMPTY)
            continue;
        if (err != 0) {
            report("Cannot move " + printable(from) + " to", name, err);
            return "";
        }
        sync_directory(std::filesystem::path(source).parent_path().string());
        return name;
    }
    console::error("Cannot move " + printable(from) + ": " + printable(to) + " and the " +
                   std::to_string(FREE_NAME_TRIES - 1) + " names after it are all taken");
    return "";
}

}  // namespace engine::files
