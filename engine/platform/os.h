#pragma once

#include <functional>
#include <string>

namespace engine::os {

/// "Android" under --mobile, else "Linux".
std::string get_name();
/// True unless the game runs as the phone build.
bool is_desktop();

/// Asks for a fullscreen (true) or windowed (false) game window. Only a desktop run without
/// --windowed goes fullscreen; the request waits for the window when there is none yet.
void set_fullscreen(bool on);
/// Whether the window is (or will be, once it exists) fullscreen.
bool is_fullscreen();
/// The window registers how to switch itself; the current state is applied at once.
/// An empty hook unregisters it.
void set_fullscreen_hook(std::function<void(bool)> hook);

/// True for an http or https address with a host and no spaces or control characters.
bool is_openable_link(const std::string& url);
/// Opens the address in the system browser (never through a shell). Other schemes are refused
/// with one console line; headless runs only print the address. False when refused or failed.
bool open_link(const std::string& url);

/// Ends the game with an exit code at the end of the current frame.
void quit(int code = 0);

}  // namespace engine::os
