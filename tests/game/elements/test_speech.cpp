// The speech bubbles: tokens, step times, wrapping, restarts and hiding, for the live bubble and
// its all-at-once and letter-by-letter variants.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/scene/node2d.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resources.h"
#include "game/elements/speech_word.h"
#include "tests/harness/test_tree.h"

namespace game::testing {
namespace {

using engine::testing::SignalRecorder;

// Puts a speech bubble on a speaker and plays frames until its text is complete or hidden. SetUp
// sets the resource root, builds the tree and then the audio server that works on it; TearDown
// undoes the last two in reverse. A case calls `say`, waits for finished_displaying through
// frames_until() and compares the label's text, the bubble's height and its visibility. The
// expected times are in seconds and are turned into frames at 60 a second.
class SpeechTest : public engine::testing::TestTree {
protected:
    std::unique_ptr<engine::AudioServer> server;

    void SetUp() override {
        engine::resources::set_root(INSURRECTO_RES_DIR);
        TestTree::SetUp();
        server = std::make_unique<engine::AudioServer>(tree(), true);
    }
    void TearDown() override {
        // The server was built on tree(), so it must go before the tree does.
        server.reset();
        TestTree::TearDown();
    }

    /// A speaker in the test scene carrying the bubble scene `name` as its child `speech`.
    SpeechBubble* bubble(const std::string& name = "elements/speech_word") {
        auto* speaker = add(new engine::Node2D());
        auto* speech = dynamic_cast<SpeechBubble*>(engine::instantiate_scene(name));
        EXPECT_NE(speech, nullptr);
        // EXPECT_NE records the failure but does not leave the function, so a null bubble must
        // still be kept from add_child.
        if (speech)
            speaker->add_child(speech);
        return speech;
    }
    static std::string text_of(const SpeechBubble* b) { return b->get_node_as<engine::Label>("margin/label")->get_text(); }

