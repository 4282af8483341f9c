#pragma once

#include <string>

#include "game/ui/loading.h"

namespace game {

/// The main loading screen `ui/loading_main` (`scenes/loading_main`), on the way to the main menu:
/// a loading screen that also starts the game services, unlocks the day-one achievement for a
/// profile that carries it, and shows tips (`loading_texts`) one after another in `canvas/loading`.
class LoadingMain : public Loading {
    GCLASS(LoadingMain, Loading)

public:
    static constexpr const char* LOADING = "Loading...";

    engine::Array loading_texts;  // the tips
    std::string _last_text;       // the tip shown last

    void _enter_tree() override;
    void _ready() override;

    void androidAuthentication();
    void _on_text_change_timeout();

    static void bind(engine::Binder<LoadingMain>& b);

protected:
    double first_wait() const override { return 0.3; }
    engine::Vector2 out_of_sight() const override { return {30000, 30000}; }

private:
    bool plugin_present = false;

    void restart_tips(double shortest, double longest);
};

}  // namespace game
