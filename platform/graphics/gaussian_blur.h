#pragma once
// Gaussian blur of 8-bit pixel planes, for shadows, blur mask and image filters and backdrop
// blur (cairo has none). Pixels are unit squares: the plane is a piecewise-constant image,
// blurred by a continuous Gaussian and sampled at pixel centres, with nothing (0) outside it.
//
// Each axis is blurred on its own. Small sigmas use the exact kernel; larger ones use three
// box passes whose cost per pixel does not depend on sigma. Each of those passes stacks a
// narrow and a wide box so that the result matches the Gaussian's second and fourth moments:
// a straight edge then stays within 1/255 of the exact profile, where three plain boxes are
// off by up to 2.5/255.

#include <cstdint>

namespace platform {

// The widest reach BlurMargin reports: 3 sigma for sigmas up to about 1365. Past it, a blur
// spreads a pixel over thousands of pixels and only a faint wash remains of anything. The blur
// below keeps at most this much of what spills outside a plane between its passes, so past a
// sigma of about 2000 its result is fainter than a true Gaussian's.
inline constexpr int32_t kMaxBlurMargin = 4096;

// The 2D library rule that turns a blur radius into a sigma: 0.57735 r + 0.5 for r > 0, else 0.
float BlurSigmaForRadius(float radius);

// How far (in pixels) a blur of this sigma reaches: ceil(3 sigma), 0 for sigma <= 0 or NaN, at
// most kMaxBlurMargin. Callers pad their buffers by it; the little that a blur carries further
// (about a thousandth of a pixel's value on each side) is lost at the buffer's edge.
int32_t BlurMargin(float sigma);

// Gaussian blur, in place, of an 8-bit single-channel plane (an alpha mask, e.g. a cairo A8
// surface: rows `stride` bytes apart). Pixels outside the plane count as 0. An axis whose sigma
// is not above 0 (or is NaN) is left alone. Nothing happens to a plane that is empty, has no
// data, has rows shorter than its width, or is wider or taller than kCoordinateLimit.
void BlurAlphaPlane(uint8_t* data, int32_t width, int32_t height, int32_t stride, float sigma_x, float sigma_y);

// The same for 32-bit premultiplied pixels (cairo ARGB32: alpha in the high byte of the native
// 32-bit word). All four channels are blurred alike, so the result stays premultiplied-valid:
// no colour channel ever exceeds alpha (not even when the input broke that rule). Outside the
// plane is transparent.
void BlurPremultiplied(uint8_t* data, int32_t width, int32_t height, int32_t stride, float sigma_x,
                       float sigma_y);

// What blurring a plane of `bytes_per_pixel` (1 or 4) costs, in byte steps: for each axis
// blurred, every byte of every line and of its pad, once per pass over it (three box passes,
// or one per tap of an exact kernel), plus reading and writing it. The box passes cost the
// same for any sigma; the exact kernel's taps grow with it up to 13.
int64_t BlurWork(int32_t width, int32_t height, int bytes_per_pixel, float sigma_x, float sigma_y);

}  // namespace platform
