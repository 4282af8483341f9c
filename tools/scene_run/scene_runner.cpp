/*
 * Plays a read run script against a live scene tree and counts what held and what did not.
 * run_script isolates the run with a profile folder, its own options, cleared input and a seeded
 * random generator, then starts the scene and alternates one fixed tree step with the script steps
 * due at that frame. Run carries out each step: actions reach the game by name or as events pushed
 * to Input, and expectations are read back from the tree or the captured console. Profile, fresh
 * state and capture are set up before the tree, so they outlast it.
 */
#include "tools/scene_run/scene_runner.h"

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "app/game_start.h"
#include "engine/audio/audio_server.h"
#include "engine/core/app_options.h"
#include "engine/core/console.h"
#include "engine/core/message_queue.h"
#include "engine/core/rng.h"
#include "engine/input/input.h"
#include "engine/input/input_map.h"
#include "engine/render/viewport.h"
#include "engine/render/window_runner.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_tree.h"

namespace engine::runs {

namespace {

namespace fs = std::filesystem;

/// The profile folder of a run: the one asked for, or a fresh one of this process removed after.
class ProfileDir {
public:
    explicit ProfileDir(const std::string& wanted) : path(wanted) {
        // With a folder asked for, scratch stays empty and the destructor leaves that folder
        // alone.
        if (!path.empty()) return;
        std::string pattern = (fs::temp_directory_path() / "scene-run-XXXXXX").string();
        // mkdtemp replaces the XXXXXX inside the string it is given, so pattern holds the real
        // folder name afterwards. When it fails, path and scratch both stay empty.
        if (mkdtemp(pattern.data())) path = scratch = pattern;
    }
    ~ProfileDir() {
        // The error_code form keeps a failed removal from throwing out of a destructor.
        std::error_code ec;
        if (!scratch.empty()) fs::remove_all(scratch, ec);
    }
    ProfileDir(const ProfileDir&) = delete;
    ProfileDir& operator=(const ProfileDir&) = delete;
    std::string path;

private:
    std::string scratch;
};

/// Puts the process's shared state (options, input, deferred calls, view, random numbers) as a
/// new start of the game has it, and back when the run ends, so runs in one process never meet.
class FreshStart {
public:
    FreshStart(const AppOptions& options, uint64_t seed) : saved(app_options()) {
        app_options() = options;
        clear();
        rng().seed(seed);
    }
    ~FreshStart() {
        clear();
        app_options() = saved;
    }
    FreshStart(const FreshStart&) = delete;
    FreshStart& operator=(const FreshStart&) = delete;

private:
    static void clear() {
        Input::get().reset();
        MessageQueue::get().clear();
        Viewport::get().reset();
    }
    AppOptions saved;
};

/// A match of a whole line where '*' stands for any text.
bool matches(const std::string& pattern, const std::string& line) {
    size_t p = 0, l = 0, star = std::string::npos, resume = 0;
    while (l < line.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = l;
        } else if (p < pattern.size() && pattern[p] == line[l]) {
            ++p;
            ++l;
        } else if (star != std::string::npos) {
            p = star + 1;
            l = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Stars left over stand for nothing, so "done*" fits "done"; other leftover text is a
    // mismatch, as with "done!" on "done".
    return p == pattern.size();
}

/// One part of a value after a dot: x and y of a point, r g b a of a colour, a key or "size" of a
/// dictionary, an index or "size" of a list, a member of an object.
std::optional<Variant> part_of(const Variant& v, const std::string& part) {
    switch (v.get_type()) {
        case Variant::VECTOR2:
            if (part == "x") return v.as_vector2().x;
            if (part == "y") return v.as_vector2().y;
            break;
        case Variant::RECT2:
            if (part == "position") return v.as_rect2().position;
            if (part == "size") return v.as_rect2().size;
            break;
        case Variant::COLOR:
            if (part == "r") return v.as_color().r;
            if (part == "g") return v.as_color().g;
            if (part == "b") return v.as_color().b;
            if (part == "a") return v.as_color().a;
            break;
        case Variant::DICTIONARY:
            // A key of the dictionary's own called "size" wins over the count.
            if (v.as_dictionary().has(part)) return v.as_dictionary().get(part);
            if (part == "size") return int64_t(v.as_dictionary().size());
            break;
        case Variant::ARRAY: {
            if (part == "size") return int64_t(v.as_array().size());
            int64_t i = 0;
            // The bounds are tested on the signed number before the cast, so -1 and an index equal
            // to the size give no part.
            if (parse_int(part, i) && i >= 0 && size_t(i) < v.as_array().size()) return v.as_array()[size_t(i)];
            break;
        }
        case Variant::OBJECT:
            if (Object* o = v.as_object(); o && o->has_member(part)) return o->get(part);
            break;
        default: break;
    }
    return std::nullopt;
}

// Always gives at least one part, which read and act rely on for parts[0] and parts.back():
// "position.x" gives "position" and "x", while a text with no dot gives itself.
std::vector<std::string> dotted(const std::string& text) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t dot; (dot = text.find('.', from)) != std::string::npos; from = dot + 1)
        parts.push_back(text.substr(from, dot - from));
    parts.push_back(text.substr(from));
    return parts;
}

/// What one step saw: a value, or why there is none.
struct Seen {
    Variant value;
    std::string missing;  // non-empty: nothing to compare
};

class Run {
public:
    explicit Run(std::ostream& out) : out(out) {}

