#include "game/script/g.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <variant>

#include "engine/core/console.h"
#include "engine/platform/files.h"
#include "engine/platform/os.h"
#include "engine/scene/scene_tree.h"
#include "game/script/audio.h"

namespace game {

namespace {

using Member = std::variant<std::string G::*, double G::*, int G::*, bool G::*, engine::Array G::*>;

struct SavedKey {
    const char* key;
    Member member;
    bool names_resource = false;  // the value becomes part of a picture or scene name
};

// The saved members in the order the profile builds and reads them; "save_version" is written
// beside them and never read back.
const SavedKey SAVED_KEYS[] = {
    {"player_head", &G::player_head, true},
    {"player_facial", &G::player_facial, true},
    {"player_hat", &G::player_hat, true},
    {"player_hair", &G::player_hair, true},
    {"player_top", &G::player_top, true},
    {"player_bottom", &G::player_bottom, true},
    {"player_foot", &G::player_foot, true},
    {"player_skinShade", &G::player_skinShade},
    {"player_webbing", &G::player_webbing, true},
    {"player_health", &G::player_health},
    {"player_rank", &G::player_rank},
    {"player_rank_bg", &G::player_rank_bg, true},
    {"player_name", &G::player_name},
    {"inControl", &G::inControl},
    {"food", &G::food},
    {"gold", &G::gold},
    {"streak_taoIbon", &G::streak_taoIbon},
    {"unlocked_levels", &G::unlocked_levels},  // its entries are checked one by one
    {"uno_alive", &G::uno_alive},
    {"dos_alive", &G::dos_alive},
    {"ally_number", &G::ally_number},
    {"enemy_number", &G::enemy_number},
    {"ally_affiliation", &G::ally_affiliation},
    {"enemy_affiliation", &G::enemy_affiliation},
    {"ally_weapon", &G::ally_weapon, true},
    {"enemy_weapon", &G::enemy_weapon, true},
    {"ui_mainHud_size", &G::ui_mainHud_size},
    {"gore", &G::gore},
    {"particles", &G::particles},
    {"gunshot_volume", &G::gunshot_volume},
    {"is_minor", &G::is_minor},
    {"terms_accepted", &G::terms_accepted},
    {"early_mobile", &G::early_mobile},
    {"day_ones", &G::day_ones},
};

const char* const RESET_PLAYER_NAME = "Kestoval Games";
const char* const PROFILE_NOT_SAVED = "The profile could not be saved.";

template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

// A value that becomes one component of a resource name: no path separators, no way up, no
// control characters. Empty is allowed (the default picture).
bool is_plain_name(const std::string& s) {
    if (s.find('/') != std::string::npos || s.find('\\') != std::string::npos ||
        s.find("..") != std::string::npos)
        return false;
    return std::none_of(s.begin(), s.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

// The readers of loaded values: false when the value is not of the member's kind.
bool read_value(const nlohmann::json& v, std::string& out) {
    if (!v.is_string())
        return false;
    out = v.get<std::string>();
    return true;
}

bool read_value(const nlohmann::json& v, double& out) {
    if (!v.is_number() || !std::isfinite(v.get<double>()))
        return false;
    out = v.get<double>();
    return true;
}

// JSON numbers come back as reals or integers; a whole-number member takes them cut toward zero
// when they fit.
bool read_value(const nlohmann::json& v, int& out) {
    if (!v.is_number())
        return false;
    if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT_MAX))
        return false;
    const double d = v.is_number_unsigned() ? double(v.get<uint64_t>()) : std::trunc(v.get<double>());
    if (!std::isfinite(d) || d < double(INT_MIN) || d > double(INT_MAX))
        return false;
    out = int(d);
    return true;
}

bool read_value(const nlohmann::json& v, bool& out) {
    if (!v.is_boolean())
        return false;
    out = v.get<bool>();
    return true;
}

// The level list keeps the texts that can serve as level keys (they become scene names).
bool read_value(const nlohmann::json& v, engine::Array& out) {
    if (!v.is_array())
        return false;
    engine::Array levels;
    int skipped = 0;
    for (const nlohmann::json& entry : v) {
        if (entry.is_string() && is_plain_name(entry.get<std::string>()))
            levels.push_back(entry.get<std::string>());
        else
            ++skipped;
    }
    if (skipped > 0)
        engine::console::print("Skipped " + std::to_string(skipped) +
                               " entries of \"unlocked_levels\" in save file that are not level keys.");
    out = levels;
    return true;
}

void report_ignored(const char* key, const char* why) {
    engine::console::print(std::string("Ignored \"") + key + "\" in save file: " + why + ".");
}

// A profile is one object of plain values and one list of texts: anything nested deeper is no
// profile, and is refused while it is read rather than built in memory first.
constexpr int PROFILE_DEPTH = 2;

struct NestedTooDeep {};

nlohmann::json parse_profile(const std::string& text) {
    using Event = nlohmann::json::parse_event_t;
    return nlohmann::json::parse(text, [](int depth, Event event, const nlohmann::json&) {
        if ((event == Event::object_start || event == Event::array_start) && depth >= PROFILE_DEPTH)
            throw NestedTooDeep{};
        return true;
    });
}

void remove_interrupted_saves() {
    const size_t removed = engine::files::remove_stale_temporaries(G::SAVE_NAME).size();
    if (removed > 0)
        engine::console::print("Removed " + std::to_string(removed) + (removed == 1 ? " temporary file" : " temporary files") +
                               " left by an interrupted save.");
}

nlohmann::json level_list(const engine::Array& levels) {
    nlohmann::json out = nlohmann::json::array();
    for (const engine::Variant& v : levels)
        if (v.is_string())
            out.push_back(v.as_string());
    return out;
}

}  // namespace

REGISTER_CLASS(G, "script/g")

void G::bind(engine::Binder<G>& b) {
    BIND_SETTING(b, game_mode, "campaign");
    BIND_SETTING(b, player_head, "normal");
    BIND_SETTING(b, player_facial, "none");
    BIND_SETTING(b, player_hat, "buri");
    BIND_SETTING(b, player_hair, "flat");
    BIND_SETTING(b, player_top, "white");
    BIND_SETTING(b, player_bottom, "white");
    BIND_SETTING(b, player_foot, "sandals");
    BIND_SETTING(b, player_skinShade, 0.7);
    BIND_SETTING(b, player_webbing, "1");
    BIND_SETTING(b, player_health, 100.0);
    BIND_SETTING(b, player_rank, 14);
    BIND_SETTING(b, player_rank_bg, "black");
    BIND_SETTING(b, player_name, "");
    BIND_SETTING(b, inControl, true);
    BIND_SETTING(b, food, 0);
    BIND_SETTING(b, gold, 0);
    BIND_SETTING(b, max_food, 5000);
    BIND_SETTING(b, max_gold, 5500);
    BIND_SETTING(b, streak_taoIbon, 0);
    BIND_SETTING(b, unlocked_levels, engine::Array{engine::Variant("training")});
    BIND_SETTING(b, uno_alive, true);
    BIND_SETTING(b, dos_alive, true);
    BIND_SETTING(b, ally_number, 1);
    BIND_SETTING(b, enemy_number, 1);
    BIND_SETTING(b, ally_affiliation, "regular");
    BIND_SETTING(b, enemy_affiliation, "american");
    BIND_SETTING(b, ally_weapon, "enslaver");
    BIND_SETTING(b, enemy_weapon, "krag");
    BIND_SETTING(b, ui_mainHud_size, 1.3);
    BIND_SETTING(b, gore, true);
    BIND_SETTING(b, particles, true);
    BIND_SETTING(b, gunshot_volume, 0.75);
    BIND_SETTING(b, is_minor, "unknown");
    BIND_SETTING(b, terms_accepted, false);
    BIND_SETTING(b, early_mobile, true);
    BIND_SETTING(b, day_ones, false);
    BIND_SETTING(b, save_path, "");
    BIND_SETTING(b, is_mobile, false);
    BIND_SETTING(b, gold_ui, nullptr);
    BIND_SETTING(b, food_ui, nullptr);
    BIND_SETTING(b, pinLocation, 0);
    bind_order_permissions(b);

    BIND_METHOD(b, change_gold);
    BIND_METHOD(b, change_food);
    BIND_METHOD(b, get_gold_ui);
    BIND_METHOD(b, get_food_ui);
    BIND_METHOD(b, update_gold_ui);
    BIND_METHOD(b, update_food_ui);
    BIND_METHOD(b, message);
    BIND_METHOD(b, save);
    BIND_METHOD(b, loadSaved);
    BIND_METHOD(b, deleteSaved);
    BIND_METHOD(b, reset_to_defaults);
    BIND_METHOD(b, has_save_file);
    BIND_METHOD(b, make_new);
    BIND_METHOD(b, get_save_file_info);
    BIND_METHOD(b, unlock_level);
    BIND_METHOD(b, unlock_levels);
}

G::G() {
    unlocked_levels.push_back(engine::Variant("training"));
    initial_profile = build_profile();
}

G* G::of(const engine::Node* from) {
    engine::SceneTree* tree = from && from->get_tree() ? from->get_tree() : engine::SceneTree::current();
    if (!tree || !tree->get_root())
        return nullptr;
    return dynamic_cast<G*>(tree->get_root()->get_node_or_null("g"));
}

void G::_ready() {
    remove_interrupted_saves();
    save_path = engine::files::path_of(SAVE_NAME);
    make_new();
    starting = true;
    // A file that could not be read was kept aside: the profile starts anew, as on a first start.
    if (!loadSaved() && !kept_bad_save.empty())
        make_new();
    starting = false;
    call_deferred("get_gold_ui");
    call_deferred("get_food_ui");
    const std::string os = engine::os::get_name();
    is_mobile = os == "Android" || os == "iOS";
    if (!is_mobile)
        engine::os::set_fullscreen(true);
}

void G::change_gold(int amount, const std::string& operation) {
    int64_t value = gold;
    if (operation == "+")
        value += amount;
    else if (operation == "-")
        value -= amount;
    else if (operation == "=")
        value = amount;
    gold = int(std::clamp<int64_t>(value, 0, INT_MAX));
    emit_on_hub("gold_changed");
    update_gold_ui();
}

void G::change_food(int amount, const std::string& operation) {
    int64_t value = food;
    if (operation == "+")
        value += amount;
    else if (operation == "-")
        value -= amount;
    food = int(std::clamp<int64_t>(value, 0, INT_MAX));
    emit_on_hub("food_changed");
    update_food_ui();
}

engine::Node* G::get_gold_ui() {
    engine::Node* bar = bind_bar(gold_ui, "bar_gold_ui");
    update_gold_ui();
    return bar;
}

engine::Node* G::get_food_ui() {
    engine::Node* bar = bind_bar(food_ui, "bar_food_ui");
    update_food_ui();
    return bar;
}

void G::update_gold_ui() { refresh_bar(gold_ui, max_gold, gold); }
void G::update_food_ui() { refresh_bar(food_ui, max_food, food); }

void G::message(const std::string& msg_text) {
    engine::SceneTree* tree = get_tree();
    // Before the first scene exists (the very first start) there is nothing to show a toast over.
    if (!tree || !tree->get_current_scene())
        return;
    engine::Node* toast = instantiate_if_present("ui/message");
    if (!toast) {
        engine::console::print("Message scene not found: " + msg_text);
        return;
    }
    if (engine::Node* text = toast->get_node_or_null("text"))
        text->set("text", msg_text);
    tree->get_root()->add_child(toast);
}

bool G::save() {
    // A save file that could not be read is never written over: it is set aside first, and while
    // that fails nothing is saved, so the player's progress is never lost.
    if (unread_file_kept && has_save_file() && !set_aside_bad_save()) {
        engine::console::print("The profile was not saved: the save file that could not be read is kept as it is.");
        return false;
    }
    unread_file_kept = false;
    // Replace, not strict: a name typed with broken UTF-8 must not stop the profile from saving.
    const std::string text = build_profile().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return engine::files::write_file_atomic(SAVE_NAME, text);
}

bool G::loadSaved() {
    if (!has_save_file()) {
        engine::console::print("No save file found, using defaults.");
        return false;
    }
    if (const int64_t bytes = engine::files::size(SAVE_NAME); bytes > int64_t(MAX_SAVE_BYTES)) {
        engine::console::print("Failed to parse save JSON: the file holds " + std::to_string(bytes) +
                               " bytes, more than any profile (" + std::to_string(MAX_SAVE_BYTES) + ")");
        return fail_load();
    }
    std::optional<std::string> text = engine::files::read_file(SAVE_NAME);
    if (!text) {
        engine::console::print("Failed to open save file.");
        return fail_load();
    }
    nlohmann::json profile;
    try {
        profile = parse_profile(*text);
    } catch (const NestedTooDeep&) {
        engine::console::print("Failed to parse save JSON: nested deeper than a profile");
        return fail_load();
    } catch (const std::exception& e) {  // a JSON fault, or no memory left: the file is kept either way
        engine::console::print(std::string("Failed to parse save JSON: ") + e.what());
        return fail_load();
    }
    if (!profile.is_object()) {
        engine::console::print("Failed to parse save JSON: the top level is not an object");
        return fail_load();
    }
    unread_file_kept = false;
    apply_profile(profile);
    engine::console::print("Save loaded successfully!");
    emit_on_hub("gold_changed");
    emit_on_hub("food_changed");
    return true;
}

bool G::deleteSaved() {
    if (!has_save_file()) {
        engine::console::print("No save file to delete.");
        return false;
    }
    if (engine::files::path_of(SAVE_NAME).empty()) {
        engine::console::print("Failed to access user directory.");
        return false;
    }
    const int error = engine::files::remove(SAVE_NAME);
    if (error != 0) {
        engine::console::print("Failed to delete save file. Error code: " + std::to_string(error));
        return false;
    }
    engine::console::print("Save file deleted successfully.");
    message("Save Deleted.");
    return true;
}

void G::reset_to_defaults() {
    apply_profile(initial_profile);
    player_name = RESET_PLAYER_NAME;
    message("Reset to defaults.");
    save();
}

bool G::has_save_file() { return engine::files::exists(SAVE_NAME); }

void G::make_new() {
    if (has_save_file())
        return;
    reset_to_defaults();
    if (save())
        engine::console::print("New save created.");
}

engine::Dictionary G::get_save_file_info() {
    engine::Dictionary info;
    if (!has_save_file()) {
        info["exists"] = false;
        return info;
    }
    if (!engine::files::read_file(SAVE_NAME))
        return info;
    info["exists"] = true;
    info["size"] = engine::files::size(SAVE_NAME);
    info["modified_time"] = engine::files::modified_time(SAVE_NAME);
    return info;
}

void G::unlock_level(const std::string& level) {
    if (add_level(level))
        save_or_report();
}

void G::unlock_levels(const engine::Array& levels) {
    for (const engine::Variant& level : levels)
        if (level.is_string())
            add_level(level.as_string());
    save_or_report();
}

nlohmann::json G::build_profile() const {
    nlohmann::json profile = nlohmann::json::object();
    for (const SavedKey& k : SAVED_KEYS) {
        std::visit(Overload{
                       [&](engine::Array G::*member) { profile[k.key] = level_list(this->*member); },
                       [&](auto member) { profile[k.key] = this->*member; },
                   },
                   k.member);
    }
    profile["save_version"] = SAVE_VERSION;
    return profile;
}

void G::apply_profile(const nlohmann::json& profile) {
    for (const SavedKey& k : SAVED_KEYS) {
        auto found = profile.find(k.key);
        if (found == profile.end())
            continue;
        const nlohmann::json& v = *found;
        if (k.names_resource && v.is_string() && !is_plain_name(v.get<std::string>())) {
            report_ignored(k.key, "not a plain resource name");
            continue;
        }
        // A value of the wrong kind keeps the member as it is, with a line, rather than loading junk.
        if (!std::visit([&](auto member) { return read_value(v, this->*member); }, k.member))
            report_ignored(k.key, "wrong kind of value");
    }
}

engine::Node* G::bind_bar(engine::Handle<engine::Node>& bar, const char* group) {
    engine::SceneTree* tree = get_tree();
    bar = tree ? tree->get_first_node_in_group(group) : nullptr;
    return bar.get();
}

void G::refresh_bar(const engine::Handle<engine::Node>& bar, int max_value, int value) {
    engine::Node* node = bar.get();
    if (!node)
        return;
    node->set("max_value", max_value);
    node->set("value", value);
}

void G::emit_on_hub(const char* signal) {
    engine::SceneTree* tree = get_tree();
    engine::Node* hub = tree && tree->get_root() ? tree->get_root()->get_node_or_null("s") : nullptr;
    if (hub)
        hub->emit_signal(signal);
}

/// Whether `level` was new to the unlocked levels (it is appended then).
bool G::add_level(const std::string& level) {
    for (const engine::Variant& v : unlocked_levels)
        if (v.is_string() && v.as_string() == level)
            return false;
    unlocked_levels.push_back(engine::Variant(level));
    return true;
}

// Progress that could not be written is still held for this run; the player hears that it is
// not kept.
void G::save_or_report() {
    if (save())
        return;
    engine::console::print(PROFILE_NOT_SAVED);
    message(PROFILE_NOT_SAVED);
}

// A file that does not load is the player's progress all the same: it is kept, never replaced.
bool G::fail_load() {
    unread_file_kept = !set_aside_bad_save();
    return false;
}

// Every broken file keeps a name of its own (variable.save.bad, variable.save.bad.1, ...), and the
// player hears once, on the console and in a toast, what became of the profile and of the file.
bool G::set_aside_bad_save() {
    kept_bad_save = engine::files::move_to_free_name(SAVE_NAME, BAD_SAVE_NAME);
    if (kept_bad_save.empty())
        return false;
    const std::string reset = starting ? "The save file could not be read, so the profile was reset. "
                                       : "The save file could not be read, so the profile in play is saved anew. ";
    engine::console::print(reset + "The old file is kept as " + engine::files::path_of(kept_bad_save) + ".");
    const std::string toast = reset + "The old file is kept as " + kept_bad_save + ".";
    // At start-up no scene exists yet to show a toast over: it waits for the end of the first frame.
    engine::SceneTree* tree = get_tree();
    if (tree && tree->get_current_scene())
        message(toast);
    else
        call_deferred("message", toast);
    return true;
}

}  // namespace game
