#pragma once
// The font files FreeType reads glyphs from (cairo opens them by name) are mapped by this module,
// and a drawn frame lets their pages go: see FontFiles.cpp.

namespace ui {

// Drops the pages of the mapped font files from this process's memory; they are read again from
// the page cache when FreeType next needs them. With `ifGrownBy`, only once the process's resident
// file pages have grown by that many bytes since the last such release: each release makes the
// glyphs read next map again the tables they use.
void releaseFontPages(unsigned long ifGrownBy = 0);

}  // namespace ui
