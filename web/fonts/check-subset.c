/* Checks that a cut-down font draws every glyph it kept exactly as the whole font does, with the
 * settings the game's text renderer uses (light hinting, no kerning, anti-aliased), at the pixel
 * sizes the game draws, plain and bold.
 *
 *   check-subset WHOLE.ttf SUBSET.ttf CHARS     exit 0 when every glyph of CHARS (UTF-8) matches */
#include <SDL.h>
#include <SDL_ttf.h>
#include <stdio.h>
#include <string.h>

static int SameSurface(SDL_Surface* a, SDL_Surface* b) {
  if (a == NULL || b == NULL) return a == b;
  if (a->w != b->w || a->h != b->h) return 0;
  SDL_LockSurface(a);
  SDL_LockSurface(b);
  int same = 1;
  for (int y = 0; y < a->h && same; ++y)
    same = memcmp((Uint8*)a->pixels + y * a->pitch, (Uint8*)b->pixels + y * b->pitch,
                  (size_t)a->w * 4) == 0;
  SDL_UnlockSurface(b);
  SDL_UnlockSurface(a);
  return same;
}

static TTF_Font* Open(const char* path, int px, int style) {
  TTF_Font* f = TTF_OpenFont(path, px);
  if (f == NULL) return NULL;
  TTF_SetFontStyle(f, style);
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  TTF_SetFontKerning(f, 0);
  return f;
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: check-subset WHOLE.ttf SUBSET.ttf CHARS\n");
    return 2;
  }
  size_t chars_size = 0;
  char* chars = SDL_LoadFile(argv[3], &chars_size);
  if (chars == NULL) return 2;
  if (TTF_Init() != 0) return 2;
  static const int kSizes[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 24, 27, 40, 72};
  const SDL_Color white = {255, 255, 255, 255};
  long checked = 0, differ = 0;
  for (size_t s = 0; s < sizeof kSizes / sizeof kSizes[0]; ++s) {
    for (int style = 0; style <= TTF_STYLE_BOLD; style += TTF_STYLE_BOLD) {
      TTF_Font* whole = Open(argv[1], kSizes[s], style);
      TTF_Font* cut = Open(argv[2], kSizes[s], style);
      if (whole == NULL || cut == NULL) return 2;
      for (size_t i = 0; i < chars_size;) {
        /* One UTF-8 sequence at a time. */
        const unsigned char lead = (unsigned char)chars[i];
        const size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char utf8[5] = {0};
        memcpy(utf8, chars + i, len <= chars_size - i ? len : chars_size - i);
        i += len;
        SDL_Surface* a = TTF_RenderUTF8_Blended(whole, utf8, white);
        SDL_Surface* b = TTF_RenderUTF8_Blended(cut, utf8, white);
        ++checked;
        if (!SameSurface(a, b)) {
          if (differ < 10) fprintf(stderr, "%s at %d px%s differs\n", utf8, kSizes[s], style ? " bold" : "");
          ++differ;
        }
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
      }
      TTF_CloseFont(whole);
      TTF_CloseFont(cut);
    }
  }
  printf("%s: %ld glyph drawings, %ld differ\n", argv[2], checked, differ);
  SDL_free(chars);
  TTF_Quit();
  return differ == 0 ? 0 : 1;
}
