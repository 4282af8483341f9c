#pragma once

#include <string>

#include "engine/scene/task.h"
#include "engine/ui/texture_button.h"

namespace game {

/// A step of the roadmap `script/roadmap_nodegd`: a star that shines at a pace of its own, up to
/// three lines (`line1` ... `line3`) drawn to the siblings named by `connectTo1` ... `connectTo3`,
/// and an optional icon.
class RoadmapNode : public engine::TextureButton {
    GCLASS(RoadmapNode, engine::TextureButton)

public:
    static constexpr double CORNER_INSET = 12.0;  // px from a node's top-left corner
    static constexpr double ICON_AFTER = 0.1;      // s

    bool line1 = false, line2 = false, line3 = false;
    std::string connectTo1, connectTo2, connectTo3;
    bool icon = false;
    std::string icon_path;

    void _ready() override;

    void update_lines();
    void _update_line(const std::string& line_name, const std::string& target_name);
    void update_icon();

    static void bind(engine::Binder<RoadmapNode>& b);

private:
    engine::Task show_icon_later();
};

}  // namespace game
