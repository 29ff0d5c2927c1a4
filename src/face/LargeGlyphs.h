#pragma once

// Text taller than the toolkit's glyph cache takes (64 pixels: the read-out of a 1000-pixel
// clock on a desktop scaled 2x) is filled as outlines at every paint, several times the cost of
// copying cached glyphs. Raises that limit for this process. Call it once the application object
// exists and before any text is painted: the toolkit reads the limit once, so the programs the
// clock opens still start with the user's own environment.
void CacheLargeGlyphs();
