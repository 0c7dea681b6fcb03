#pragma once
// A window about to fade out whose content stays as it is until it has gone (the launch cover
// after its countdown or a tap). It is drawn once, now, at the screen's scale, into a picture of
// its own; each frame of the fade lays that picture over what lies under it at the frame's alpha
// instead of drawing its tree again through a screen-sized group. The picture holds exactly what
// the group would, so the frames show the same pixels. A frame drawn at another scale, or a window
// with a gradient mask or a blurred backdrop, is drawn as before.
#include <memory>

namespace ui {
class View;
}

namespace render {

// Keeps `window`'s picture (one window at a time; a later call replaces it). Call before its alpha
// starts to change, after its last change of content.
void keepWhileFading(const std::shared_ptr<ui::View>& window);
// The window has gone: its picture goes too (also once the window is hidden or released).
void dropFadingPicture();
// Whether a picture is kept (tests).
bool hasFadingPicture();

}  // namespace render
