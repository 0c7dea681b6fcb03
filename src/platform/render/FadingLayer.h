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
class Window;
}

namespace render {

// Keeps `window`'s picture (one window at a time; a later call replaces it). Call before its alpha
// starts to change, after its last change of content.
void keepWhileFading(const std::shared_ptr<ui::View>& window);
// The window has gone: its picture goes too (also once the window is hidden or released).
void dropFadingPicture();
// Whether a picture is kept (tests).
bool hasFadingPicture();

// A picture that came to a still window (the launch cover's advert) is scaled by the frame that
// first shows it. This scales what `window` will draw, at the scale screens are drawn at, in tasks
// on the main loop between frames, so that frame finds them made (the same pixels).
void scalePicturesAhead(const std::shared_ptr<ui::Window>& window);

}  // namespace render
