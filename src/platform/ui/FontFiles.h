#pragma once
// The font files FreeType reads glyphs from (cairo opens them by name) are mapped by this module,
// and a drawn frame lets their pages go: see FontFiles.cpp.

namespace ui {

// Drops the pages of the mapped font files from this process's memory; they are read again from
// the page cache when FreeType next needs them. Called after each frame is drawn.
void releaseFontPages();

}  // namespace ui
