// The synthesizer: instruments, scores, the text notation, accompaniment and rendering.
#pragma once

#include "engine/audio/synth/arrange.h"
#include "engine/audio/synth/fingerprint.h"
#include "engine/audio/synth/instrument.h"
#include "engine/audio/synth/notation.h"
#include "engine/audio/synth/render.h"
#include "engine/audio/synth/score.h"
