#pragma once
// The labels of the program's windows, by which the host looks them up.
namespace tavrel_desktop::window::label {

inline constexpr char toolbar[] = "toolbar";
inline constexpr char toolbar_more[] = "toolbar_more";
inline constexpr char canvas[] = "canvas";
inline constexpr char cursor[] = "cursor";
inline constexpr char context_menu[] = "context_menu";
inline constexpr char settings[] = "settings";
inline constexpr char update[] = "update";
inline constexpr char hotkey_conflict[] = "hotkey_conflict";
inline constexpr char spotlight[] = "spotlight";
inline constexpr char magnifier[] = "magnifier";
inline constexpr char screenshot[] = "screenshot";  ///< the screen zoom
inline constexpr char countdown[] = "countdown";

}  // namespace tavrel_desktop::window::label
