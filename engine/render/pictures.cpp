/*
 * Resolves a picture name to a shared, read-only image: first from the cache, then from a PNG
 * under the resource root, then from the generator. Successes are kept by name; failures are only
 * remembered as reported, so a later request tries again.
 */
#include "engine/render/pictures.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/console.h"
#include "engine/render/picture_generator.h"
#include "engine/scene/resources.h"

namespace engine::pictures {

namespace {

struct Cache {
    std::string root;  // the res/ folder the pictures came from
    std::unordered_map<std::string, std::shared_ptr<const Image>> by_name;
    std::unordered_set<std::string> reported;  // names already reported missing
};

Cache& cache() {
    static Cache c;
    // A changed resource root drops every entry, including those stored through put, since the
    // same name may now mean another file.
    if (c.root != resources::root()) {
        c = Cache();
        c.root = resources::root();
    }
    return c;
}

std::shared_ptr<const Image> make(const std::string& name) {
    // A PNG that exists but yields no image falls through to the generator.
    if (resources::exists(name, ".png"))
        if (auto image = Image::load_png(resources::path_of(name, ".png"))) return image;
    return picture_generator::generate(name);
}

}  // namespace

bool exists(const std::string& name) {
    if (!resources::is_safe_name(name)) return false;
    return cache().by_name.count(name) || resources::exists(name, ".png") || picture_generator::covers(name);
}

std::shared_ptr<const Image> get(const std::string& name) {
    if (name.empty()) return nullptr;
    Cache& c = cache();
    if (auto it = c.by_name.find(name); it != c.by_name.end()) return it->second;
    std::shared_ptr<const Image> image = resources::is_safe_name(name) ? make(name) : nullptr;
    if (!image) {
        // The insert succeeds only the first time, so a name requested every frame logs one error.
        if (c.reported.insert(name).second) console::error("picture not found: " + name);
        return nullptr;
    }
    c.by_name.emplace(name, image);
    return image;
}

Vector2 size_of(const std::string& name) {
    const auto image = get(name);
    return image ? image->get_size() : Vector2();
}

void put(const std::string& name, std::shared_ptr<const Image> image) { cache().by_name[name] = std::move(image); }

// Also forgets the reported names, so a missing picture is logged again.
void clear_cache() { cache() = Cache(); }

}  // namespace engine::pictures