    /// Frames until `signal` fires (at most `limit`), the frame of `say` not counted.
    int frames_until(SignalRecorder& signal, int limit = 600) {
        // Steps before it looks, so the smallest answer is 1, and -1 means that the limit ran out.
        // That is why callers assert a result above 0.
        for (int frames = 1; frames <= limit; ++frames) {
            step();
            if (signal.fired())
                return frames;
        }
        return -1;
    }
};

// Writes tokens in a form that shows the breaks: "_" for a space before the token and "|" after
// it, so "Wait - now" becomes "Wait|_-|_now|".
std::string joined(const std::vector<speech::Token>& tokens) {
    std::string out;
    for (const speech::Token& t : tokens)
        out += (t.space_before ? "_" : "") + t.word + "|";
    return out;
}

TEST(SpeechTokens, SplitIntoWordsAndSymbolsKeepingTheirSpacing) {
    struct Case {
        const char* text;
        const char* tokens;  // "_" marks a space before the token
    };
    // A run of spaces or tabs counts as one space and is dropped at the end of the text, while a
    // newline does not split a word. The ellipsis is a single symbol.
    const Case cases[] = {
        {"He's gone.", "He|'|s|_gone|.|"},
        {"Wait - now", "Wait|_-|_now|"},
        {"He said \"go\"", "He|_said|_\"|go|\"|"},
        {"  far   apart\tthere ", "_far|_apart|_there|"},
        {"Well\u2026 no!", "Well|\u2026|_no|!|"},
        {"line\nbreak", "line\nbreak|"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(joined(speech::tokenize(c.text)), c.tokens) << c.text;
}

TEST(SpeechTokens, WordsTakeTheirLengthSymbolsAFixedStepAndLettersTheirPause) {
    // A word takes 0.052 a character but at least 0.12: "He" would come to 0.104 and is raised,
    // "gone" gives 4 * 0.052 = 0.208.
    EXPECT_DOUBLE_EQ(speech::word_step_time("a"), 0.12);
    EXPECT_DOUBLE_EQ(speech::word_step_time("He"), 0.12);
    EXPECT_DOUBLE_EQ(speech::word_step_time("gone"), 0.208);
    EXPECT_DOUBLE_EQ(speech::word_step_time("\u2026"), 0.2);
    EXPECT_DOUBLE_EQ(speech::word_step_time("caf\u00e9s"), 5 * 0.052);  // counted in characters
    for (const char* ch : {"!", "?", ".", ","})
        EXPECT_DOUBLE_EQ(speech::letter_step_time(ch), 0.18);
    EXPECT_DOUBLE_EQ(speech::letter_step_time(" "), 0.08);
    EXPECT_DOUBLE_EQ(speech::letter_step_time(";"), 0.05);
}

TEST_F(SpeechTest, TextReadsBackAndCompletesAfterTheSumOfItsSteps) {
    struct Case {
        const char* text;
        double seconds;
    };
    const Case cases[] = {
        {"He's gone.", 0.12 + 0.2 + 0.12 + 0.208 + 0.2},
        {"Come here.", 0.208 + 0.208 + 0.2},
        {"a", 0.12},
        {"Wait - now \"go\"", 0.208 + 0.2 + 0.156 + 0.2 + 0.12 + 0.2},
    };
    for (const Case& c : cases) {
        auto* speech = dynamic_cast<SpeechWord*>(bubble());
        SignalRecorder finished(speech, "finished_displaying");
        speech->say(c.text, 1.0, {});
        // Adds up the bubble's own step times first, so a wrong step shows apart from a wrong
        // frame count. "He's gone." has five tokens and takes 0.848 s, which allows 50 to 56
        // frames.
        double sum = 0.0;
        for (size_t i = 0; i < speech::tokenize(c.text).size(); ++i)
            sum += speech->step_time(i);
        EXPECT_NEAR(sum, c.seconds, 1e-9) << c.text;
        const int frames = frames_until(finished);
        // Each step lasts whole frames, so it may end up to one frame late.
        EXPECT_GE(frames, int(c.seconds * 60)) << c.text;
        EXPECT_LE(frames, int(c.seconds * 60) + int(speech::tokenize(c.text).size()) + 1) << c.text;
        EXPECT_EQ(text_of(speech), c.text);
        EXPECT_TRUE(speech->is_visible());
    }
}

TEST_F(SpeechTest, LinesHoldTwentyFourCharactersAndEachNewOneRaisesTheBubble) {
    struct Case {
        std::string text;
        std::string shown;
        int lines;
    };
    const std::string thirty(30, 'w');
    // The limit is met at exactly 24: 11 + 1 + 12 stays on one line, 11 + 1 + 13 breaks and loses
    // its space. A symbol is a token of its own, so the "!" in the 25th place wraps alone. A word
    // longer than a line is not split; it gets a new line unless it already starts one.
    const Case cases[] = {
        {"We need to find the army!", "We need to find the army\n!", 2},
        {"aaaaaaaaaaa bbbbbbbbbbbb", "aaaaaaaaaaa bbbbbbbbbbbb", 1},
        {"aaaaaaaaaaa bbbbbbbbbbbbb", "aaaaaaaaaaa\nbbbbbbbbbbbbb", 2},
        {"Hi " + thirty, "Hi\n" + thirty, 2},
        {thirty, thirty, 1},
        {"one two three four five six seven eight nine", "one two three four five\nsix seven eight nine", 2},
    };
    for (const Case& c : cases) {
        auto* speech = dynamic_cast<SpeechWord*>(bubble());
        // Read before the text is shown, because the bubble rises by LINE_STEP for each line after
        // the first.
        const double start = speech->get_position().y;
        SignalRecorder finished(speech, "finished_displaying");
        speech->say(c.text, 1.0, {});
        ASSERT_GT(frames_until(finished), 0) << c.text;
        EXPECT_EQ(text_of(speech), c.shown);
        EXPECT_DOUBLE_EQ(speech->get_position().y, start - speech::LINE_STEP * (c.lines - 1)) << c.text;
    }
}

TEST_F(SpeechTest, GivenStepTimesComeFirstAndOneOfNoTimeTakesTheShortest) {
    auto* speech = dynamic_cast<SpeechWord*>(bubble());
    speech->say("Go now men", 1.0, {1.0, 0.5});
    EXPECT_DOUBLE_EQ(speech->step_time(0), 1.0);
    EXPECT_DOUBLE_EQ(speech->step_time(1), 0.5);
    // The list has no third entry, so "men" falls back on its own length: 3 * 0.052.
    EXPECT_DOUBLE_EQ(speech->step_time(2), 0.156);

    // Zero, negative and not-a-number times are all replaced by MIN_POP_TIME. The bound below
    // leaves eight frames for each of the three tokens and one to spare.
    speech->say("Go now men", 1.0, {0.0, -2.0, NAN});
    for (size_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(speech->step_time(i), speech::MIN_POP_TIME);
    SignalRecorder finished(speech, "finished_displaying");
    EXPECT_LE(frames_until(finished), 3 * 8 + 1) << "a bubble never stalls";
}

TEST_F(SpeechTest, EmptyTextFinishesAtTheEndOfItsFrameAndHidesAfterTheDecay) {
    SpeechBubble* speech = bubble();
    SignalRecorder finished(speech, "finished_displaying");
    speech->call("say", "", 0.5);
    EXPECT_TRUE(speech->is_visible());
    // Even with nothing to type the signal must not fire inside `say`, so a caller can still
    // connect to it afterwards.
    EXPECT_FALSE(finished.fired());
    step();
    EXPECT_TRUE(finished.fired());
    // The decay of 0.5 s is 30 frames. With the step above this makes 29, still visible; three
    // more make 32, hidden.
    step_seconds(0.5 - 2.0 / 60);
    EXPECT_TRUE(speech->is_visible());
    step(3);
    EXPECT_FALSE(speech->is_visible());
}

TEST_F(SpeechTest, ASecondSayStopsTheFirstAtOnce) {
    SpeechBubble* speech = bubble();
    const double start = speech->get_position().y;
    SignalRecorder finished(speech, "finished_displaying");
    speech->call("say", "We need to find the army before the night falls", 1.0);
    step(30);
    ASSERT_NE(text_of(speech), "");
    speech->call("say", "Down!", 1.0);
    // Checked without a step: `say` itself must clear the old text and put the bubble back at its
    // starting height.
    EXPECT_EQ(text_of(speech), "");
    EXPECT_DOUBLE_EQ(speech->get_position().y, start);
    ASSERT_GT(frames_until(finished), 0);
    EXPECT_EQ(finished.count(), 1u);
    EXPECT_EQ(text_of(speech), "Down!");
    // A second and a half, longer than the 1.0 s decay of "Down!", so the bubble must have hidden.
    step(90);
    EXPECT_FALSE(speech->is_visible());
    EXPECT_EQ(finished.count(), 1u) << "nothing of the first text comes back";
}

TEST_F(SpeechTest, SayTwiceInOneFrameShowsOnlyTheSecondText) {
    SpeechBubble* speech = bubble();
    speech->call("say", "First words", 1.0);
    speech->call("say", "Second", 1.0);
    step();
    EXPECT_EQ(text_of(speech), "Second");
}

TEST_F(SpeechTest, AllAtOnceBubbleShowsTheWholeTextAndStaysAsLongAsTypingWouldTake) {
    SpeechBubble* speech = bubble("elements/speech");
    ASSERT_TRUE(speech->is_class("elements/speech"));
    SignalRecorder finished(speech, "finished_displaying");
    // Letters 0.05, spaces 0.08, the full stop 0.18.
    const std::string text = "Hold the line here at the river.";
    speech->call("say", text, 0.5);
    step();
    EXPECT_TRUE(finished.fired());
    EXPECT_EQ(text_of(speech), "Hold the line here at \nthe river.") << "a line may end in its space";
    // 25 letters, 6 spaces and the full stop, then the decay: 1.25 + 0.48 + 0.18 + 0.5 = 2.41 s
    // from the call.
    const double up = 25 * 0.05 + 6 * 0.08 + 0.18 + 0.5;
    // With the one step already made this stops two frames before the bubble hides, and 2 / 60 is
    // the 0.03 s in the message below. Another step in between would change that text.
    step_seconds(up - 3.0 / 60);
    EXPECT_TRUE(speech->is_visible());

    // Empties the recorded output, so the checks on it see what the next `say` prints and nothing
    // older.
    clear_lines();
    speech->call("say", "Again and again", 1.0);
    EXPECT_TRUE(printed("Overlap called with 'Again' | 0.03 s left on previous bubble")) << lines().size();
    step_seconds(up + 2.0);
    EXPECT_FALSE(speech->is_visible());
    clear_lines();
    speech->call("say", "Quiet", 1.0);
    EXPECT_TRUE(lines().empty()) << "no overlap once the bubble has hidden";
}

TEST_F(SpeechTest, LetterByLetterBubbleTypesEachCharacterWithItsPause) {
    SpeechBubble* speech = bubble("elements/speech_old");
    SignalRecorder finished(speech, "finished_displaying");
    speech->call("say", "Hi, you", 0.5);
    step();
    EXPECT_EQ(text_of(speech), "H");
    step(3);  // 0.05 s after a letter
    EXPECT_EQ(text_of(speech), "Hi");
    const int frames = frames_until(finished);
    const double seconds = 0.05 + 0.05 + 0.18 + 0.08 + 3 * 0.05;
    // The 4 are the frames stepped before counting began, 1 + 3. The pauses add up to 0.51 s, so
    // at least 30 frames, and the upper bound adds one for each of the 7 characters and one more.
    EXPECT_GE(frames + 4, int(seconds * 60));
    EXPECT_LE(frames + 4, int(seconds * 60) + 8);
    EXPECT_EQ(text_of(speech), "Hi, you");

    // The recorder still holds the first text's signal; without clearing it frames_until() would
    // return after one frame.
    finished.clear();
    speech->call("say", "Mabuhay ang Katipunan ng bayan", 0.5);
    ASSERT_GT(frames_until(finished), 0);
    // The first line holds 24 characters up to "ng", and the space after them stays on it without
    // counting against the limit.
    EXPECT_EQ(text_of(speech), "Mabuhay ang Katipunan ng \nbayan");
}

}  // namespace
}  // namespace game::testing
