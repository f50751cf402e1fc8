#pragma once
// What every render needs loaded, loaded once: a process that renders many pictures (or
// forks a child per picture) calls this first, so that no render pays for it again.

// The font configuration and font set, and the image, SVG and zip libraries opened at first use;
// on return no thread but the caller's is left, so the process may fork.
void WarmUpRenderer();
