#pragma once
// The sound module's one function (labplayer-sound.so, Qt Multimedia).
// Plays the sound file `utf8Path` to its end and then returns, running the
// event loop without user input meanwhile; a sound that does not load, or
// no audio device, returns at once. The wait is at most `limitMs`, and
// `startMs` when the sound has not started by then.
extern "C" typedef void TPlaySoundFunction(const char* utf8Path, int limitMs, int startMs);
#define LABPLAYER_SOUND_MODULE "labplayer-sound.so"
#define LABPLAYER_PLAY_SOUND "labplayer_play_sound"
