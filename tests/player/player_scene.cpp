#include "player_scene.h"

ENGINE_REGISTER_BEHAVIOUR(playertest::RecordingAnimator, "RecordingAnimator")
ENGINE_REGISTER_BEHAVIOUR(playertest::RecordingEffect, "RecordingEffect")
