#pragma once
// Style bits of formatted text. The values are fixed: text controls store them as numbers.

#include <cstdint>

namespace platform::text_style {

inline constexpr uint32_t kLeft = 0x0;
inline constexpr uint32_t kCenter = 0x1;
inline constexpr uint32_t kRight = 0x2;
inline constexpr uint32_t kTop = 0x0;
inline constexpr uint32_t kVerticalCenter = 0x4;  // single line only
inline constexpr uint32_t kBottom = 0x8;          // single line only
inline constexpr uint32_t kWordBreak = 0x10;
inline constexpr uint32_t kSingleLine = 0x20;
inline constexpr uint32_t kNoClip = 0x100;
inline constexpr uint32_t kCalculateRect = 0x400;
inline constexpr uint32_t kNoPrefix = 0x800;
// Multi-line text as an edit control shows it: a word wider than the line is split, and a
// last line that would show only in part is left out (with end ellipsis, the line before
// it ends in "...").
inline constexpr uint32_t kEditControl = 0x2000;
inline constexpr uint32_t kPathEllipsis = 0x4000;
inline constexpr uint32_t kEndEllipsis = 0x8000;
inline constexpr uint32_t kRightToLeftReading = 0x20000;
inline constexpr uint32_t kWordEllipsis = 0x40000;

}  // namespace platform::text_style
