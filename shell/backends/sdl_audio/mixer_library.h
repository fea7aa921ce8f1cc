#pragma once

#include <SDL.h>

struct Mix_Chunk;

namespace zbx {

// The part of SDL2_mixer the sound output calls. The library is loaded when the first sound
// plays, not with the program: with its codecs it is two dozen libraries, whose loading and
// set-up were a tenth of the time to the first picture.
struct MixerLibrary {
  int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunk_size);
  void (*CloseAudio)();
  int (*AllocateChannels)(int count);
  Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int free_source);
  void (*FreeChunk)(Mix_Chunk* chunk);
  int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
  int (*HaltChannel)(int channel);
  int (*Playing)(int channel);
};

// The library, loaded on the first call; null (with SDL's error set) when it cannot be.
const MixerLibrary* LoadMixerLibrary();

}  // namespace zbx
