// The build's way of rendering every music track and sound effect to files (--render-clips):
// the browser build compresses them, so the page plays without synthesizing.
#pragma once

#include <ostream>
#include <string>

#include "engine/audio/clip.h"

namespace app {

/// Writes `pcm` as a 16-bit stereo WAV file at the clips' rate. Throws std::runtime_error
/// naming the file when it cannot be written.
void writeWav(const engine::audio::PcmData& pcm, const std::string& path);

/// Renders every clip of the game into `folder` as WAV files named as the clip cache names
/// their renders (so a compressed copy, renamed to .ogg, is found by the game). Lists each file
/// on `progress`; returns the exit code.
int renderClips(const std::string& folder, std::ostream& progress);

}  // namespace app
