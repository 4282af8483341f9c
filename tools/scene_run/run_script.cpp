/*
 * Turns the JSON text of a run script into a checked RunScript, and supplies the comparing and
 * wording that the report of a run uses. load_run_script reads the file and hands its text to
 * parse_run_script, which strips comments, parses, and lets script_of check the top level and
 * step_of each step. The readers signal a bad script by throwing Fault; the step loop adds the
 * step number and parse_run_script the file name, then gives back an empty result and one message.
 * The res/ root must be set first, because scene names are looked up during the read.
 */
#include "tools/scene_run/run_script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/input/input_map.h"
#include "engine/input/keys.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"

namespace engine::runs {

namespace {

using Json = nlohmann::ordered_json;

/// A fault of the script: thrown by the readers, caught once by parse_run_script.
struct Fault {
    std::string what;
};

// Being noreturn lets the readers call it in the middle of a check and use the value afterwards,
// and lets argument_of end in a catch block with no return.
[[noreturn]] void fault(const std::string& what) { throw Fault{what}; }

struct Verb {
    StepKind kind;
    std::vector<const char*> modifiers;  // the other keys this verb takes
};

const std::vector<const char*> COMPARISONS = {"equals", "above", "below", "within"};

const std::map<std::string, Verb>& verbs() {
    // Lives for the whole program, so step_of can keep a pointer to an entry while it goes on
    // reading the step.
    static const std::map<std::string, Verb> table = {
        {"press", {StepKind::PRESS, {"at"}}},
        {"release", {StepKind::RELEASE, {"at"}}},
        {"pointer", {StepKind::POINTER, {}}},
        {"touch", {StepKind::TOUCH, {"finger"}}},
        {"drag", {StepKind::DRAG, {"finger"}}},
        {"lift", {StepKind::LIFT, {"finger"}}},
        {"call", {StepKind::CALL, {"args"}}},
        {"set", {StepKind::SET, {"to"}}},
        {"pause", {StepKind::PAUSE, {}}},
        {"member", {StepKind::MEMBER, COMPARISONS}},
        {"result", {StepKind::RESULT, {"args", "equals", "above", "below", "within"}}},
        {"group", {StepKind::GROUP, COMPARISONS}},
        {"scene", {StepKind::SCENE, {}}},
        {"printed", {StepKind::PRINTED, {}}},
    };
    return table;
}

std::string text_of(const Json& j, const std::string& key) {
    if (!j.is_string() || j.get<std::string>().empty()) fault("\"" + key + "\" wants a text");
    return j.get<std::string>();
}

double number_of(const Json& j, const std::string& key) {
    if (!j.is_number() || !std::isfinite(j.get<double>())) fault("\"" + key + "\" wants a number");
    return j.get<double>();
}

Vector2 point_of(const Json& j, const std::string& key) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        fault("\"" + key + "\" wants a point [x, y]");
    return {j[0].get<double>(), j[1].get<double>()};
}

int64_t frame_of(const Json& step) {
    const bool by_frame = step.contains("frame"), by_time = step.contains("time");
    if (by_frame == by_time) fault("give either \"frame\" or \"time\"");
    if (by_frame) {
        const Json& f = step["frame"];
        if (!f.is_number_integer() || f.get<int64_t>() < 0) fault("\"frame\" wants a whole number from 0");
        return f.get<int64_t>();
    }
    const double seconds = number_of(step["time"], "time");
    if (seconds < 0) fault("\"time\" wants seconds from 0");
    // Rounds to the nearest frame: 0.5 s is frame 30, and 0.01 s, 0.6 of a frame, is frame 1.
    return std::llround(seconds / FRAME);
}

// "player:position.x" -> node "player", name "position.x"
void split_target(const std::string& text, const std::string& key, Step& step) {
    // Splits at the first colon, so later ones stay in the name: "a:b:c" gives node "a" and name
    // "b:c". A text whose first colon stands at either end would leave one half empty and is a
    // fault.
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
        fault("\"" + key + "\" wants \"node:name\" (\".\" for the scene itself), not \"" + text + "\"");
    step.node = text.substr(0, colon);
    step.name = text.substr(colon + 1);
}

// An argument {"Node": "path"} stays a tagged dictionary until the run resolves it.
Variant argument_of(const Json& j) {
    // Only an object whose single key is Node is tagged; one with further keys goes to
    // parse_scene_value like any other value. The node cannot be looked up here because the scene
    // is not running while the script is read.
    if (j.is_object() && j.size() == 1 && j.contains("Node")) {
        Dictionary tagged;
        tagged.set("Node", text_of(j["Node"], "Node"));
        return tagged;
    }
    try {
        return parse_scene_value(j, "an argument");
    } catch (const SceneFault& f) {
        // Rethrown as Fault so that the step loop in script_of can put the step number in front.
        fault(f.what);
    }
}

Array arguments_of(const Json& j) {
    if (!j.is_array()) fault("\"args\" wants a list");
    Array args;
    for (const Json& a : j) args.push_back(argument_of(a));
    return args;
}

Comparison comparison_of(const Json& step) {
    Comparison c;
    int given = 0;
    // Each bool adds 0 or 1, so given counts the comparison keys; none and two are both faults.
    for (const char* key : COMPARISONS) given += step.contains(key);
    if (given != 1) fault("an expectation wants one of \"equals\", \"above\", \"below\" or \"within\"");
    if (step.contains("equals")) {
        c.kind = Comparison::EQUALS;
        c.value = argument_of(step["equals"]);
    } else if (step.contains("above")) {
        c.kind = Comparison::ABOVE;
        c.low = number_of(step["above"], "above");
    } else if (step.contains("below")) {
        c.kind = Comparison::BELOW;
        c.high = number_of(step["below"], "below");
    } else {
        const Json& range = step["within"];
        // low equal to high is allowed and accepts that one number, since holds takes both ends
        // in.
        if (!range.is_array() || range.size() != 2 || !range[0].is_number() || !range[1].is_number() ||
            range[0].get<double>() > range[1].get<double>())
            fault("\"within\" wants [low, high] with low <= high");
        c.kind = Comparison::WITHIN;
        c.low = range[0].get<double>();
        c.high = range[1].get<double>();
    }
    return c;
}

// Tries the same three lookups as Run::send_input. A name that passes here is certain to be one of
// them, which send_input counts on when it treats what is no action and no key as a mouse button.
bool is_input_name(const std::string& name) {
    return InputMap::get().has_action(name) || key_from_name(name) != Key::NONE ||
           mouse_button_from_name(name) != MouseButton::NONE;
}

Step step_of(const Json& j, int number) {
    if (!j.is_object()) fault("a step is an object");
    Step step;
    step.number = number;
    step.frame = frame_of(j);
    const Verb* verb = nullptr;
    std::string verb_name;
    // The verb is found first, wherever it stands among the keys, because the check of the other
    // keys depends on it.
    for (const auto& item : j.items()) {
        auto found = verbs().find(item.key());
        if (found == verbs().end()) continue;
        if (verb) fault("one step does one thing: \"" + verb_name + "\" and \"" + item.key() + "\"");
        verb = &found->second;
        verb_name = item.key();
    }
    if (!verb) fault("the step does nothing (press, release, pointer, touch, drag, lift, call, set, pause, member, result, group, scene or printed)");
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        const bool known = key == "frame" || key == "time" || key == verb_name ||
                           std::any_of(verb->modifiers.begin(), verb->modifiers.end(), [&](const char* m) { return key == m; });
        // Stops a misspelt or misplaced key from being dropped silently, such as "finger" on a
        // press.
        if (!known) fault("unknown key \"" + key + "\" for \"" + verb_name + "\"");
    }
    step.kind = verb->kind;
    const Json& value = j[verb_name];
    switch (step.kind) {
        case StepKind::PRESS:
        case StepKind::RELEASE:
            step.name = text_of(value, verb_name);
            if (!is_input_name(step.name)) fault("\"" + step.name + "\" is no action, key or mouse button");
            if (j.contains("at")) {
                if (mouse_button_from_name(step.name) == MouseButton::NONE) fault("\"at\" goes with a mouse button");
                step.at = point_of(j["at"], "at");
                step.has_at = true;
            }
            break;
        case StepKind::POINTER:
        case StepKind::TOUCH:
        case StepKind::DRAG:
        case StepKind::LIFT:
            step.at = point_of(value, verb_name);
            if (j.contains("finger")) {
                if (!j["finger"].is_number_integer() || j["finger"].get<int64_t>() < 0 || j["finger"].get<int64_t>() > 9)
                    fault("\"finger\" wants a whole number from 0 to 9");
                step.finger = int(j["finger"].get<int64_t>());
            }
            break;
        case StepKind::SET:
            split_target(text_of(value, verb_name), verb_name, step);
            if (!j.contains("to")) fault("\"set\" wants the value it sets \"to\"");
            step.value = argument_of(j["to"]);
            break;
        case StepKind::PAUSE:
            if (!value.is_boolean()) fault("\"pause\" wants true or false");
            step.value = value.get<bool>();
            break;
        case StepKind::CALL:
        case StepKind::MEMBER:
        case StepKind::RESULT:
            split_target(text_of(value, verb_name), verb_name, step);
            if (j.contains("args")) step.args = arguments_of(j["args"]);
            if (step.is_expectation()) step.expect = comparison_of(j);
            break;
        case StepKind::GROUP:
            step.name = text_of(value, verb_name);
            step.expect = comparison_of(j);
            break;
        case StepKind::SCENE:
        case StepKind::PRINTED:
            step.name = text_of(value, verb_name);
            break;
    }
    return step;
}