    void perform(SceneTree& tree, const Step& step, const console::Capture& capture) {
        if (step.is_expectation())
            report(step, observe(tree, step, capture));
        else if (step.kind == StepKind::CALL || step.kind == StepKind::SET)
            call(tree, step);
        else if (step.kind == StepKind::PAUSE)
            tree.set_pause(step.value.booleanize());
        else
            send_input(step);
    }

    void report(const Step& step, const Seen& seen) {
        const bool compared = step.compares();
        bool ok = false;
        // ok stays false when nothing could be read, so a missing node is a failure whatever was
        // expected.
        if (seen.missing.empty())
            ok = compared ? step.expect.holds(seen.value)
                          : (step.kind == StepKind::SCENE ? seen.value.as_string() == step.name : seen.value.booleanize());
        (ok ? result.passed : result.failed)++;
        out << (ok ? "ok   " : "FAIL ") << "step " << step.number << ", frame " << step.frame << ": " << step.subject();
        if (!seen.missing.empty())
            out << ": " << seen.missing;
        else if (compared)
            out << " is " << shown(seen.value) << (ok ? " (" : ", wanted ") << step.expect.describe() << (ok ? ")" : "");
        else if (step.kind == StepKind::SCENE)
            out << " is \"" << seen.value.as_string() << "\"" << (ok ? "" : ", wanted \"" + step.name + "\"");
        else if (!ok)
            out << ": no such line yet";
        out << "\n";
    }

    // For failures that come from no comparison. A call or set that works adds to neither count.
    void fail(const std::string& line) {
        ++result.failed;
        out << "FAIL " << line << "\n";
    }

    RunResult result;

    static std::string current_scene_name(const SceneTree& tree) {
        Node* scene = tree.get_current_scene();
        return scene ? scene->get_scene_file_path() : "";
    }

private:
    Node* find_node(SceneTree& tree, const std::string& path) const {
        Node* scene = tree.get_current_scene();
        if (path == ".") return scene;
        const NodePath p(path);
        if (p.is_absolute()) return tree.get_root()->get_node_or_null(p);
        // The scene is searched before the root, so a node in it hides a service with the same
        // path. With no current scene only the root is tried.
        if (Node* n = scene ? scene->get_node_or_null(p) : nullptr) return n;
        return tree.get_root()->get_node_or_null(p);  // a service, such as g or units
    }

    // {"Node": path} arguments become the node (a freed or missing one is nil).
    Array resolve(SceneTree& tree, const Array& args) const {
        Array out;
        for (const Variant& a : args) {
            const Dictionary* tagged = a.get_if<Dictionary>();
            if (tagged && tagged->size() == 1 && tagged->has("Node"))
                out.push_back(Variant(find_node(tree, tagged->get("Node").as_string())));
            else
                out.push_back(a);
        }
        return out;
    }

    Seen value_of(SceneTree& tree, const Step& step) const {
        Node* node = find_node(tree, step.node);
        if (!node) return {Variant(), "no node \"" + step.node + "\""};
        // A result without "args" still passes a pointer, to an empty list; a null pointer is what
        // tells read to fetch a member.
        return read(tree, node, dotted(step.name), step.kind == StepKind::RESULT ? &step.args : nullptr);
    }

