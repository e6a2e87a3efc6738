/* Preloaded into a program (LD_PRELOAD) to time its first frame: at the first
 * SDL_RenderPresent it writes the wall clock (nanoseconds since the epoch) to the file named by
 * FIRST_PRESENT_FILE and ends the process at once. The same for our game and for testsprite2,
 * so the two are timed alike (bench/report.py starts the clock just before starting them). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef void (*Present)(void*);

void SDL_RenderPresent(void* renderer) {
    Present real = (Present)dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (real) real(renderer);
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const char* path = getenv("FIRST_PRESENT_FILE");
    FILE* out = path ? fopen(path, "w") : NULL;
    if (out) {
        fprintf(out, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
        fclose(out);
    }
    _exit(0);
}
