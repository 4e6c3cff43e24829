// The audio subsystem: the one header other folders include.
//
// AudioSystem (one per Engine) owns the Mixer with its music and effects groups and the
// output; AudioSource is the sound player behaviour; Clip is a shared, lazily rendered PCM
// clip. Without a device everything runs the same and nothing is heard.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/backend.h"
#include "engine/audio/clip.h"
#include "engine/audio/mixer.h"
