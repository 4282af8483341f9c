/*
 * Loads scene files by name, keeps them in a cache and builds a new node tree from them for each
 * instance. The builder first makes the nodes from the top down, then resolves path settings,
 * checks animation tracks and makes the connections, because these may refer to nodes anywhere in
 * the scene. A fault is thrown as a SceneFault and passes through the nested builds unreported.
 * The two outer entry points, load_scene_text and PackedScene::instantiate, turn it into a console
 * line and a null result.
 */
#include "engine/scene/packed_scene.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/console.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"

namespace engine {

namespace {

// "levels/cave" gives "cave". Without a slash rfind returns npos, and adding 1 wraps to 0, so the
// whole name is kept.
std::string last_name_of(const std::string& scene) { return scene.substr(scene.rfind('/') + 1); }

// Builds the nodes of one scene file; throws SceneFault. The caller owns what it returns.
class SceneBuilder {
public:
    // Keeps a reference, so the description has to outlive the builder. One builder serves one
    // build, as its lists are not emptied afterwards.
    explicit SceneBuilder(const SceneDesc& scene) : scene(scene) {}

    std::unique_ptr<Node> build(const std::string& scene_name);

private:
    // A setting whose value is a path, put off until the whole scene exists. It carries its place
    // in the file, which a late fault still has to name.
    struct PendingPath {
        Node* holder;
        std::string member;
        NodePath path;
        std::string place;
    };

    Node* make_node(const NodeDesc& desc) const;
    void fill(Node* node, const NodeDesc& desc);
    void dress(Node* node, const NodeDesc& desc);
    Node* place_for(Node* node, const NodeDesc& child) const;
    void apply_settings(Node* node, const SettingList& settings, const std::string& place);
    void give_animations(Node* node, const NodeDesc& desc);
    void resolve(const PendingPath& pending) const;
    void connect(Node* root, const ConnectionDesc& c) const;
    void check_tracks(const AnimationPlayer* player, const NodeDesc& desc) const;

