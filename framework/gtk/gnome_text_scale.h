#pragma once
// The desktop's text scaling, where a desktop publishes one: GNOME's setting, through GIO.

namespace fw::gtk {

/// The factor of the "text-scaling-factor" setting; 1 where it is not installed.
double gnome_text_scale_factor();

}  // namespace fw::gtk
