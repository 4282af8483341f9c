#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

/// Named frame sequences of an animated sprite: picture names, speed and looping.
class SpriteFrames {
public:
    struct Frame {
        std::string picture;
        double duration = 1.0;  // in frames of 1/fps
    };
    struct Sequence {
        std::vector<Frame> frames;
        double fps = 5.0;
        bool loop = true;
    };

    SpriteFrames();  // holds an empty "default" sequence, as new sprites expect

    void add_animation(const std::string& name);
    void remove_animation(const std::string& name);
    bool has_animation(const std::string& name) const;
    std::vector<std::string> get_animation_names() const;
    void clear_all() { sequences.clear(); }

    void set_animation_speed(const std::string& name, double fps);
    double get_animation_speed(const std::string& name) const;
    void set_animation_loop(const std::string& name, bool loop);
    bool get_animation_loop(const std::string& name) const;
    void add_frame(const std::string& name, const std::string& picture, double duration = 1.0);
    size_t get_frame_count(const std::string& name) const;
    /// The picture of frame `i` ("" when out of range).
    std::string get_frame(const std::string& name, size_t i) const;
    double get_frame_duration(const std::string& name, size_t i) const;
    const Sequence* get_sequence(const std::string& name) const;

private:
    std::map<std::string, Sequence> sequences;
};

}  // namespace engine