RunScript script_of(const Json& doc, const std::string& file) {
    if (!doc.is_object()) fault("a run script is one JSON object");
    for (const auto& item : doc.items())
        if (item.key() != "scene" && item.key() != "seed" && item.key() != "mobile" && item.key() != "frames" &&
            item.key() != "steps")
            fault("unknown key \"" + item.key() + "\" (scene, seed, mobile, frames, steps)");
    RunScript script;
    script.file = file;
    if (!doc.contains("scene")) fault("no \"scene\" to run");
    script.scene = text_of(doc["scene"], "scene");
    if (!resources::is_safe_name(script.scene) || !resources::exists(script.scene))
        fault("no scene \"" + script.scene + "\" under " + resources::root());
    if (doc.contains("seed")) {
        if (!doc["seed"].is_number_integer()) fault("\"seed\" wants a whole number");
        script.seed = static_cast<uint64_t>(doc["seed"].get<int64_t>());
    }
    if (doc.contains("mobile")) {
        if (!doc["mobile"].is_boolean()) fault("\"mobile\" wants true or false");
        script.mobile = doc["mobile"].get<bool>();
    }
    // Without this key frames stays at -1, which makes last_frame use the last step.
    if (doc.contains("frames")) {
        if (!doc["frames"].is_number_integer() || doc["frames"].get<int64_t>() < 0)
            fault("\"frames\" wants a whole number from 0");
        script.frames = doc["frames"].get<int64_t>();
    }
    if (!doc.contains("steps") || !doc["steps"].is_array()) fault("no list of \"steps\"");
    int number = 0;
    for (const Json& j : doc["steps"]) {
        // Counted before the sort, so reports name a step by its place in the file.
        ++number;
        try {
            script.steps.push_back(step_of(j, number));
        } catch (const Fault& f) {
            // The inner fault knows only what is wrong; this adds where, giving for example: step
            // 3: "time" wants a number.
            fault("step " + std::to_string(number) + ": " + f.what);
        }
    }
    // run_script walks the steps with one forward cursor and last_frame takes the final one, so
    // frames must not go down. The stable sort keeps file order within a frame: a press and an
    // expectation both at frame 10 run as written.
    std::stable_sort(script.steps.begin(), script.steps.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return script;
}

std::string number_text(double v) { return Variant(v).to_string(); }

}  // namespace

