/*
 * Answers platform questions from the app options and passes fullscreen, link and quit requests on
 * to the window, SDL and the scene tree. The fullscreen wish is stored apart from the hook that
 * applies it, so either may arrive first. Links are checked before they reach SDL.
 */
#include "engine/platform/os.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/console.h"
#include "engine/core/app_options.h"
#include "engine/scene/scene_tree.h"

namespace engine::os {

namespace {

struct WindowState {
    bool requested = false;
    std::function<void(bool)> hook;
};

// Built on first use, so other static initializers may call in.
WindowState& window() {
    static WindowState state;
    return state;
}

// Ignores case in the address only; `scheme` itself must be given in lower case.
bool starts_with_scheme(const std::string& url, const std::string& scheme) {
    if (url.size() < scheme.size())
        return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i])
            return false;
    return true;
}

std::string printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        out += (c < 0x20 || c == 0x7f) ? '?' : char(c);
    return out;
}

}  // namespace

std::string get_name() { return app_options().mobile ? "Android" : "Linux"; }

bool is_desktop() { return !app_options().mobile; }

void set_fullscreen(bool on) {
    window().requested = on;
    // The hook gets the effective state, not `on`: under --windowed or --mobile a request for true
    // still passes false.
    if (window().hook)
        window().hook(is_fullscreen());
}

bool is_fullscreen() { return window().requested && is_desktop() && !app_options().windowed; }

void set_fullscreen_hook(std::function<void(bool)> hook) {
    window().hook = std::move(hook);
    if (window().hook)
        window().hook(is_fullscreen());
}

bool is_openable_link(const std::string& url) {
    size_t host = 0;
    if (starts_with_scheme(url, "https://"))
        host = 8;
    else if (starts_with_scheme(url, "http://"))
        host = 7;
    else
        return false;
    if (host >= url.size() || url[host] == '/' || url[host] == '?' || url[host] == '#')
        return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '<' || c == '>' || c == '\\' || c == '`')
            return false;
    return true;
}

bool open_link(const std::string& url) {
    if (!is_openable_link(url)) {
        console::error("Refused to open link (only http and https addresses): " + printable(url));
        return false;
    }
    // Comes after the check, so headless runs refuse the same addresses as real ones.
    if (app_options().headless) {
        console::print("Open link: " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        console::error("Cannot open link " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void quit(int code) {
    // Without a current scene tree there is nothing to end, and the call does nothing.
    if (SceneTree* tree = SceneTree::current())
        tree->quit(code);
}

}  // namespace engine::os
