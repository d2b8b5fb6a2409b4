/*
 * Declares the typed window commands that the task bodies call with the application handle; none
 * returns a value, and only the settings command takes a further argument.
 */
#pragma once
// The window commands.
#include <optional>
#include <string>

#include "fw/app.h"

namespace tavrel_desktop::command {

void open_settings_window(const fw::AppHandle& app, const std::optional<std::string>& path);
void open_countdown_window(const fw::AppHandle& app);
void open_magnifier_window(const fw::AppHandle& app);
void close_magnifier_window(const fw::AppHandle& app);
void open_spotlight_window(const fw::AppHandle& app);
void close_windows(const fw::AppHandle& app);

}  // namespace tavrel_desktop::command
