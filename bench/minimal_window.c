/* The yardstick: the least an SDL2 game does to show something. Opens a 1280x720 window with
 * SDL's default renderer, draws one line of text, presents once, then sleeps in the event
 * wait until it is closed or the given seconds have passed. */
#include <SDL.h>
#include <SDL_ttf.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  const char* font_path = argc > 1 ? argv[1] : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const Uint32 seconds = argc > 2 ? (Uint32)atoi(argv[2]) : 10;
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    fprintf(stderr, "minimal: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* win = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     1280, 720, 0);
  SDL_Renderer* ren = win ? SDL_CreateRenderer(win, -1, 0) : NULL;
  TTF_Font* font = TTF_OpenFont(font_path, 48);
  if (!ren || !font) {
    fprintf(stderr, "minimal: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(ren, 40, 70, 120, 255);
  SDL_RenderClear(ren);
  SDL_Color white = {255, 255, 255, 255};
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Hello, detective!", white);
  SDL_Texture* tex = SDL_CreateTextureFromSurface(ren, text);
  SDL_Rect dst = {100, 300, text->w, text->h};
  SDL_RenderCopy(ren, tex, NULL, &dst);
  SDL_RenderPresent(ren);
  const Uint32 end = SDL_GetTicks() + seconds * 1000;
  SDL_Event e;
  while (!SDL_TICKS_PASSED(SDL_GetTicks(), end)) {
    if (SDL_WaitEventTimeout(&e, 100) && e.type == SDL_QUIT) break;
  }
  SDL_DestroyTexture(tex);
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(ren);
  SDL_DestroyWindow(win);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
