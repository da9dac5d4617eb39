#pragma once
// The two faces the windows use (code page 932 names): the proportional one of every form
// and list, and the fixed-pitch one of the output pane, the option group and the paths.

inline constexpr const char kProportionalGothic[] = "ＭＳ Ｐゴシック";
inline constexpr const char kFixedGothic[] = "ＭＳ ゴシック";
