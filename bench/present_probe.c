/* Preloaded into a program under measurement: notes the time of every frame it presents and
 * of every wait for events, as lines of a file named by PD_PROBE_FILE:
 *   P <monotonic ns>             a frame went to the screen
 *   W <start ns> <end ns>        the main thread slept: waiting for input, or pacing frames
 * Works for any SDL2 program without changing it, so the game of any commit and the minimal
 * program are measured the same way. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int probe_fd = -2;

static long long now_ns(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static void note(const char* line) {
  if (probe_fd == -2) {
    const char* path = getenv("PD_PROBE_FILE");
    probe_fd = path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
  }
  if (probe_fd >= 0) {
    ssize_t n = write(probe_fd, line, strlen(line));
    (void)n;
  }
}

static void note_present(void) {
  char line[64];
  snprintf(line, sizeof line, "P %lld\n", now_ns());
  note(line);
}

#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

void SDL_RenderPresent(SDL_Renderer* r) {
  static __typeof__(&SDL_RenderPresent) real;
  if (!real) real = REAL(SDL_RenderPresent);
  real(r);
  note_present();
}

int SDL_UpdateWindowSurface(SDL_Window* w) {
  static __typeof__(&SDL_UpdateWindowSurface) real;
  if (!real) real = REAL(SDL_UpdateWindowSurface);
  int rc = real(w);
  note_present();
  return rc;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* w, const SDL_Rect* rects, int n) {
  static __typeof__(&SDL_UpdateWindowSurfaceRects) real;
  if (!real) real = REAL(SDL_UpdateWindowSurfaceRects);
  int rc = real(w, rects, n);
  note_present();
  return rc;
}

int SDL_WaitEventTimeout(SDL_Event* e, int ms) {
  static __typeof__(&SDL_WaitEventTimeout) real;
  if (!real) real = REAL(SDL_WaitEventTimeout);
  long long start = now_ns();
  int rc = real(e, ms);
  char line[96];
  snprintf(line, sizeof line, "W %lld %lld\n", start, now_ns());
  note(line);
  return rc;
}

/* Frame pacing sleeps through these; only the main thread's sleeps are the loop's. */
static int on_main_thread(void) {
  return syscall(SYS_gettid) == getpid();
}

static void note_sleep(long long start) {
  char line[96];
  snprintf(line, sizeof line, "W %lld %lld\n", start, now_ns());
  note(line);
}

int nanosleep(const struct timespec* req, struct timespec* rem) {
  static __typeof__(&nanosleep) real;
  if (!real) real = REAL(nanosleep);
  if (!on_main_thread()) return real(req, rem);
  long long start = now_ns();
  int rc = real(req, rem);
  note_sleep(start);
  return rc;
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* req, struct timespec* rem) {
  static __typeof__(&clock_nanosleep) real;
  if (!real) real = REAL(clock_nanosleep);
  if (!on_main_thread()) return real(clock, flags, req, rem);
  long long start = now_ns();
  int rc = real(clock, flags, req, rem);
  note_sleep(start);
  return rc;
}
