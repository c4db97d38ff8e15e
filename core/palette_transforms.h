#pragma once
// The building blocks of per-tick palette effects: integer arithmetic with
// truncation, on a range [from, to) of entries.
#include "core/palette.h"

namespace kst {

// Every component of all 256 entries becomes (c * (255 - t)) >> 8.
void darkenPalette(Palette& p, int t);
// The share of brightness a darkening by t leaves: max(0, 255 - t) / 256.
double darkenFactor(int t);

// l = (a * max(r, g, b)) >> 8; c becomes (c + ((l * (ck - c)) >> 8)) & 255.
void tintTowardEntry(Palette& p, int from, int to, int k, int a);
// c becomes (c * (255 - a) + ck * a) >> 8.
void blendTowardEntry(Palette& p, int from, int to, int k, int a);
// m = max(r, g, b); c becomes c + trunc(trunc(trunc((v - c) * a / 256) * m) / 256),
// clamped to 0..255.
void tintTowardValue(Palette& p, int from, int to, int v, int a);

}  // namespace kst