    // The first part is a member of `node`, or the method called with `args` when given; each
    // further part is read from the value before it.
    Seen read(SceneTree& tree, Node* node, const std::vector<std::string>& parts, const Array* args) const {
        Variant value;
        if (args) {
            if (!node->has_method(parts[0])) return {Variant(), "no method \"" + parts[0] + "\""};
            // The method really runs in the game, so an expectation on a result can change what
            // later steps see.
            value = node->callv(parts[0], resolve(tree, *args));
        } else {
            if (!node->has_member(parts[0])) return {Variant(), "no member \"" + parts[0] + "\""};
            value = node->get(parts[0]);
        }
        for (size_t i = 1; i < parts.size(); ++i) {
            std::optional<Variant> part = part_of(value, parts[i]);
            if (!part) return {Variant(), shown(value) + " has no part \"" + parts[i] + "\""};
            value = *part;
        }
        return {value, ""};
    }

    Seen observe(SceneTree& tree, const Step& step, const console::Capture& capture) {
        switch (step.kind) {
            case StepKind::GROUP: return {int64_t(tree.get_nodes_in_group(step.name).size()), ""};
            case StepKind::SCENE: return {current_scene_name(tree), ""};
            case StepKind::PRINTED:
                // Searches the lines captured since the run began, so one printed at frame 3 still
                // satisfies a step at frame 100.
                for (const std::string& line : capture.lines())
                    if (matches(step.name, line)) return {true, ""};
                return {false, ""};
            default: return value_of(tree, step);
        }
    }

    void call(SceneTree& tree, const Step& step) {
        if (const std::string why = act(tree, step); !why.empty())
            fail("step " + std::to_string(step.number) + ", frame " + std::to_string(step.frame) + ": " + step.subject() +
                 ": " + why);
    }

    // Calls or sets; returns why it could not.
    std::string act(SceneTree& tree, const Step& step) {
        Node* node = find_node(tree, step.node);
        if (!node) return "no node \"" + step.node + "\"";
        if (step.kind == StepKind::CALL) {
            if (!node->has_method(step.name)) return "no method \"" + step.name + "\"";
            node->callv(step.name, resolve(tree, step.args));
            return "";
        }
        std::vector<std::string> parts = dotted(step.name);
        // The last part is what gets set and those before it lead to its holder: "stats.speed"
        // reads stats from the node, then sets speed on that object.
        const std::string member = parts.back();
        parts.pop_back();
        Object* target = node;
        if (!parts.empty()) {
            const Seen holder = read(tree, node, parts, nullptr);
            if (!holder.missing.empty()) return holder.missing;
            target = holder.value.as_object();
            // A holder that is a plain value, such as the point in "position.x", is refused here.
            if (!target) return shown(holder.value) + " is no object";
        }
        if (!target->has_member(member)) return "no member \"" + member + "\"";
        target->set(member, resolve(tree, Array{step.value})[0]);
        return "";
    }

    void send_input(const Step& step) {
        const bool down = step.kind == StepKind::PRESS;
        switch (step.kind) {
            case StepKind::PRESS:
            case StepKind::RELEASE:
                // An action wins over a key of the same name, and a key over a mouse button. The
                // last branch needs no check, because the script reader has refused names that are
                // none of the three.
                if (InputMap::get().has_action(step.name)) {
                    push(std::make_shared<InputEventAction>(step.name, down));
                } else if (Key k = key_from_name(step.name); k != Key::NONE) {
                    push(std::make_shared<InputEventKey>(k, down));
                } else {
                    // The motion is sent first, so the game sees the pointer arrive before the
                    // button changes; the button event then uses the updated pointer. No motion is
                    // sent when it is there already.
                    if (step.has_at && step.at != pointer) move_pointer(step.at);
                    push(std::make_shared<InputEventMouseButton>(mouse_button_from_name(step.name), down, pointer));
                }
                break;
            case StepKind::POINTER: move_pointer(step.at); break;
            case StepKind::TOUCH:
                fingers[step.finger] = step.at;
                push(std::make_shared<InputEventScreenTouch>(step.finger, true, step.at));
                break;
            case StepKind::DRAG: {
                auto it = fingers.find(step.finger);
                // The movement is counted from the finger's last place: a touch at [10, 10] and a
                // drag to [30, 15] give (20, 5). A drag of a finger that is not down gives zero.
                const Vector2 from = it == fingers.end() ? step.at : it->second;
                fingers[step.finger] = step.at;
                push(std::make_shared<InputEventScreenDrag>(step.finger, step.at, step.at - from));
                break;
            }
            case StepKind::LIFT:
                // Forgets the place, so a later drag without a touch does not measure from here.
                fingers.erase(step.finger);
                push(std::make_shared<InputEventScreenTouch>(step.finger, false, step.at));
                break;
            default: break;
        }
    }

