#pragma once
// Two hints for the frames of a window that covers the app for a while (the launch cover). Neither
// call draws anything, and a run that draws no frames (the headless runner, whose shots are drawn
// in bands) does no more work for them: only whole frames of the screen (Renderer::drawScreen) act
// on them.
#include <memory>

namespace ui {
class View;
class Window;
}

namespace render {

// `view`'s content stays as it is from now on while its alpha changes (the cover fading out: its
// picture shown, its countdown stopped, touches off). What its group holds is kept, and the frames
// of the fade lay that at their own alpha instead of drawing the view again: the same pixels. It is
// made between frames when the last whole frame drew the view (a window), else by the first whole
// frame that draws it faded. Kept only for the same matrix and clip, without a gradient mask or
// a blurred backdrop; it goes once the view is hidden or gone, or a frame has not laid it. One
// view at a time; null forgets it.
void setStillWhileFading(const std::shared_ptr<ui::View>& view);

// `window` fills the screen for a while and will go, showing the windows under it (the cover with
// its advert). After the first whole frame drawn with it over them, one walk between frames lists
// the pictures those windows would scale at that frame's scale (their texts' letters are shaped on
// the way), and each is scaled in a task of its own, never pushing out what the last frame drew: the frame that uncovers them finds them made.
// Once per window; null forgets it.
void setTemporaryCover(const std::shared_ptr<ui::Window>& window);

// Whether a still view's group is kept now (tests).
bool hasStillPicture();

}  // namespace render
