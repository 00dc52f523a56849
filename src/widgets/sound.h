// Sounds of the program: short .wav files under app_dir, played without blocking the caller.
#pragma once

#include <string>

// Starts playing app_dir + relative (for example "sound/mousedown.wav") and returns at once.
// A missing file or a machine without an audio device plays nothing.
void play_sound(const std::string& relative);