    void move_pointer(Vector2 to) {
        // The difference needs the old place, so pointer is updated after the event is built.
        push(std::make_shared<InputEventMouseMotion>(to, to - pointer));
        pointer = to;
    }

    static void push(std::shared_ptr<InputEvent> e) { Input::get().push_event(std::move(e)); }

    std::ostream& out;
    Vector2 pointer;
    std::map<int, Vector2> fingers;
};

/// ERROR lines of the game that no "printed" step expects.
std::vector<std::string> unexpected_errors(const RunScript& script, const std::vector<std::string>& lines) {
    std::vector<std::string> errors;
    for (const std::string& line : lines) {
        if (line.rfind("ERROR: ", 0) != 0) continue;
        bool expected = false;
        // A "printed" step anywhere in the script excuses the line, whatever its frame and whether
        // or not it was reached.
        for (const Step& s : script.steps) expected = expected || (s.kind == StepKind::PRINTED && matches(s.name, line));
        if (!expected) errors.push_back(line);
    }
    return errors;
}

}  // namespace

RunResult run_script(const RunScript& script, const RunSettings& settings, std::ostream& out,
                     const FrameHook& after_frame) {
    ProfileDir profile(settings.user_dir);
    AppOptions options;
    options.headless = true;
    options.scene = script.scene;
    options.user_dir = profile.path;
    options.res_dir = resources::root();
    options.mobile = settings.mobile || script.mobile;
    options.has_seed = true;
    options.seed = settings.seed.value_or(script.seed);
    FreshStart fresh(options, options.seed);
    console::Capture capture;
    capture.echo = settings.echo;

    Run run(out);
    // A length of 0 from the settings counts: only the steps of frame 0 run then.
    const int64_t end = settings.frames >= 0 ? settings.frames : script.last_frame();
    int64_t frame = 0;
    {
        SceneTree tree;
        AudioServer audio(tree, true);
        if (!start_game(tree, script.scene)) {
            run.fail("scene \"" + script.scene + "\" does not start");
        } else {
            size_t next = 0;
            const auto perform_due = [&] {
                // Testing for equality is enough because the reader sorts the steps and refuses
                // negative frames, and frame grows by one.
                for (; next < script.steps.size() && script.steps[next].frame == frame; ++next)
                    run.perform(tree, script.steps[next], capture);
            };
            perform_due();
            // With end at 30, steps of frame 30 still run, after the thirtieth tree step; those of
            // frame 31 are left for the loop below. Quitting ends the run early, but the script
            // steps of that same frame are still performed.
            while (frame < end && !tree.is_quitting()) {
                tree.step(FRAME);
                ++frame;
                if (after_frame) after_frame(tree, frame);
                perform_due();
            }
            // Expectations the run never got to count as failures; leftover actions are passed
            // over without a line.
            for (; next < script.steps.size(); ++next)
                if (script.steps[next].is_expectation())
                    run.report(script.steps[next], {Variant(), "not reached: the run ended at frame " + std::to_string(frame)});
            if (!settings.screenshot.empty() &&
                !save_screenshot(tree, settings.screenshot, settings.width, settings.height))
                run.fail("screenshot " + settings.screenshot + " was not saved");
        }
        for (const std::string& line : unexpected_errors(script, capture.lines())) run.fail("the game printed " + line);
        // Read here because the tree is gone after this block.
        run.result.scene = Run::current_scene_name(tree);
    }
    run.result.frame = frame;
    out << run.result.passed << " ok, " << run.result.failed << " failed; scene \"" << run.result.scene
        << "\", frame " << frame << "\n";
    return run.result;
}

}  // namespace engine::runs
