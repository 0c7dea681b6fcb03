#pragma once
// Text that measures exactly what a test wants. The tiny fonts in support/fonts each draw one
// private-use character that no packaged font has, so the layout falls back to them for it alone;
// their ascent and descent exceed the system font's, so a line holding one of them is exactly
// that font's height (a single line: no line spacing). Regenerate them with
// support/fonts/make_metrics_fonts.py.
namespace test::metrics {

inline constexpr const char* k49At13pt = "\uE000";    // a line 49 points high at 13 points
inline constexpr const char* k49_5At13pt = "\uE001";  // 49.5 points at 13 points
inline constexpr const char* k50At12pt = "\uE002";    // 50 points at 12 points

// Adds the fonts to the text layout's font setup (once per process; later calls do nothing).
void install();

}  // namespace test::metrics
