// The dialogue column: its lines, their colours, their lives, and its size on a phone.

#include <string>
#include <vector>

#include "engine/scene/packed_scene.h"
#include "engine/ui/label.h"
#include "game/ui/dialogue_manager.h"
#include "tests/game/script/test_g_fixture.h"

namespace game::testing {
namespace {

// Runs the dialogue column in a scene with the game's services started; `g` is the object that
// start-up returns, through which a test can switch to a phone.
class DialogueTest : public ProfileTest {
protected:
    G* g = nullptr;

    void SetUp() override {
        ProfileTest::SetUp();
        g = start_services();
        // column() hangs its node under the current scene, so a scene has to be entered before any
        // test body runs.
        enter_scene();
    }

    // Each call builds one more column, owned by the current scene.
    DialogueManager* column() {
        auto* manager = dynamic_cast<DialogueManager*>(engine::instantiate_scene("ui/dialogue_manager"));
        EXPECT_NE(manager, nullptr);
        tree.get_current_scene()->add_child(manager);
        return manager;
    }
    // Direct children of the box in their order. A line that is fading still counts until it has
    // left the tree.
    static std::vector<engine::Node*> lines_of(DialogueManager* manager) {
        return manager->get_node("mask/vbox")->get_children();
    }
};

// Names match by exact case, so "Red" and "WHITE" get the same blue as an empty name, and so does
// "green".
TEST_F(DialogueTest, ColourNamesTintTheLineAndEveryOtherNameGivesBlue) {
    DialogueManager* manager = column();
    ASSERT_TRUE(manager->is_in_group("dialogue"));
    const struct {
        const char* name;
        const char* html;
    } cases[] = {{"red", "#ad1010"},   {"white", "#f8f8f8"}, {"yellow", "#f3cd3d"}, {"green", "#85B3DE"},
                 {"Red", "#85B3DE"},   {"", "#85B3DE"},      {"WHITE", "#85B3DE"}};
    for (const auto& c : cases) {
        manager->call("say", "Fire!", 5.0, c.name);
        // No frame passes between the calls, so the lines pile up and the newest is the last
        // child.
        auto* line = dynamic_cast<engine::CanvasItem*>(lines_of(manager).back());
        // Both colours go through to_html(false), which leaves out alpha and evens out the letter
        // case of the table's hex digits.
        EXPECT_EQ(line->modulate.to_html(false), engine::Color::html(c.html).to_html(false)) << c.name;
    }
}

TEST_F(DialogueTest, ALineStaysItsLifeFadesHalfASecondAndLeaves) {
    DialogueManager* manager = column();
    manager->call("say", "Fire!");
    ASSERT_EQ(lines_of(manager).size(), 1u);
    auto* line = dynamic_cast<engine::Label*>(lines_of(manager)[0]);
    ASSERT_TRUE(line->is_class("script/fade_in_x"));
    EXPECT_EQ(line->get_text(), "Fire!");
    EXPECT_EQ(line->modulate.to_html(false), "f8f8f8");
    // Without a given life a line lasts 5 seconds, 300 frames at 60 a second. Frame 299 is still
    // opaque, frame 315 is halfway through the 30 frames of fading, and frame 333 is past the end
    // at 330.
    step_frames(299);
    EXPECT_DOUBLE_EQ(line->modulate.a, 1.0);
    step_frames(16);
    EXPECT_GT(line->modulate.a, 0.3);
    EXPECT_LT(line->modulate.a, 0.7);
    step_frames(18);
    EXPECT_TRUE(lines_of(manager).empty());
}

TEST_F(DialogueTest, LinesStandInCallOrderAndEachLeavesOnItsOwnTime) {
    DialogueManager* manager = column();
    for (int i = 1; i <= 5; ++i)
        manager->call("say", "line " + std::to_string(i), double(i));
    std::vector<engine::Node*> shown = lines_of(manager);
    ASSERT_EQ(shown.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(shown[i]->get("text").as_string(), "line " + std::to_string(i + 1));
    int frame = 0;
    for (int gone = 1; gone <= 5; ++gone) {
        // Line `gone` lives `gone` seconds and fades for half a second more.
        const int leaves = gone * 60 + 30;
        step_frames(leaves - 3 - frame);
        EXPECT_EQ(lines_of(manager).size(), size_t(5 - gone + 1));
        step_frames(6);
        frame = leaves + 3;
        // Fetched anew each round, since the pointer to the line that just left is no longer good.
        shown = lines_of(manager);
        ASSERT_EQ(shown.size(), size_t(5 - gone));
        if (!shown.empty()) {
            EXPECT_EQ(shown[0]->get("text").as_string(), "line " + std::to_string(gone + 1));
        }
    }
}

TEST_F(DialogueTest, WithoutALineSceneNothingIsAddedAndTheErrorSaysSo) {
    DialogueManager* manager = column();
    manager->dialogue_scene = "";
    manager->call("say", "Fire!");
    EXPECT_TRUE(lines_of(manager).empty());
    EXPECT_TRUE(console.has("ERROR: Dialogue scene not assigned!"));
}

TEST_F(DialogueTest, OnAPhoneTheColumnIsDrawnLarger) {
    EXPECT_TRUE(column()->get_node_as<engine::Control>("mask")->scale.is_equal_approx({1, 1}));
    // The second expectation builds a new column, so it is the start of a column under the phone
    // flag that is tested here.
    g->is_mobile = true;
    EXPECT_TRUE(column()->get_node_as<engine::Control>("mask")->scale.is_equal_approx({1.3, 1.3}));
}

}  // namespace
}  // namespace game::testing