    const SceneDesc& scene;
    std::vector<PendingPath> pending_paths;
    // Points into the scene description, which stays unchanged during the build.
    std::vector<std::pair<const AnimationPlayer*, const NodeDesc*>> players;
    std::vector<Node*> written_here;  // nodes this file makes, which the scene root owns
};

std::unique_ptr<Node> SceneBuilder::build(const std::string& scene_name) {
    // Owned from the start, so a fault in a later step frees the tree built so far.
    std::unique_ptr<Node> root(make_node(scene.root));
    // An instanced root without a name of its own keeps the one its own file gave it.
    if (scene.root.name.empty() && !scene.root.instance) root->set_name(last_name_of(scene_name));
    root->set_scene_file_path(scene_name);
    fill(root.get(), scene.root);
    // Nodes inside an instanced scene are not in this list and keep the owner from their own file;
    // only the top node of the instance is owned by this root.
    for (Node* node : written_here)
        if (node != root.get()) node->set_owner(root.get());
    // Comes before the track check, because a player's root_node can itself be one of these paths.
    for (const PendingPath& pending : pending_paths) resolve(pending);
    for (const auto& [player, desc] : players) check_tracks(player, *desc);
    // Connections come last, so the settings applied during the build do not call the connected
    // methods.
    for (const ConnectionDesc& c : scene.connections) connect(root.get(), c);
    return root;
}

Node* SceneBuilder::make_node(const NodeDesc& desc) const {
    // Builds the other file completely, with its own paths, tracks and connections, before
    // anything from this entry is applied to it.
    if (desc.instance) return desc.instance->build_checked().release();
    if (!ClassDB::exists(desc.type)) scene_fault(desc.place, "unknown class \"" + desc.type + "\"");
    Object* object = ClassDB::create(desc.type);
    Node* node = dynamic_cast<Node*>(object);
    if (!node) {
        // Nothing else holds the object yet, so it has to be freed before the fault is thrown.
        delete object;
        scene_fault(desc.place, "class \"" + desc.type + "\" is not a node");
    }
    return node;
}

// The node is already in its parent, so a fault frees it with the rest of the scene.
void SceneBuilder::fill(Node* node, const NodeDesc& desc) {
    written_here.push_back(node);
    // A new child already has a name from add_child, its class name if it had none; the name in
    // the file replaces it here.
    if (!desc.name.empty()) node->set_name(desc.name);
    dress(node, desc);
}

// What a file gives a node, its own or one it edits: settings, groups, animations, children.
void SceneBuilder::dress(Node* node, const NodeDesc& desc) {
    apply_settings(node, desc.settings, desc.place);
    // Applied before this entry's children are made, so an override reaches only nodes that are
    // there already, such as those of an instance.
    for (const auto& [path, settings] : desc.overrides) {
        Node* target = node->get_node_or_null(NodePath(path));
        if (!target) scene_fault(desc.place, "broken path \"" + path + "\" in \"overrides\"");
        apply_settings(target, settings, desc.place + "/" + path);
    }
    for (const std::string& group : desc.groups) node->add_to_group(group);
    give_animations(node, desc);
    for (const NodeDesc& child_desc : desc.children) {
        Node* parent = place_for(node, child_desc);
        if (child_desc.edits()) {
            // An edited node is dressed but not filled: it keeps its name and its owner. place_for
            // has made sure that it exists.
            dress(parent->get_node_or_null(NodePath(child_desc.name)), child_desc);
            continue;
        }
        Node* child = make_node(child_desc);
        // The scene under construction is in no tree, so this links the child without any enter or
        // ready handlers; they run when the finished scene is added to one.
        parent->add_child(child);
        fill(child, child_desc);
    }
}

// Where a child entry goes: under `node`, or under the node its "parent" names, which an edit
// must hold already and a new node must not.
Node* SceneBuilder::place_for(Node* node, const NodeDesc& child) const {
    if (child.parent.empty()) return node;
    Node* parent = node->get_node_or_null(NodePath(child.parent));
    if (!parent) scene_fault(child.place, "broken path \"" + child.parent + "\" for \"parent\"");
    const bool there = parent->has_node(NodePath(child.name));
    if (child.edits() && !there) scene_fault(child.place, "no node \"" + child.name + "\" to edit");
    // Refused here, because Node would otherwise give the newcomer a suffix, and paths in the file
    // would lead to the other node.
    if (!child.edits() && there) scene_fault(child.place, "a node named \"" + child.name + "\" is there already");
    return parent;
}

void SceneBuilder::apply_settings(Node* node, const SettingList& settings, const std::string& place) {
    for (const auto& [member, value] : settings) {
        if (!node->has_member(member))
            scene_fault(place, "unknown member \"" + member + "\" of class " + node->get_class());
        // The node a path leads to may come later in the file, so the value waits for resolve.
        if (const NodePath* path = value.get_if<NodePath>()) {
            pending_paths.push_back({node, member, *path, place});
            continue;
        }
        console::Capture kind_fault;  // the object reports a wrong kind; we say where it is
        if (!node->set(member, value)) {
            const std::string line = kind_fault.lines().empty() ? "" : kind_fault.lines().front();
            // Only the part of the object's message from "expects" on is kept; the place and the
            // member are already in the fault. Without such a message the fault gives no reason.
            const size_t reason = line.find("expects");
            scene_fault(place, "bad value for member \"" + member + "\"" +
                                   (reason == std::string::npos ? "" : ": " + line.substr(reason)));
        }
    }
}

void SceneBuilder::give_animations(Node* node, const NodeDesc& desc) {
    if (desc.animations.empty()) return;
    auto* player = dynamic_cast<AnimationPlayer*>(node);
    if (!player) scene_fault(desc.place, "\"animations\" belong to an AnimationPlayer, not a " + node->get_class());
    for (const Animation& anim : desc.animations) player->add_animation(anim);
    // Only the animations from this entry are checked later. Those that an instanced player
    // brought along were checked in its own build.
    players.emplace_back(player, &desc);
}

// Tracks name nodes below the player's root node, which may be anywhere in the scene: checked
// once the scene is whole.
void SceneBuilder::check_tracks(const AnimationPlayer* player, const NodeDesc& desc) const {
    // The path starts at the player, and the track paths below start at the node it leads to.
    Node* root = player->get_node_or_null(player->root_node);
    if (!root)
        scene_fault(desc.place, "broken path \"" + player->root_node.to_string() + "\" for member \"root_node\"");
    for (const Animation& anim : desc.animations) {
        // The lines after each call use the target without another test, so this has to throw and
        // not return.
        auto track_fault = [&](const std::string& what) {
            scene_fault(desc.place, "animation \"" + anim.name + "\": " + what);
        };
        for (const AnimationTrack& track : anim.tracks) {
            Node* target = root->get_node_or_null(track.path.get_as_node_path());
            if (!target) track_fault("broken path \"" + track.path.to_string() + "\" in a track");
            // The node part of a track path picks the target and the first subname the member:
            // "Arm:rotation" needs a node Arm with a member rotation.
            if (track.kind == AnimationTrack::VALUE && !target->has_member(track.path.get_subnames().front()))
                track_fault("unknown member \"" + track.path.get_subnames().front() + "\" of class " +
                            target->get_class());
            // Each key names its own method, so they are tested one by one.
            if (track.kind == AnimationTrack::METHOD)
                for (const AnimationKey& key : track.keys) {
                    const std::string method = key.value.as_dictionary().get("method").as_string();
                    if (!target->has_method(method))
                        track_fault("unknown method \"" + method + "\" of class " + target->get_class());
                }
        }
    }
}

// A handle member gets the node; a path member keeps the path, which must lead somewhere.
void SceneBuilder::resolve(const PendingPath& p) const {
    // Starts at the node that holds the member, not at the scene root.
    Node* target = p.holder->get_node_or_null(p.path);
    if (!target) scene_fault(p.place, "broken path \"" + p.path.to_string() + "\" for member \"" + p.member + "\"");
    const SettingInfo* info = p.holder->get_class_info().find_setting(p.member);
    // A member with no declared type gets the node as well; one that is not among the class's
    // settings gets the path.
    const bool wants_node = info && (info->type == Variant::OBJECT || info->type == Variant::NIL);
    console::Capture kind_fault;
    if (!p.holder->set(p.member, wants_node ? Variant(target) : Variant(p.path)))
        scene_fault(p.place, "member \"" + p.member + "\" cannot hold the " + target->get_class() + " at \"" +
                                 p.path.to_string() + "\"");
}

// Both ends are looked up from the scene root, so "." stands for the root itself.
void SceneBuilder::connect(Node* root, const ConnectionDesc& c) const {
    Node* from = root->get_node_or_null(NodePath(c.from));
    if (!from) scene_fault(place_of(c.from), "broken path \"" + c.from + "\" in a connection");
    Node* to = root->get_node_or_null(NodePath(c.to));
    if (!to) scene_fault(place_of(c.to), "broken path \"" + c.to + "\" in a connection");
    if (!from->has_signal(c.signal))
        scene_fault(place_of(c.from), "unknown signal \"" + c.signal + "\" of class " + from->get_class());
    if (!to->has_method(c.method))
        scene_fault(place_of(c.to), "unknown method \"" + c.method + "\" of class " + to->get_class());
    Callable callable(to, c.method);
    // Each round wraps the callable from the round before, adding the bound values in file order.
    for (const Variant& bound : c.binds) callable = callable.bind(bound);
    const uint32_t flags =
        (c.deferred ? uint32_t(CONNECT_DEFERRED) : 0u) | (c.one_shot ? uint32_t(CONNECT_ONE_SHOT) : 0u);
    console::Capture refused;
    // The signal and the method are known to exist by now, so a refusal is reported as a repeated
    // connection.
    if (!from->connect(c.signal, callable, flags))
        scene_fault(place_of(c.from), "signal \"" + c.signal + "\" is connected to \"" + c.method + "\" twice");
}

// Scenes being loaded right now, innermost last: an instance of one of them would contain itself.
std::vector<std::string>& loading() {
    static std::vector<std::string> names;
    return names;
}

// Takes the name off again on every way out, exceptions included. Nested loads end before the
// outer one, so the last name is the guard's own.
struct LoadingGuard {
    explicit LoadingGuard(const std::string& name) { loading().push_back(name); }
    ~LoadingGuard() { loading().pop_back(); }
};

std::map<std::string, std::shared_ptr<PackedScene>>& cache() {
    static std::map<std::string, std::shared_ptr<PackedScene>> scenes;
    return scenes;
}

void report(const std::string& file, const SceneFault& f) {
    console::error(file + ": " + (f.node.empty() ? "" : "node \"" + f.node + "\": ") + f.what);
}

bool read_file(const std::string& path, std::string& text) {
    // Binary mode keeps the bytes as they are on disk, with no translation of line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

}  // namespace

// If scene A holds B and B asks for A again, the list is A, B and the answer for A is true.
bool is_loading_scene(const std::string& name) {
    return std::find(loading().begin(), loading().end(), name) != loading().end();
}

PackedScene::PackedScene(std::string name, std::shared_ptr<const SceneDesc> desc)
    : scene_name(std::move(name)), desc(std::move(desc)) {}

std::unique_ptr<Node> PackedScene::build_checked() const {
    try {
        return SceneBuilder(*desc).build(scene_name);
    } catch (SceneFault& f) {
        // Only the innermost build fills this in, so a fault inside an instanced scene keeps the
        // name of that file on its way out. The catch is by reference and the bare throw passes on
        // the same object, so the change is kept.
        if (f.file.empty()) f.file = desc->file;
        throw;
    }
}

// The caller owns the tree it gets; a fault is reported and gives null.
Node* PackedScene::instantiate() const {
    try {
        return build_checked().release();
    } catch (const SceneFault& f) {
        report(f.file, f);
    } catch (const std::exception& e) {
        report(desc->file, SceneFault{"", e.what(), ""});
    }
    return nullptr;
}

std::shared_ptr<PackedScene> load_scene(const std::string& name) {
    if (auto it = cache().find(name); it != cache().end()) return it->second;
    if (!resources::is_safe_name(name)) {
        console::error("unsafe scene name \"" + name + "\"");
        return nullptr;
    }
    const std::string file = resources::path_of(name, ".json");
    std::string text;
    if (!read_file(file, text)) {
        console::error(file + ": no such scene file");
        return nullptr;
    }
    std::shared_ptr<PackedScene> scene = load_scene_text(name, text, file);
    // A failed load is not kept, so the next call reads the file again.
    if (scene) cache()[name] = scene;
    return scene;
}

std::shared_ptr<PackedScene> load_scene_text(const std::string& name, const std::string& text,
                                             const std::string& file) {
    // Covers both the parse and the trial build, so the scene counts as loading during either.
    LoadingGuard guard(name);
    std::shared_ptr<PackedScene> scene;
    try {
        scene = std::make_shared<PackedScene>(name, std::make_shared<SceneDesc>(parse_scene(text, file)));
        // The tree from this trial is freed at once; only the description is kept.
        scene->build_checked();  // a scene that cannot be built does not load
    } catch (const SceneFault& f) {
        report(f.file.empty() ? file : f.file, f);
        scene = nullptr;
    } catch (const SceneAlreadyReported&) {
        // Its message is already on the console, so nothing is printed a second time.
        scene = nullptr;
    } catch (const std::exception& e) {  // nothing in a file may take the game down
        report(file, SceneFault{"", e.what(), ""});
        scene = nullptr;
    }
    return scene;
}

Node* instantiate_scene(const std::string& name) {
    std::shared_ptr<PackedScene> scene = load_scene(name);
    return scene ? scene->instantiate() : nullptr;
}

// Scenes still held elsewhere live on through their shared pointers; the next load_scene reads the
// file anew.
void clear_scene_cache() { cache().clear(); }

}  // namespace engine
