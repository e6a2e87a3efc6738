#pragma once
/// The page side of the browser backend (js/library.js), as the C++ side calls it.

extern "C" {
/// The WebGL texture of the picture file at `path`: its id once the browser has decoded it,
/// 0 while it is being decoded (a redraw is asked for when it is ready), -1 when it cannot be.
int yf_picture_texture(const char* path);

void yf_audio_unlock();
void yf_music_play(const char* path, int loop);
void yf_music_pause();
void yf_music_resume();
void yf_music_stop();
void yf_music_volume(float volume);
/// Returns the effect's id; the sound starts once the browser has decoded it.
unsigned yf_effect_play(const char* path, int loop, float pitch, float pan, float gain);
void yf_effects_stop();
void yf_effects_volume(float volume);

/// 1 when local storage can be written.
int yf_store_usable();
/// The stored text under `key` (malloc'd, the caller frees it), or null.
char* yf_store_get(const char* key);
/// 1 when the value was written.
int yf_store_set(const char* key, const char* value);
/// Every stored key, one a line (malloc'd, the caller frees it).
char* yf_store_keys();

/// Sizes the canvas's drawing buffer to its size on the page at the device pixel ratio and
/// writes the buffer's width and height to size[0], size[1].
void yf_canvas_fit(int* size);

/// Writes how many game files the page fetches after the boot files to counts[0], how many
/// of them have arrived to counts[1] and how many it has given up on to counts[2].
void yf_file_counts(int* counts);

/// Tells the page that a run with an end (a replay) has ended with `status`.
void yf_run_finished(int status);
}
