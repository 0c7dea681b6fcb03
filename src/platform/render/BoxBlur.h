#pragma once
// The blur of shadows' masks and frosted backdrops.

namespace render {

// Three passes of a box blur over one byte channel (A8, bpp 1) or the four of ARGB32 (bpp 4), in
// place. Each pass takes, for every pixel, the rounded-down mean of the 2 * radius + 1 pixels
// around it along a row, then along a column, the edges repeated.
void boxBlur(unsigned char* data, int w, int h, int stride, int bpp, int radius);

}  // namespace render
