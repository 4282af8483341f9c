/*
 * Appends each artillery blow's amount to an array in order of arrival, so repeated hits can be
 * counted.
 */
#include "game/tests/crush_recorder.h"

namespace game {

REGISTER_CLASS(CrushRecorder, "tests/crush_recorder")

void CrushRecorder::bind(engine::Binder<CrushRecorder>& b) {
    BIND_SETTING(b, artillery_hits, engine::Array());
    BIND_METHOD(b, damage_by_artillery, 100.0);
}

void CrushRecorder::damage_by_artillery(double amount) { artillery_hits.push_back(amount); }

}  // namespace game
