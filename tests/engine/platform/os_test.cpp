/*
 * Checks the platform functions for system name, fullscreen, links, user directory and game
 * services with the headless option set. They read the process-wide app options when called, so
 * tests change an option and expect the next call to follow it. The fixture saves the options as a
 * whole, starts from defaults and restores them afterwards. Refusals and missing services are
 * observed through captured console lines.
 */
#include "engine/platform/os.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/console.h"
#include "engine/platform/game_services.h"
#include "engine/core/app_options.h"
#include "engine/platform/user_dir.h"

namespace engine {
namespace {

class Platform : public ::testing::Test {
protected:
    void SetUp() override {
        saved = app_options();
        app_options() = AppOptions{};
        app_options().headless = true;
    }
    void TearDown() override {
        // The hook goes first: a test's hook refers to its local variables, which no longer exist
        // here, and set_fullscreen would call it.
        os::set_fullscreen_hook({});
        os::set_fullscreen(false);
        app_options() = saved;
    }
    AppOptions saved;
};

TEST_F(Platform, NameFollowsTheMobileOption) {
    EXPECT_EQ(os::get_name(), "Linux");
    EXPECT_TRUE(os::is_desktop());
    app_options().mobile = true;
    EXPECT_EQ(os::get_name(), "Android");
    EXPECT_FALSE(os::is_desktop());
}

TEST_F(Platform, FullscreenRequestReachesTheWindowUnlessWindowedOrPhone) {
    struct Case { bool mobile, windowed, asked, expected; };
    const Case cases[] = {
        {false, false, true, true},
        {false, false, false, false},
        {false, true, true, false},
        {true, false, true, false},
    };
    for (const Case& c : cases) {
        app_options().mobile = c.mobile;
        app_options().windowed = c.windowed;
        // This drops the previous round's hook before the request below, since that hook refers to
        // a vector that has been destroyed.
        os::set_fullscreen_hook({});
        os::set_fullscreen(c.asked);  // asked before the window exists
        std::vector<bool> told;
        // Installing a hook calls it at once with the current state, so a request made earlier
        // still reaches the window. That is the first of the two entries checked.
        os::set_fullscreen_hook([&](bool on) { told.push_back(on); });
        EXPECT_EQ(os::is_fullscreen(), c.expected);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], c.expected);
        os::set_fullscreen(!c.asked);
        ASSERT_EQ(told.size(), 2u);
        // The hook is told even when nothing changes. In the windowed row both entries are false,
        // yet two are expected; only the second row turns true here.
        EXPECT_EQ(told[1], !c.asked && !c.mobile && !c.windowed);
    }
}

TEST_F(Platform, OnlyWebLinksOpen) {
    // The scheme is matched without regard to case, and the link is printed exactly as given.
    const char* good[] = {"https://example.org/privacy", "http://example.org", "HTTPS://Example.org/a?b=c#d"};
    const char* bad[] = {"", "file:///etc/passwd", "javascript:alert(1)", "https://", "https:///path",
                         "ftp://example.org", "https://example.org/a b", "https://example.org/\n--x",
                         "https://x.org/\"$(rm -rf ~)\"", "example.org", "mailto:a@b.c"};
    for (const char* url : good) {
        console::Capture capture;
        EXPECT_TRUE(os::open_link(url)) << url;
        EXPECT_TRUE(capture.has(std::string("Open link: ") + url)) << url;
    }
    for (const char* url : bad) {
        console::Capture capture;
        EXPECT_FALSE(os::open_link(url)) << url;
        ASSERT_EQ(capture.lines().size(), 1u) << url;
        EXPECT_EQ(capture.lines()[0].find('\n'), std::string::npos);
    }
}

TEST_F(Platform, UserDirFollowsOptionThenXdgThenHome) {
    const char* old_xdg = std::getenv("XDG_DATA_HOME");
    // The value is copied because the setenv calls below may invalidate the pointer from getenv.
    // Afterwards old_xdg only tells whether the variable was set at all.
    std::string keep = old_xdg ? old_xdg : "";
    app_options().user_dir = "/tmp/chosen/";
    EXPECT_EQ(user_dir::path(), "/tmp/chosen");
    app_options().user_dir.clear();
    ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(user_dir::path(), "/tmp/xdg/insurrecto");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG value is passed over and the home directory is used. The test needs HOME to
    // be set, as a std::string cannot be built from null.
    EXPECT_EQ(user_dir::path(), std::string(std::getenv("HOME")) + "/.local/share/insurrecto");
    if (old_xdg)
        ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST_F(Platform, GameServicesReportThemselvesMissing) {
    console::Capture capture;
    EXPECT_FALSE(GameServices::is_available());
    EXPECT_EQ(GameServices::find_plugin("GameServicesPlugin"), nullptr);
    EXPECT_TRUE(capture.lines().empty()) << "the caller prints its own \"not found\" line";
    EXPECT_FALSE(GameServices::is_signed_in());
    GameServices::unlock_achievement("day_one");
    GameServices::show_achievements();
    // The two queries above printed nothing, so these three lines come from is_signed_in,
    // unlock_achievement and show_achievements.
    EXPECT_EQ(capture.lines().size(), 3u);
    EXPECT_TRUE(capture.contains("day_one"));
}

}  // namespace
}  // namespace engine
