/*
 * Renders small scenes and checks single pixels to pin down how sprites, polygons, lines, text,
 * materials, lights and canvas layers appear. Tests register plain pictures by name, add nodes
 * that refer to those names, draw a frame and probe points picked to tell right from wrong
 * results. Loops over cases remove their nodes after each row, because anything left in the tree
 * would be drawn again in the next. Probes keep away from shape edges where they can, and colours
 * are compared with a tolerance.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/render/canvas.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/line_2d.h"
#include "engine/render/pictures.h"
#include "engine/render/point_light_2d.h"
#include "engine/render/polygon_2d.h"
#include "engine/render/sprite_2d.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

/// A 20x20 picture: left half red, right half blue, so flips and regions show.
Picture two_tone() {
    auto image = std::make_shared<Image>(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) image->set_pixel(x, y, x < 10 ? Color(1, 0, 0) : Color(0, 0, 1));
    return image;
}

Picture solid(Color c, int size = 16) {
    auto image = std::make_shared<Image>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) image->set_pixel(x, y, c);
    return image;
}

// Returns a sprite that is not yet in a tree; the caller passes it to add, with a parent if it
// needs one.
Sprite2D* sprite(const std::string& picture, Vector2 at) {
    auto* s = new Sprite2D();
    s->texture = picture;
    s->position = at;
    return s;
}

/// Draws whatever its function draws, for canvas calls without a node kind of their own.
class Drawing : public Node2D {
public:
    explicit Drawing(std::function<void(Canvas&)> f) : draw_fn(std::move(f)) {}
    void _draw(Canvas& canvas) override { draw_fn(canvas); }
    // This runs whenever the node is drawn, later than the constructor call, so what the function
    // captures must live until then.
    std::function<void(Canvas&)> draw_fn;
};

class CanvasDrawingTest : public RenderTest {
protected:
    void SetUp() override {
        // The base fixture is set up first; the pictures are then registered before any test's
        // sprite names them.
        RenderTest::SetUp();
        pictures::put("test/two_tone", two_tone());
        pictures::put("test/grey", solid(Color(0.5, 0.5, 0.5)));
        pictures::put("test/red", solid(Color(1, 0, 0)));
        pictures::put("test/green", solid(Color(0, 1, 0)));
    }
};

TEST_F(CanvasDrawingTest, SpriteIsDrawnCentredOnItsPositionAndOnlyThere) {
    add(sprite("test/two_tone", {100, 100}));
    frame();
    // A 20x20 picture centred on (100, 100) covers 90 to 110 both ways, so 91 and 108 are inside
    // while 89 and 111 are not.
    EXPECT_TRUE(near_color(pixel(91, 95), Color(1, 0, 0)));   // left half
    EXPECT_TRUE(near_color(pixel(108, 105), Color(0, 0, 1)));  // right half
    EXPECT_TRUE(near_color(pixel(89, 100), Color(0, 0, 0)));   // just outside
    EXPECT_TRUE(near_color(pixel(100, 111), Color(0, 0, 0)));
}

TEST_F(CanvasDrawingTest, FlipRegionFramesAndOffsetPickWhatShows) {
    struct Case {
        const char* name;
        std::function<void(Sprite2D*)> set;
        Vector2 probe;
        Color expected;
    };
    // Each probe would show another colour if the setting had no effect. Two frames, for example,
    // leave a 10 pixel wide picture over 95 to 105, so x = 99 is blue from the right half, where
    // the full picture is red. A scale of -2 covers 80 to 120, so x = 85 lies outside the plain
    // sprite altogether.
    const Case cases[] = {
        {"flip_h mirrors in place", [](Sprite2D* s) { s->flip_h = true; }, {93, 100}, Color(0, 0, 1)},
        {"hframes show one frame", [](Sprite2D* s) { s->hframes = 2; s->frame = 1; }, {99, 100}, Color(0, 0, 1)},
        {"region shows part", [](Sprite2D* s) { s->region_enabled = true; s->region_rect = Rect2(0, 0, 10, 20); },
         {104, 100}, Color(1, 0, 0)},
        {"not centred puts the corner there", [](Sprite2D* s) { s->centered = false; }, {102, 102}, Color(1, 0, 0)},
        {"offset moves the picture", [](Sprite2D* s) { s->offset = Vector2(30, 0); }, {125, 100}, Color(1, 0, 0)},
        {"rotation turns it", [](Sprite2D* s) { s->rotation = PI; }, {93, 100}, Color(0, 0, 1)},
        {"negative scale mirrors", [](Sprite2D* s) { s->scale = Vector2(-2, 2); }, {85, 100}, Color(0, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite2D* s = add(sprite("test/two_tone", {100, 100}));
        c.set(s);
        frame();
        EXPECT_TRUE(near_color(pixel(int(c.probe.x), int(c.probe.y)), c.expected));
        // The sprite must leave the tree before it is deleted, and the next row uses the same
        // place.
        s->get_parent()->remove_child(s);
        delete s;
    }
}

TEST_F(CanvasDrawingTest, ModulateTintsInheritsAndBrightensPastOne) {
    struct Case {
        const char* name;
        Color parent_modulate, modulate, self_modulate;
        Color expected;  // of the 0.5 grey picture
    };
    // The expected colour is the grey times all three modulates, channel by channel: 0.5 * 1 * 0.5
    // * 1 = 0.25 for green in the first row. Values are cut off at 1 only after multiplying: 0.5 *
    // 1.4 gives 0.7, while 0.5 * 3 = 1.5 ends at 1.
    const Case cases[] = {
        {"tint", Color(1, 1, 1), Color(1, 0.5, 0), Color(1, 1, 1), Color(0.5, 0.25, 0)},
        {"self modulate", Color(1, 1, 1), Color(1, 1, 1), Color(0, 1, 1), Color(0, 0.5, 0.5)},
        {"parent's modulate reaches the child", Color(0.5, 0.5, 0.5), Color(1, 1, 1), Color(1, 1, 1),
         Color(0.25, 0.25, 0.25)},
        {"past 1 brightens", Color(1, 1, 1), Color(1.4, 1.4, 1.4), Color(1, 1, 1), Color(0.7, 0.7, 0.7)},
        {"far past 1 saturates", Color(1, 1, 1), Color(3, 1, 1), Color(1, 1, 1), Color(1, 0.5, 0.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = add(new Node2D());
        parent->modulate = c.parent_modulate;
        Sprite2D* s = add(sprite("test/grey", {200, 200}), parent);
        s->modulate = c.modulate;
        s->self_modulate = c.self_modulate;
        frame();
        // The tolerance leaves room for rounding, since 0.5 has no exact value in eight bits and
        // is multiplied several times.
        EXPECT_TRUE(near_color(pixel(200, 200), c.expected, 4.0 / 255));
        parent->get_parent()->remove_child(parent);
        delete parent;
    }
}

TEST_F(CanvasDrawingTest, SelfModulateDoesNotReachChildrenAndHiddenParentsHideChildren) {
    auto* parent = add(sprite("test/grey", {100, 100}));
    parent->self_modulate = Color(0, 0, 0);
    // The child's position is relative to its parent, so it appears at (140, 100), clear of the
    // parent's 16 pixel picture.
    add(sprite("test/grey", {40, 0}), parent);
    frame();
    EXPECT_TRUE(near_color(pixel(100, 100), Color(0, 0, 0)));
    EXPECT_TRUE(near_color(pixel(140, 100), Color(0.5, 0.5, 0.5)));
    // Only the parent is hidden; the child's own visibility is untouched, yet it must disappear
    // too.
    parent->hide();
    frame();
    EXPECT_TRUE(near_color(pixel(140, 100), Color(0, 0, 0)));
}

TEST_F(CanvasDrawingTest, DrawOrderFollowsLayerThenZThenTreeOrder) {
    // Each pair overlaps at its probe point; the expected colour is the one drawn last.
    auto* later_in_tree = add(sprite("test/red", {100, 100}));
    // With equal z the later node wins, so green covers red. In the next pair z_index overrides
    // that order.
    add(sprite("test/green", {100, 100}));

    auto* z_above = add(sprite("test/red", {200, 100}));
    z_above->z_index = 1;
    add(sprite("test/green", {200, 100}));

    auto* layer_above = add(new CanvasLayer());
    layer_above->layer = 2;
    auto* on_layer = add(sprite("test/red", {300, 100}), layer_above);
    // Layers are compared before z: red at z -5 on layer 2 must still cover green at z 100 in the
    // world.
    on_layer->z_index = -5;
    auto* world_top = add(sprite("test/green", {300, 100}));
    world_top->z_index = 100;

    auto* relative_parent = add(new Node2D());
    relative_parent->z_index = 2;
    add(sprite("test/red", {400, 100}), relative_parent);  // z 2 through its parent
    // The red sprite's own z is 0. If it did not add its parent's 2, this green one at 1 would
    // cover it.
    auto* z_one = add(sprite("test/green", {400, 100}));
    z_one->z_index = 1;
    frame();
    (void)later_in_tree;
    EXPECT_TRUE(near_color(pixel(100, 100), Color(0, 1, 0)));
    EXPECT_TRUE(near_color(pixel(200, 100), Color(1, 0, 0)));
    EXPECT_TRUE(near_color(pixel(300, 100), Color(1, 0, 0)));
    EXPECT_TRUE(near_color(pixel(400, 100), Color(1, 0, 0)));
}

TEST_F(CanvasDrawingTest, CanvasLayerIgnoresTheCameraUnlessItFollowsTheViewport) {
    // This moves the world 100 pixels to the left, as a scrolled camera would. Red at x = 300 is
    // then seen at 200, the plain layer stays at 300, and the layer following the viewport also
    // shifts to 200.
    Viewport::get().set_canvas_transform(Transform2D(Vector2(1, 0), Vector2(0, 1), Vector2(-100, 0)));
    add(sprite("test/red", {300, 300}));
    auto* hud = add(new CanvasLayer());
    add(sprite("test/green", {300, 400}), hud);
    auto* following = add(new CanvasLayer());
    following->follow_viewport = true;
    add(sprite("test/green", {300, 500}), following);
    // The tree's frame leaves the transform alone without a camera.
    frame();
    EXPECT_TRUE(near_color(pixel(200, 300), Color(1, 0, 0)));
    EXPECT_TRUE(near_color(pixel(300, 400), Color(0, 1, 0)));
    EXPECT_TRUE(near_color(pixel(200, 500), Color(0, 1, 0)));
}

TEST_F(CanvasDrawingTest, PolygonFillsConcaveShapesWithColourOrPicture) {
    auto* poly = add(new Polygon2D());
    // The probes below, in the polygon's own coordinates: (50, 10) is above the notch's tip at y =
    // 30, and (50, 80) is in the gap. At y = 90 the left leg is about 7 pixels wide, so (5, 90) is
    // still filled.
    poly->polygon = {{0, 0}, {100, 0}, {100, 100}, {50, 30}, {0, 100}};  // a notch from below
    poly->color = Color(0, 1, 0);
    poly->position = {500, 100};
    auto* textured = add(new Polygon2D());
    textured->polygon = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    // The uv values are in picture pixels, not fractions: 20 picture pixels stretch over 40 on
    // screen. The change from red to blue therefore falls at x = 720, between the probes at 705
    // and 735.
    textured->uv = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    textured->texture = "test/two_tone";
    textured->position = {700, 100};
    frame();
    EXPECT_TRUE(near_color(pixel(550, 110), Color(0, 1, 0)));
    EXPECT_TRUE(near_color(pixel(550, 180), Color(0, 0, 0)));  // inside the notch
    EXPECT_TRUE(near_color(pixel(505, 190), Color(0, 1, 0)));  // a leg beside it
    EXPECT_TRUE(near_color(pixel(705, 120), Color(1, 0, 0)));
    EXPECT_TRUE(near_color(pixel(735, 120), Color(0, 0, 1)));
}

TEST_F(CanvasDrawingTest, LinesRectsCirclesAndTextDrawWhereAsked) {
    auto* line = add(new Line2D());
    // A width of 6 is spread evenly about the points, covering y from 597 to 603, so 602 is lit
    // and 606 is not.
    line->points = {{100, 600}, {300, 600}};
    line->width = 6;
    line->default_color = Color(1, 1, 0);
    add(new Drawing([](Canvas& c) {
        c.draw_rect(Rect2(400, 500, 50, 50), Color(0, 0, 1));
        c.draw_circle({600, 525}, 20, Color(1, 0, 1));
        c.draw_text(Rect2(800, 500, 200, 100), "Hello there", TextStyle{24}, HORIZONTAL_ALIGNMENT_CENTER,
                    VERTICAL_ALIGNMENT_CENTER);
    }));
    frame();
    EXPECT_TRUE(near_color(pixel(200, 602), Color(1, 1, 0)));
    EXPECT_TRUE(near_color(pixel(200, 606), Color(0, 0, 0)));
    EXPECT_TRUE(near_color(pixel(425, 525), Color(0, 0, 1)));
    EXPECT_TRUE(near_color(pixel(600, 525), Color(1, 0, 1)));
    // The probe is 18 across and 20 up from the centre, about 27 pixels away, which is beyond the
    // radius of 20.
    EXPECT_TRUE(near_color(pixel(618, 505), Color(0, 0, 0)));  // outside the disc, inside its box
    int lit = 0, lit_outside = 0;
    // The scan reaches 20 pixels past the text box on every side, so text spilling over an edge is
    // counted in lit_outside.
    for (int y = 480; y < 620; ++y)
        for (int x = 780; x < 1020; ++x) {
            const bool inside = Rect2(800, 500, 200, 100).has_point(Vector2(x, y));
            if (pixel(x, y).r > 0.5) ++(inside ? lit : lit_outside);
        }
    // A low bound is enough to show that text was drawn without tying the test to exact glyph
    // shapes.
    EXPECT_GT(lit, 50);
    EXPECT_EQ(lit_outside, 0);
}

TEST_F(CanvasDrawingTest, VisibleCharactersShowTheStartOfTheText) {
    const TextStyle style{20};
    // Despite its name this gives the x of the rightmost lit pixel, not a width. It is 0 when
    // nothing is lit and otherwise counts from the screen's edge, so the box's left side of 100
    // must be subtracted.
    auto text_width = [&](int visible) {
        // The inner function copies its captures, so the node holds its own count and style when
        // it is drawn.
        auto* d = add(new Drawing([=](Canvas& c) {
            c.draw_text(Rect2(100, 100, 600, 50), "one two three", style, HORIZONTAL_ALIGNMENT_LEFT,
                        VERTICAL_ALIGNMENT_TOP, true, visible);
        }));
        frame();
        int right = 0;
        for (int y = 100; y < 150; ++y)
            for (int x = 100; x < 700; ++x)
                if (pixel(x, y).r > 0.5) right = std::max(right, x);
        // Without this the text from one call would still be on screen for the next and could hide
        // a shorter result.
        d->get_parent()->remove_child(d);
        delete d;
        return right;
    };
    EXPECT_EQ(text_width(0), 0);
    // A count of -1 shows the whole text.
    const int three = text_width(3), all = text_width(-1);
    EXPECT_GT(three, 100);
    EXPECT_LT(three, all);
    // Three characters show "one", so the lit extent should match its measured width. The 3 pixels
    // allow for blank margins around glyphs and faint edge pixels below the 0.5 threshold.
    EXPECT_NEAR(three - 100, text::measure("one", 20).x, 3);
}

TEST_F(CanvasDrawingTest, OutlineSurroundsAndFlashWhitensAndSwitchesOff) {
    Sprite2D* s = add(sprite("test/red", {100, 100}));
    s->material = "outline";
    s->set_shader_parameter("color", Color(0, 1, 0));
    s->set_shader_parameter("width", 2.0);
    frame();
    EXPECT_TRUE(near_color(pixel(100, 100), Color(1, 0, 0)));
    // The 16 pixel picture ends at x = 108, so 109 lies in the 2 pixel outline outside it. That
    // pixel returns to the background once the outline is switched off.
    EXPECT_TRUE(near_color(pixel(109, 100), Color(0, 1, 0)));
    s->set_shader_parameter("enabled", false);
    frame();
    EXPECT_TRUE(near_color(pixel(109, 100), Color(0, 0, 0)));

    s->material = "hit_flash";
    // A flash of 1 replaces the picture's colour with white, and 0 must give back the plain red.
    s->set_shader_parameter("flash", 1.0);
    frame();
    EXPECT_TRUE(near_color(pixel(100, 100), Color(1, 1, 1)));
    s->set_shader_parameter("flash", 0.0);
    frame();
    EXPECT_TRUE(near_color(pixel(100, 100), Color(1, 0, 0)));
}

TEST_F(CanvasDrawingTest, SoftDiscHasARadiusAndOpacityPerSprite) {
    // The quad is 100 pixels wide, so the radius, given as a fraction of it, reads directly in
    // pixels: 0.1 is 10 and 0.4 is 40.
    pictures::put("test/smoke_quad", solid(Color(1, 1, 1), 100));
    Sprite2D* small = add(sprite("test/smoke_quad", {200, 200}));
    small->material = "soft_disc";
    small->set_shader_parameter("current_radius", 0.1);
    Sprite2D* faint = add(sprite("test/smoke_quad", {500, 200}));
    faint->material = "soft_disc";
    // The two sprites share a picture and a material name but hold different parameters, so a
    // value stored per material would make one of them fail.
    faint->set_shader_parameter("current_radius", 0.4);
    faint->set_shader_parameter("alpha_mult", 0.5);
    frame();
    EXPECT_GT(pixel(200, 200).r, 0.8);
    EXPECT_TRUE(near_color(pixel(220, 200), Color(0, 0, 0)));  // past a radius of 10
    EXPECT_GT(pixel(525, 200).r, 0.1);                          // within a radius of 40
    EXPECT_LT(pixel(500, 200).r, 0.6);                          // but at half opacity
}

TEST_F(CanvasDrawingTest, LightsAddToWhatIsBelow) {
    pictures::put("test/light_square", solid(Color(1, 1, 1), 40));
    add(sprite("test/grey", {100, 100}));
    auto* light = add(new PointLight2D());
    light->texture = "test/light_square";
    light->position = {100, 100};
    light->color = Color(0.25, 0, 0);
    // Energy multiplies the light's colour: 0.25 * 2 = 0.5 of red is added. Over the grey that
    // gives 1.0 for red and leaves 0.5 elsewhere; over the black background it gives 0.5 alone.
    light->energy = 2.0;
    frame();
    EXPECT_TRUE(near_color(pixel(100, 100), Color(1.0, 0.5, 0.5)));
    // The light covers 80 to 120 and the sprite only 92 to 108, so (115, 115) is lit but has no
    // sprite under it.
    EXPECT_TRUE(near_color(pixel(115, 115), Color(0.5, 0, 0)));  // past the sprite, only light
}

TEST_F(CanvasDrawingTest, ScreenshotSavesTheFrameAsPngAtTheOutputSize) {
    add(sprite("test/red", {640, 360}));
    // This is a second renderer at half the view's size, drawn by hand below, so the saved picture
    // must be scaled rather than cropped.
    auto small = Renderer::create_offscreen(640, 360);
    ASSERT_TRUE(small);
    small->clear_color = Color(0, 0, 0);
    step();
    small->draw(root());
    const std::string path = (std::filesystem::temp_directory_path() / ("render_screenshot_" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(small->save_png(path));
    const auto loaded = Image::load_png(path);
    // The file is deleted before the result is checked, so a failed load does not leave it behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->get_size(), Vector2(640, 360));
    EXPECT_TRUE(near_color(loaded->get_pixel(320, 180), Color(1, 0, 0)));  // the view scaled to half
    // At half scale the 16 pixel sprite is 8 pixels wide about (320, 180), ending at y = 184, so
    // 186 is background.
    EXPECT_TRUE(near_color(loaded->get_pixel(320, 186), Color(0, 0, 0)));
}

}  // namespace
}  // namespace engine::testing
