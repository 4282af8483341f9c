/*
 * Sets up a roadmap button: its star animation, the lines to its siblings and its icon. _ready
 * starts the star at once but leaves lines and icon for later, through deferred calls to
 * update_lines and update_icon. Lines are worked out from the global rectangles of both ends, so
 * update_lines has to run again if a node moves.
 */
#include "game/script/roadmap_nodegd.h"

#include "engine/core/rng.h"
#include "engine/render/line_2d.h"
#include "engine/scene/animation_player.h"

namespace game {

REGISTER_CLASS(RoadmapNode, "script/roadmap_nodegd")

namespace {
constexpr double SHINE_SLOWEST = 0.5, SHINE_FASTEST = 1.3;
}  // namespace

void RoadmapNode::bind(engine::Binder<RoadmapNode>& b) {
    BIND_SETTING(b, line1, false);
    BIND_SETTING(b, line2, false);
    BIND_SETTING(b, line3, false);
    BIND_SETTING(b, connectTo1, "");
    BIND_SETTING(b, connectTo2, "");
    BIND_SETTING(b, connectTo3, "");
    BIND_SETTING(b, icon, false);
    BIND_SETTING(b, icon_path, "");
    BIND_METHOD(b, update_lines);
    BIND_METHOD(b, _update_line);
    BIND_METHOD(b, update_icon);
}

// The game's one generator is never reseeded here, so a run under --seed repeats.
void RoadmapNode::_ready() {
    if (auto* star = get_node_as<engine::AnimationPlayer>("star")) {
        // A speed of exactly 1.0 counts as not set and gets a random pace; a speed chosen in the
        // scene stays.
        if (star->speed_scale == 1.0)
            star->speed_scale = engine::rng().randf_range(SHINE_SLOWEST, SHINE_FASTEST);
        star->play("shine");
    }
    // Deferred because siblings further down the tree may not be ready yet. One flag is enough to
    // update all three lines, and the target names then decide which of them show.
    if (line1 || line2 || line3)
        call_deferred("update_lines");
    if (icon)
        show_icon_later();
}

void RoadmapNode::update_lines() {
    _update_line("line1", connectTo1);
    _update_line("line2", connectTo2);
    _update_line("line3", connectTo3);
}

void RoadmapNode::_update_line(const std::string& line_name, const std::string& target_name) {
    auto* line = get_node_as<engine::Line2D>(line_name);
    if (!line)
        return;
    // An empty name, a missing parent or a name that leads to no Control all end in a hidden line.
    auto* target = target_name.empty() || !get_parent()
                       ? nullptr
                       : get_parent()->get_node_as<engine::Control>(engine::NodePath(target_name));
    if (!target) {
        line->hide();
        return;
    }
    line->show();
    const engine::Vector2 inset(CORNER_INSET, CORNER_INSET);
    // Line points are in the line's own space, so the global corner is converted: a node at (100,
    // 50) gives the global point (112, 62) before to_local.
    const engine::Vector2 from = line->to_local(get_global_rect().position + inset);
    const engine::Vector2 to = line->to_local(target->get_global_rect().position + inset);
    if (line->points.size() < 2)
        line->points = {from, to};
    else {
        // Only the two ends are rewritten; further points the scene gave the line stay as they
        // are.
        line->points[0] = from;
        line->points[1] = to;
    }
    line->queue_redraw();
}

void RoadmapNode::update_icon() {
    if (engine::Node* picture = get_node_or_null("icon"))
        picture->set("texture", "sprites/" + icon_path);
}

engine::Task RoadmapNode::show_icon_later() {
    co_await engine::wait(this, ICON_AFTER);
    call_deferred("update_icon");
}

}  // namespace game
