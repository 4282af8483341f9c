#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/handle.h"
#include "engine/scene/node.h"

namespace game {

/// The profile service `g`: the player's profile and its save file "variable.save", the gold and
/// food counters with their bars, the toast, and the values that belong to the current scene
/// (game mode, caps, order permissions). Lives directly under the root for the whole run.
class G : public engine::Node {
    GCLASS(G, engine::Node)

public:
    static constexpr const char* SAVE_NAME = "variable.save";
    static constexpr const char* BAD_SAVE_NAME = "variable.save.bad";
    static constexpr const char* SAVE_VERSION = "1.0";
    /// No profile comes near this size: a larger file is broken, and is never read whole.
    static constexpr size_t MAX_SAVE_BYTES = 4 << 20;

    std::string game_mode = "campaign";
    std::string player_head = "normal";
    std::string player_facial = "none";
    std::string player_hat = "buri";
    std::string player_hair = "flat";
    std::string player_top = "white";
    std::string player_bottom = "white";
    std::string player_foot = "sandals";
    double player_skinShade = 0.7;
    std::string player_webbing = "1";
    double player_health = 100.0;
    int player_rank = 14;
    std::string player_rank_bg = "black";
    std::string player_name;
    bool inControl = true;
    int food = 0;
    int gold = 0;
    int max_food = 5000;
    int max_gold = 5500;
    int streak_taoIbon = 0;
    engine::Array unlocked_levels;  // level keys in the order of unlocking; ["training"] at first
    bool uno_alive = true;
    bool dos_alive = true;
    int ally_number = 1;
    int enemy_number = 1;
    std::string ally_affiliation = "regular";
    std::string enemy_affiliation = "american";
    std::string ally_weapon = "enslaver";
    std::string enemy_weapon = "krag";
    double ui_mainHud_size = 1.3;
    bool gore = true;
    bool particles = true;
    double gunshot_volume = 0.75;
    std::string is_minor = "unknown";
    bool terms_accepted = false;
    bool early_mobile = true;
    bool day_ones = false;
    std::string save_path;  // full path of the save file, known once the service is ready
    engine::Handle<engine::Node> gold_ui;  // the bound bars; none once their scene is gone
    engine::Handle<engine::Node> food_ui;
    bool is_mobile = false;
    int pinLocation = 0;  // the level-select pin the player stands at; nothing sets it yet

    bool canFuego = false;
    bool canRally = false;
    bool canHold = false;
    bool canAim = false;
    bool canCharge = false;
    bool canArtillery = false;
    bool canWedge = false;
    bool canPost = false;

    G();

    /// The service under the root of the tree `from` lives in (or of the running tree); none when absent.
    static G* of(const engine::Node* from = nullptr);

    void _ready() override;

    void change_gold(int amount, const std::string& operation);
    void change_food(int amount, const std::string& operation);
    engine::Node* get_gold_ui();
    engine::Node* get_food_ui();
    void update_gold_ui();
    void update_food_ui();
    void message(const std::string& msg_text);
    bool save();
    bool loadSaved();
    bool deleteSaved();
    void reset_to_defaults();
    bool has_save_file();
    void make_new();
    engine::Dictionary get_save_file_info();
    /// Appends the level key once and saves; a save that fails is told on the console and in a toast.
    void unlock_level(const std::string& level);
    /// Appends each key not yet unlocked, then saves once, whether or not one was new; a save that
    /// fails is told once, as by `unlock_level`.
    void unlock_levels(const engine::Array& levels);
    /// Saves; a save that fails is told on the console and in a toast ("The profile could not be
    /// saved."), and what it held stays for this run.
    void save_or_report();

    /// The 35-key object that `save` writes.
    nlohmann::json build_profile() const;
    /// Takes every saved key present in `profile` whose value has the member's kind; the rest keep
    /// their value, each refusal with one console line.
    void apply_profile(const nlohmann::json& profile);

    static void bind(engine::Binder<G>& b);

private:
    nlohmann::json initial_profile;  // the members as constructed: the defaults of a new profile
    engine::Node* bind_bar(engine::Handle<engine::Node>& bar, const char* group);
    void refresh_bar(const engine::Handle<engine::Node>& bar, int max_value, int value);
    void emit_on_hub(const char* signal);
    bool fail_load();
    bool set_aside_bad_save();
    bool add_level(const std::string& level);

    bool unread_file_kept = false;  // a file that did not load could not be set aside: never write over it
    bool starting = false;          // in the start-up of the service
    std::string kept_bad_save;      // where the last file that did not load was kept
};

/// The eight order permissions, false by default, as `g` and the scene setter expose them.
template <class T>
void bind_order_permissions(engine::Binder<T>& b) {
    BIND_SETTING(b, canFuego, false);
    BIND_SETTING(b, canRally, false);
    BIND_SETTING(b, canHold, false);
    BIND_SETTING(b, canAim, false);
    BIND_SETTING(b, canCharge, false);
    BIND_SETTING(b, canArtillery, false);
    BIND_SETTING(b, canWedge, false);
    BIND_SETTING(b, canPost, false);
}

}  // namespace game
