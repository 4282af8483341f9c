#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/variant.h"

namespace engine::runs {

/// What a step of a run script does (tests/runs/README.md describes the format).
enum class StepKind {
    PRESS,    // an action, a key or a mouse button goes down
    RELEASE,  // ... and up
    POINTER,  // the mouse moves to a point of the screen
    TOUCH,    // a finger goes down at a point
    DRAG,     // a finger moves
    LIFT,     // a finger comes up at a point
    CALL,     // a method called by name on a node
    SET,      // a member of a node (or of an object one of its members holds) set by name
    PAUSE,    // the scene tree's pause flag set or cleared, as a pause key would
    MEMBER,   // expects: a member of a node
    RESULT,   // expects: what a method called by name returns
    GROUP,    // expects: how many nodes are in a group
    SCENE,    // expects: the current scene's name
    PRINTED,  // expects: a console line printed so far
};

/// How a value reads in a report: texts in quotes (so "" shows), the rest as printed.
std::string shown(const Variant& v);

/// How an expected value is compared with the value seen.
struct Comparison {
    enum Kind { EQUALS, ABOVE, BELOW, WITHIN } kind = EQUALS;
    Variant value;          // EQUALS
    double low = 0, high = 0;  // ABOVE uses low, BELOW high, WITHIN both
    /// Whether `seen` passes.
    bool holds(const Variant& seen) const;
    /// "above 300", "within 250..290", "equal to 3".
    std::string describe() const;
};

struct Step {
    int number = 0;        // 1-based, in file order
    int64_t frame = 0;     // runs once this many frames have run
    StepKind kind = StepKind::PRESS;
    std::string node;      // CALL, SET, MEMBER, RESULT: the node path ("." is the current scene)
    std::string name;      // the action, key, method, member (with ".x" parts), group or expected text
    Array args;            // CALL, RESULT; {"Node": path} arguments are node paths resolved when run
    Variant value;         // SET (a {"Node": path} value too); PAUSE: true or false
    Vector2 at;            // POINTER, TOUCH, DRAG, LIFT
    bool has_at = false;   // PRESS/RELEASE of a mouse button: `at` given, else the pointer's place
    int finger = 0;
    Comparison expect;     // MEMBER, RESULT, GROUP

    bool is_expectation() const { return kind >= StepKind::MEMBER; }
    /// Whether it compares a value with `expect`.
    bool compares() const { return kind == StepKind::MEMBER || kind == StepKind::RESULT || kind == StepKind::GROUP; }
    /// How the step reads in a report: "player:position.x", "scene", "printed \"...\"".
    std::string subject() const;
};

struct RunScript {
    std::string file;
    std::string scene;
    uint64_t seed = 1;
    bool mobile = false;
    int64_t frames = -1;  // the length of the run; -1: until its last step
    std::vector<Step> steps;  // in order of frame, then file order

    /// The frame the run ends at.
    int64_t last_frame() const;
};

constexpr double FRAME = 1.0 / 60.0;  // s: one frame of a run

/// Reads a run script. The res/ folder must be set (actions, keys and scenes are checked).
/// On a fault returns nothing and sets `fault` to one line naming the file and the step.
std::optional<RunScript> parse_run_script(const std::string& text, const std::string& file, std::string& fault);
/// Reads the file; a missing file is a fault like any other.
std::optional<RunScript> load_run_script(const std::string& path, std::string& fault);

}  // namespace engine::runs
