// Fuzz target: the save file. Any text is written as the save and loaded; the profile is saved,
// loaded and saved again, and the two saved texts must be the same (the profile round-trips).

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/app_options.h"
#include "engine/core/console.h"
#include "engine/core/message_queue.h"
#include "game/script/g.h"

namespace {

namespace fs = std::filesystem;

// A user data folder of this process's own, in memory where the machine has it (saves are synced
// to disk), removed at exit.
struct ScratchDir {
    ScratchDir() {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "insurrecto-fuzz-save-XXXXXX").string();
        path = mkdtemp(pattern.data());
        engine::app_options().user_dir = path;
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

const std::string& user_dir() {
    static const ScratchDir dir;
    return dir.path;
}

std::string saved_text() {
    std::ifstream in(fs::path(user_dir()) / game::G::SAVE_NAME, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = user_dir();
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    std::ofstream(fs::path(dir) / game::G::SAVE_NAME, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::console::Capture quiet;
    game::G profile;
    profile.loadSaved();
    if (!profile.save()) std::abort();
    const std::string first = saved_text();
    if (!profile.loadSaved() || !profile.save()) std::abort();
    if (saved_text() != first) std::abort();  // a value changed on its way through the file
    engine::MessageQueue::get().clear();       // the toast about a broken file waits for a tree
    return 0;
}
