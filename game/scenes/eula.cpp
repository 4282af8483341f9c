/*
 * Both page buttons go through scroll(), which limits current_index, puts the camera on that page
 * and lets update_progress() bring the bar to the matching percentage. progress_move keeps the
 * last tween so that the next update can stop it.
 */
#include "game/scenes/eula.h"

#include <algorithm>

#include "engine/platform/os.h"
#include "engine/render/camera_2d.h"
#include "engine/scene/tween.h"
#include "engine/ui/range.h"
#include "game/script/g.h"
#include "game/script/screens.h"

namespace game {

REGISTER_CLASS(Eula, "scenes/eula")

void Eula::bind(engine::Binder<Eula>& b) {
    BIND_SETTING(b, current_index, 0);
    BIND_SETTING(b, privacy_url, "https://insurrecto.example/privacy");
    BIND_METHOD(b, scroll);
    BIND_METHOD(b, update_progress);
    BIND_METHOD(b, normal_exit);
    BIND_METHOD(b, game_exit);
    BIND_METHOD(b, _on_up_pressed);
    BIND_METHOD(b, _on_down_pressed);
    BIND_METHOD(b, _on_accept_pressed);
    BIND_METHOD(b, _on_exit_pressed);
    BIND_METHOD(b, _on_privacy_pressed);
}

void Eula::_ready() {
    // The bar's range is fixed first, because update_progress() works in percent.
    if (auto* bar = get_node_as<engine::Range>("canvas/progress")) {
        bar->set_min(0);
        bar->set_max(100);
    }
    update_progress(false);
}

void Eula::scroll(const std::string& where) {
    // Any other word keeps the page and only sets camera and bar again.
    if (where == "up")
        current_index = std::max(current_index - 1, 0);
    else if (where == "down")
        current_index = std::min(current_index + 1, LAST_PAGE);
    if (auto* cam = get_node_as<engine::Camera2D>("cam")) {
        cam->position.y = PAGES[current_index];
        // Makes the camera jump; with smoothing it would glide across the text between the pages.
        cam->reset_smoothing();
    }
    update_progress(true);
}

void Eula::update_progress(bool animate) {
    auto* bar = get_node_as<engine::Range>("canvas/progress");
    if (!bar)
        return;
    // LAST_PAGE is 7, so index 0 gives 0, index 3 about 42.9 and index 7 gives 100. Without the
    // cast the integer division would give 0 up to the last page.
    const double target = double(current_index) / LAST_PAGE * 100.0;
    // A tween left running would keep writing its old target over the new value.
    if (progress_move)
        progress_move->kill();
    if (!animate) {
        bar->set_value(target);
        return;
    }
    progress_move = create_tween();
    progress_move->set_trans(engine::Tween::TRANS_CUBIC)->set_ease(engine::Tween::EASE_OUT);
    progress_move->tween_property(bar, "value", target, PROGRESS_MOVE);
}

void Eula::normal_exit() {
    if (G* g = G::of(this)) {
        g->terms_accepted = true;
        g->save_or_report();
    }
    screens::leave_by(this, "exit");
}

void Eula::game_exit() { engine::os::quit(); }

void Eula::_on_privacy_pressed() { engine::os::open_link(privacy_url); }

}  // namespace game
