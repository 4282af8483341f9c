/*
 * Stores named frame sequences in one map. Only add_animation creates a sequence; the setters and
 * add_frame leave an unknown name alone, and the getters answer it with a fallback value.
 */
#include "engine/scene/sprite_frames.h"

#include "engine/core/console.h"

namespace engine {

SpriteFrames::SpriteFrames() { add_animation("default"); }

// try_emplace leaves an existing sequence as it is, so adding a name twice keeps its frames, speed
// and looping.
void SpriteFrames::add_animation(const std::string& name) { sequences.try_emplace(name); }

void SpriteFrames::remove_animation(const std::string& name) { sequences.erase(name); }

bool SpriteFrames::has_animation(const std::string& name) const { return sequences.count(name) != 0; }

std::vector<std::string> SpriteFrames::get_animation_names() const {
    std::vector<std::string> names;
    // A std::map iterates in key order, so the names come out sorted, not in the order they were
    // added.
    for (const auto& [n, s] : sequences) names.push_back(n);
    return names;
}

// The pointer leads into the map: it survives changes to other names but dangles once this one is
// removed or clear_all runs.
const SpriteFrames::Sequence* SpriteFrames::get_sequence(const std::string& name) const {
    const auto it = sequences.find(name);
    return it == sequences.end() ? nullptr : &it->second;
}

void SpriteFrames::set_animation_speed(const std::string& name, double fps) {
    // Without the check, operator[] would create an empty sequence for a misspelled name.
    if (has_animation(name)) sequences[name].fps = fps;
}

double SpriteFrames::get_animation_speed(const std::string& name) const {
    const Sequence* s = get_sequence(name);
    return s ? s->fps : 0.0;
}

void SpriteFrames::set_animation_loop(const std::string& name, bool loop) {
    if (has_animation(name)) sequences[name].loop = loop;
}

bool SpriteFrames::get_animation_loop(const std::string& name) const {
    const Sequence* s = get_sequence(name);
    return s && s->loop;
}

void SpriteFrames::add_frame(const std::string& name, const std::string& picture, double duration) {
    if (!has_animation(name)) {
        console::error("SpriteFrames: no animation \"" + name + "\" to add a frame to");
        return;
    }
    sequences[name].frames.push_back({picture, duration});
}

size_t SpriteFrames::get_frame_count(const std::string& name) const {
    const Sequence* s = get_sequence(name);
    return s ? s->frames.size() : 0;
}

std::string SpriteFrames::get_frame(const std::string& name, size_t i) const {
    const Sequence* s = get_sequence(name);
    return s && i < s->frames.size() ? s->frames[i].picture : std::string();
}

double SpriteFrames::get_frame_duration(const std::string& name, size_t i) const {
    const Sequence* s = get_sequence(name);
    return s && i < s->frames.size() ? s->frames[i].duration : 1.0;
}

}  // namespace engine
