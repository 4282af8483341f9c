// Controls draw themselves through the renderer's canvas, where their rectangles are.
#include <gtest/gtest.h>

#include "engine/render/canvas_layer.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/check_button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/slider.h"
#include "engine/ui/texture_button.h"
#include "engine/ui/texture_progress_bar.h"
#include "engine/ui/texture_rect.h"
#include "tests/engine/render/render_fixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Puts controls under a CanvasLayer, draws one frame and checks the outcome, in one test by
// sampling pixels and in the other by expecting no printed lines. Properties and rectangles have
// to be set before frame(), since the checks look at what that call drew. near() allows 0.02 per
// colour channel, about 5 steps of 255, and ignores alpha.
bool near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.02 && std::abs(a.g - b.g) < 0.02 && std::abs(a.b - b.b) < 0.02;
}

using ControlDrawing = RenderTest;

}  // namespace

TEST_F(ControlDrawing, FilledKindsPaintTheirRectangles) {
    auto* layer = add(new CanvasLayer());
    auto* red = add(new ColorRect(), layer);
    red->color = Color(1, 0, 0, 1);
    red->set_rect({100, 100, 50, 50});
    auto* bar = add(new ProgressBar(), layer);
    bar->show_percentage = false;
    bar->bg_color = Color(0, 0, 1, 1);
    bar->fill_color = Color(0, 1, 0, 1);
    bar->set_rect({300, 100, 200, 20});
    // A value of 25 fills a quarter of the 200 px width, so green runs from x 300 to 350 and blue
    // from there to 500; the samples at 320 and 400 fall on either side.
    bar->set_value(25);

    frame();
    EXPECT_TRUE(near(pixel(120, 120), Color(1, 0, 0, 1)));
    // The red square ends at x 150, so this sample, 10 px past it, must still show the black
    // background.
    EXPECT_TRUE(near(pixel(160, 120), Color(0, 0, 0, 1)));
    EXPECT_TRUE(near(pixel(320, 110), Color(0, 1, 0, 1)));  // the filled quarter
    EXPECT_TRUE(near(pixel(400, 110), Color(0, 0, 1, 1)));  // the rest
}

TEST_F(ControlDrawing, EveryKindDrawsWithoutComplaint) {
    auto* layer = add(new CanvasLayer());
    auto* column = add(new VBoxContainer(), layer);
    auto* label = add(new Label(), column);
    label->set_text("Handa na");
    label->visible_characters = 3;
    add(new Button(), column)->set_text("Resume");
    add(new CheckButton(), column)->set_text("Gore");
    add(new CheckBox(), column)->set_text("Particles");
    add(new HSlider(), column)->set_custom_minimum_size({200, 16});
    add(new VSlider(), column)->set_custom_minimum_size({16, 80});
    add(new Panel(), column)->set_custom_minimum_size({50, 20});
    add(new TextureRect(), column)->set_texture("colors/red");
    add(new TextureButton(), column)->set("texture_normal", "colors/blue");
    auto* tbar = add(new TextureProgressBar(), column);
    tbar->texture_progress = "colors/green";
    tbar->set_value(50);
    frame();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(lines().empty()) << lines().front();
}
