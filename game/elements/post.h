#pragma once

#include <string>

#include "engine/scene/node2d.h"

namespace game {

/// A guard post (`elements/post`): a marker the squad order sends soldiers to. It is listed in
/// `posts` of `units` while it is in the level. As an errand it posts its doer here.
class Post : public engine::Node2D {
    GCLASS(Post, engine::Node2D)
public:
    std::string task_name = "post";

    void _ready() override;

    /// Clears the doer's errand, then sends it to this post.
    void do_task(engine::Node* doer);
    void _on_tree_exited();

    static void bind(engine::Binder<Post>& b);
};

}  // namespace game
