#pragma once

#include <string>

#include "engine/scene/node.h"
#include "engine/scene/node2d.h"

namespace game {

/// The level facts `lv`: whether the camp has been lit, the two outermost walls of the camp and
/// the bands beside them that the wall-defending soldiers keep, and the facts a scene may set.
class Lv : public engine::Node {
    GCLASS(Lv, engine::Node)
public:
    static constexpr double WALL_WIDTH = 80.0;
    static constexpr double BAND_WIDTH = 500.0;
    static constexpr double OUTER_WIDTH = 1500.0;

    bool lit = false;  // set by the first camp fire that is lit, for the rest of the run

    engine::Handle<engine::Node2D> left_wall;
    engine::Handle<engine::Node2D> right_wall;

    // the wall bands (world x); they keep their values while fewer than two walls stand
    double center_left = 0.0;
    double center_right = 0.0;
    double wall_left_left = 0.0;
    double wall_left_right = 0.0;
    double wall_right_left = 0.0;
    double wall_right_right = 0.0;
    double outer_left_left = 0.0;
    double outer_left_right = 0.0;
    double outer_right_left = 0.0;
    double outer_right_right = 0.0;

    std::string level;
    std::string province;
    std::string terrain;
    std::string weather;
    std::string daypart;
    int year = 0;
    int month = 0;
    int day = 0;

    static void bind(engine::Binder<Lv>& b);
    /// The service under the root of the tree `from` lives in (or of the running tree).
    static Lv* of(const engine::Node* from = nullptr);

    /// Takes the outermost registered walls and, when both stand, recomputes the bands.
    void update_walls();
    /// Recomputes the bands from `left_wall` and `right_wall`, then sends the soldiers to them at
    /// the end of the frame.
    void update_perimeter();
    /// Sends every free classic or scripted soldier to its wall band.
    void soldiers_perimeter();
    /// Sets `daypart` and emits "daypart_<to>"; a part of the day without a signal does nothing.
    void daypart_change(const std::string& to);
};

}  // namespace game
