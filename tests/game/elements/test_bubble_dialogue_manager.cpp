// The speaker picker: who speaks when a speaker is given, and which soldier it counts to.

#include <string>

#include "engine/scene/node2d.h"
#include "game/elements/bubble_dialogue_manager.h"
#include "tests/harness/test_tree.h"

namespace game::testing {
namespace {

/// A unit that speaks: a team, whether the picker counts it, and what it was told to say.
class Talker : public engine::Node2D {
    GCLASS(Talker, engine::Node2D)
public:
    std::string team = "ally";
    bool bubble_countable = true;
    std::string said;
    // A negative decay marks a unit that has not been told to speak.
    double said_decay = -1.0;

    void say(const std::string& text, double decay) {
        said = text;
        said_decay = decay;
    }
    static void bind(engine::Binder<Talker>& b) {
        // This class is local to the file, so the picker can reach its settings and say only
        // through these bindings.
        BIND_SETTING(b, team, "ally");
        BIND_SETTING(b, bubble_countable, true);
        // 0.5 is the decay used when a caller leaves it out.
        BIND_METHOD(b, say, 0.5);
    }
};

class PickerTest : public engine::testing::TestTree {
protected:
    BubbleDialogueManager* picker = nullptr;

    void SetUp() override {
        TestTree::SetUp();
        picker = add(new BubbleDialogueManager());
    }
    // Tests create talkers in the order they expect them to be counted.
    Talker* talker(const std::string& team, bool countable = true, const char* group = "soldier") {
        auto* t = add(new Talker());
        t->team = team;
        t->bubble_countable = countable;
        t->add_to_group(group);
        return t;
    }
};

// Order is counted from zero: first is 0 and second is 1, with the player, the foe and the
// uncounted ally taking no number.
TEST_F(PickerTest, OrderCountsEligibleAlliesPassingOverThePlayerAndTheUncounted) {
    Talker* player = talker("ally");
    player->add_to_group("player");
    Talker* first = talker("ally");
    Talker* foe = talker("foe");
    talker("ally", false);
    Talker* second = talker("ally");
    picker->call("say", engine::Variant(), "Forward!", 0.5, 1);
    EXPECT_EQ(second->said, "Forward!");
    EXPECT_DOUBLE_EQ(second->said_decay, 0.5);
    EXPECT_EQ(first->said, "");
    EXPECT_EQ(player->said, "");

    // With the team given as foe, the allies drop out and the only foe is number 0.
    picker->call("say", engine::Variant(), "Take cover", 2.0, 0, "soldier", "foe");
    EXPECT_EQ(foe->said, "Take cover");
}

// The civilian is an ally but not in the soldier group, so one unit is eligible and order 1 asks
// for two.
TEST_F(PickerTest, WithTooFewEligibleUnitsNobodySpeaks) {
    Talker* only = talker("ally");
    talker("ally", true, "civilian");
    picker->call("say", engine::Variant(), "Anyone?", 0.5, 1);
    EXPECT_EQ(only->said, "");
}

TEST_F(PickerTest, AGivenSpeakerSpeaksWhateverItsTeamAndAGoneOneIsReplacedByTheCount) {
    Talker* foe = talker("foe");
    Talker* ally = talker("ally");
    picker->call("say", foe, "Surrender!");
    EXPECT_EQ(foe->said, "Surrender!");
    EXPECT_EQ(ally->said, "");

    // The variant is made while the unit lives and then outlives it. Such a speaker must be
    // treated like none at all, so the default order and team pick the ally.
    engine::Variant gone(foe);
    foe->get_parent()->remove_child(foe);
    delete foe;
    picker->call("say", gone, "Who is left?");
    EXPECT_EQ(ally->said, "Who is left?");
}

}  // namespace
}  // namespace game::testing
