#pragma once

#include <string>

#include "engine/scene/node2d.h"

namespace game {

/// A notice board `elements/notice_board`: a usable object whose prompt offers to read it; reading
/// prints its `notice` and shows it as a toast. It stays usable.
class NoticeBoard : public engine::Node2D {
    GCLASS(NoticeBoard, engine::Node2D)

public:
    std::string object_name = "Notice board";
    std::string action_name = "Read";
    std::string notice;

    void _ready() override;

    void show_interact_ui();
    void hide_interact_ui();
    void interacted();

    static void bind(engine::Binder<NoticeBoard>& b);
};

}  // namespace game
