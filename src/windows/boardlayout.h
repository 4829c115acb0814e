// boardlayout.h: where the Board's cells stand in the main window, for the window and its tests alike.
// SPDX-License-Identifier: MIT
#pragma once

#include "game/board.h"

namespace boardlayout {

// Pitch 40, size 41: neighbouring cells share a border line.
constexpr int kOrigin = 16;
constexpr int kPitch = 40;
constexpr int kCellExtent = 41;
constexpr int kExtent = kPitch * (board::kSize - 1) + kCellExtent;

// The cell's top-left corner in the main window's client area.
constexpr int cellLeft(int cell) { return kOrigin + kPitch * (board::columnOf(cell) - 1); }
constexpr int cellTop(int cell) { return kOrigin + kPitch * (board::rowOf(cell) - 1); }

static_assert(cellLeft(1) == 16 && cellTop(1) == 16);
static_assert(cellLeft(10) == 376 && cellTop(10) == 16);
static_assert(cellLeft(11) == 16 && cellTop(11) == 56);
static_assert(cellLeft(55) == 176 && cellTop(55) == 216);
static_assert(cellLeft(91) == 16 && cellTop(91) == 376);
static_assert(cellLeft(100) == 376 && cellTop(100) == 376);
static_assert(kExtent == 401);

} // namespace boardlayout
