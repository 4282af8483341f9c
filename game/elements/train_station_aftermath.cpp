/*
 * Turns area entries and an interaction at a station into changes to the train or calls on the
 * parent node. Both area handlers go through spend_detector, which accepts the first body named
 * train and then refuses further ones, with a separate flag for each detector.
 */
#include "game/elements/train_station_aftermath.h"

#include "game/script/damageable.h"

namespace game {

REGISTER_CLASS(TrainStationAftermath, "elements/train_station_aftermath")

void TrainStationAftermath::bind(engine::Binder<TrainStationAftermath>& b) {
    BIND_METHOD(b, _on_special_detector_body_shape_entered);
    BIND_METHOD(b, _on_station_enter_body_shape_entered);
    BIND_METHOD(b, _on_dynamic_interact_interact_activated);
}

void TrainStationAftermath::_on_special_detector_body_shape_entered(int64_t, engine::Node* body, int, int) {
    if (!spend_detector("special_detector", boiler_locked, body))
        return;
    // With no fuel the train brakes on its next physics step, and canBurn keeps its boiler from
    // being refilled.
    body->set("canBurn", false);
    body->set("fuel", 0.0);
}

void TrainStationAftermath::_on_station_enter_body_shape_entered(int64_t, engine::Node* body, int, int) {
    if (spend_detector("station_enter", station_entered, body))
        call_if_offered(get_parent(), "entered_station");
}

void TrainStationAftermath::_on_dynamic_interact_interact_activated() { call_if_offered(get_parent(), "endgame"); }

bool TrainStationAftermath::spend_detector(const char* name, bool& spent, const engine::Node* body) {
    if (spent || !body || body->get_name() != "train")
        return false;
    spent = true;
    if (engine::Node* detector = get_node_or_null(name))
        detector->queue_free();
    return true;
}

}  // namespace game
