/*
 * Signs the post in with `units` on entering the level and out on leaving, and turns the errand
 * into a call of the doer's own `post` method.
 */
#include "game/elements/post.h"

#include "game/script/damageable.h"
#include "game/script/units.h"

namespace game {

REGISTER_CLASS(Post, "elements/post")

void Post::bind(engine::Binder<Post>& b) {
    BIND_SETTING(b, task_name, "post");
    BIND_METHOD(b, do_task);
    BIND_METHOD(b, _on_tree_exited);
}

void Post::_ready() {
    if (Units* units = Units::of(this))
        units->add_post(this);
}

void Post::do_task(engine::Node* doer) {
    if (!doer)
        return;
    if (doer->has_member("task"))
        doer->set("task", engine::Variant());
    call_if_offered(doer, "post", {engine::Variant(this)});
}

void Post::_on_tree_exited() {
    // Looked up without a node, unlike in _ready, because the post has already left the tree by
    // now.
    if (Units* units = Units::of())
        units->remove_post(this);
}

}  // namespace game
