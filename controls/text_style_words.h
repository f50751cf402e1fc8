#pragma once
// Alignment words of text controls: a word found anywhere in an align or valign value clears
// some text style bits and sets others. Words are tested in table order, so a later word wins.

#include <cstdint>
#include <span>

#include "platform/system/ui_string.h"

struct StyleWord {
  UiStringView word;
  uint32_t clear;
  uint32_t set;
};

inline uint32_t ApplyStyleWords(uint32_t style, UiStringView value, std::span<const StyleWord> words) {
  for (const StyleWord& w : words) {
    if (value.find(w.word) != UiStringView::npos) style = (style & ~w.clear) | w.set;
  }
  return style;
}
