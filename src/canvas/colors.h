#pragma once

#include <cstdint>

// Colour values in the classic 0x00BBGGRR layout of the window system.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clRed = 0x0000FF;
// The form's background: the light grey of a standard button face.
inline constexpr TColor clBtnFace = 0xF0F0F0;

enum class TBrushStyle { bsSolid, bsClear };
inline constexpr TBrushStyle bsSolid = TBrushStyle::bsSolid;
inline constexpr TBrushStyle bsClear = TBrushStyle::bsClear;
