// The tutorial's pointer pictures, drawn by our own code: an arrow pointing down and a tapping
// fingertip marker. White with a dark rim, so a tint colours them.
#pragma once

#include "engine/render/bitmap.h"

namespace engine {
class Pictures;
}

inline constexpr const char* kTalkArrowPicture = "talk.arrow";
inline constexpr const char* kTalkHandPicture = "talk.hand";

/// A downward arrow, `size` pixels square.
engine::Bitmap talkArrowBitmap(int size);
/// A fingertip marker: a filled dot in a ring, `size` pixels square.
engine::Bitmap talkHandBitmap(int size);
/// Adds both pictures to `pictures` unless pictures of those names are there already.
void addTalkPictures(engine::Pictures& pictures);
