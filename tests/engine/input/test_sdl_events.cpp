/*
 * Feeds hand-built SDL events to the translator and checks the engine events that come back: none,
 * one or two for each SDL event. Finger indices are remembered between calls, so the finger test
 * keeps one translator and its order of calls matters. The window size passed with each call turns
 * SDL's touch fractions into pixels.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <stdexcept>

#include "engine/input/sdl_events.h"

using namespace engine;

namespace {

// Touch coordinates are fractions of the window from 0 to 1. The event starts zeroed, so the
// movement deltas are 0 unless a test sets them.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Returns a copy, because the list is usually a temporary and its events may die with it. With no
// event of type T there is nothing to return, so it throws, which gtest reports as a failure of
// that test.
template <class T>
T only(const std::vector<std::shared_ptr<InputEvent>>& events) {
    EXPECT_EQ(events.size(), 1u);
    auto* e = events.empty() ? nullptr : dynamic_cast<const T*>(events[0].get());
    if (!e) throw std::runtime_error("unexpected event kind");
    return *e;
}

TEST(SdlEventsTest, KeysKeepTheirRepeatAsEcho) {
    SdlEventTranslator t;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_LCTRL;
    e.key.repeat = 1;
    const auto key = only<InputEventKey>(t.translate(e, {800, 600}));
    EXPECT_EQ(key.keycode, Key::CTRL);
    EXPECT_TRUE(key.pressed && key.echo);
    e.key.keysym.sym = SDLK_F12;
    EXPECT_EQ(only<InputEventKey>(t.translate(e, {800, 600})).keycode, Key::F12);
    e.key.keysym.sym = SDLK_PRINTSCREEN;
    EXPECT_TRUE(t.translate(e, {800, 600}).empty()) << "keys the game cannot bind are dropped";
}

TEST(SdlEventsTest, WheelIsAPressAndARelease) {
    SdlEventTranslator t;
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // A negative y scrolls down. A wheel has no held state, so the release must follow at once or
    // a bound action would stay pressed.
    e.wheel.y = -1;
    const auto events = t.translate(e, {800, 600});
    ASSERT_EQ(events.size(), 2u);
    auto* down = dynamic_cast<InputEventMouseButton*>(events[0].get());
    auto* up = dynamic_cast<InputEventMouseButton*>(events[1].get());
    ASSERT_TRUE(down && up);
    EXPECT_TRUE(down->button == MouseButton::WHEEL_DOWN && down->pressed);
    EXPECT_TRUE(up->button == MouseButton::WHEEL_DOWN && !up->pressed);
}

TEST(SdlEventsTest, FingersGetTheLowestFreeIndexAndWindowPositions) {
    SdlEventTranslator t;
    const Vector2 window(800, 600);
    const auto first = only<InputEventScreenTouch>(t.translate(finger(SDL_FINGERDOWN, 71, 0.5f, 0.25f), window));
    EXPECT_EQ(first.index, 0);
    EXPECT_TRUE(first.pressed);
    EXPECT_EQ(first.position, Vector2(400, 150));
    // Finger 71 still holds index 0, so SDL's id 90 becomes index 1.
    EXPECT_EQ(only<InputEventScreenTouch>(t.translate(finger(SDL_FINGERDOWN, 90, 0, 0), window)).index, 1);

    SDL_Event move = finger(SDL_FINGERMOTION, 90, 0.25f, 0.5f);
    move.tfinger.dx = 0.125f;
    const auto drag = only<InputEventScreenDrag>(t.translate(move, window));
    EXPECT_EQ(drag.index, 1);
    EXPECT_EQ(drag.position, Vector2(200, 300));
    // The delta scales like the position: 0.125 of 800 is 100 pixels.
    EXPECT_EQ(drag.relative, Vector2(100, 0));

    const auto lifted = only<InputEventScreenTouch>(t.translate(finger(SDL_FINGERUP, 71, 0, 0), window));
    EXPECT_EQ(lifted.index, 0);
    EXPECT_FALSE(lifted.pressed);
    // Index 0 is handed out again while finger 90 keeps index 1, so a finger's index does not
    // shift when another lifts.
    EXPECT_EQ(only<InputEventScreenTouch>(t.translate(finger(SDL_FINGERDOWN, 5, 0, 0), window)).index, 0)
        << "a lifted finger's index is free again";
}

}  // namespace