std::string shown(const Variant& v) { return v.is_string() ? "\"" + v.as_string() + "\"" : v.to_string(); }

bool Comparison::holds(const Variant& seen) const {
    switch (kind) {
        case EQUALS: return seen == value;
        // The type is tested first, so a text or nil fails the comparison rather than being
        // converted. The limit itself does not pass: 300 is not above 300.
        case ABOVE: return seen.is_num() && seen.as_float() > low;
        case BELOW: return seen.is_num() && seen.as_float() < high;
        // Both ends pass: 250 and 290 hold for 250..290.
        case WITHIN: return seen.is_num() && seen.as_float() >= low && seen.as_float() <= high;
    }
    return false;
}

std::string Comparison::describe() const {
    switch (kind) {
        case EQUALS: return "equal to " + shown(value);
        case ABOVE: return "above " + number_text(low);
        case BELOW: return "below " + number_text(high);
        case WITHIN: return "within " + number_text(low) + ".." + number_text(high);
    }
    return "";
}

std::string Step::subject() const {
    switch (kind) {
        case StepKind::MEMBER: return node + ":" + name;
        case StepKind::RESULT: {
            std::string listed;
            // Arguments appear as written in the script, so a {"Node": path} shows as its
            // dictionary and not as the node it resolves to.
            for (const Variant& a : args) listed += (listed.empty() ? "" : ", ") + shown(a);
            return node + ":" + name + "(" + listed + ")";
        }
        case StepKind::GROUP: return "group " + name;
        case StepKind::SCENE: return "scene";
        case StepKind::PRINTED: return "printed \"" + name + "\"";
        default: return node.empty() ? name : node + ":" + name;
    }
}

int64_t RunScript::last_frame() const {
    // 0 is a real length; only a negative count means none was given.
    if (frames >= 0) return frames;
    return steps.empty() ? 0 : steps.back().frame;
}

// The parameter is called out and not fault as in the header, because that name would hide the
// fault() function called inside.
std::optional<RunScript> parse_run_script(const std::string& text, const std::string& file, std::string& out) {
    try {
        Json doc;
        try {
            doc = Json::parse(strip_json_comments(text));
        } catch (const Json::parse_error& e) {
            // Thrown from a handler, this leaves the inner try and is caught by the outer one, so
            // JSON and comment errors get the file name in front too.
            fault(e.what());
        } catch (const SceneFault& f) {
            fault(f.what);
        }
        return script_of(doc, file);
    } catch (const Fault& f) {
        out = file + ": " + f.what;
        return std::nullopt;
    }
}

std::optional<RunScript> load_run_script(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file gives an empty text, which the JSON parser refuses, so it too ends as a fault.
    text << in.rdbuf();
    return parse_run_script(text.str(), path, out);
}

}  // namespace engine::runs
