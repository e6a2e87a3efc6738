// The music and the sound effects, synthesised and encoded to MP3.
#include "Carol.h"
#include "Groups.h"

namespace assetgen {

namespace {

Track buttonClick() { // a short soft pop
    Track t(0.16);
    t.sweep(0.0, 1100, 520, 0.6, 0.09);
    t.bell(0.0, 1568, 0.15, 0.03);
    return t;
}

Track buttonPress() { // a wooden tock, lower and rounder than the click
    Track t(0.22);
    t.sweep(0.0, 700, 420, 0.6, 0.12);
    t.bell(0.0, 1244, 0.2, 0.04);
    t.sweep(0.07, 520, 360, 0.25, 0.1);
    return t;
}

Track playButton() { // two rising bell notes with a sparkle
    Track t(0.7);
    t.bell(0.0, 784, 0.5, 0.25);
    t.bell(0.09, 1175, 0.5, 0.3);
    t.jingle(0.05, 0.3, 0.12, 77);
    t.resize(0.6);
    return t;
}

Track rightObject() { // a bright arpeggio of bells
    Track t(1.2);
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
    for (int i = 0; i < 4; ++i)
        t.bell(0.06 * i, notes[i], 0.4, 0.3 + 0.05 * i);
    t.jingle(0.0, 0.25, 0.2, 99);
    t.resize(1.0);
    return t;
}

Track wrongObject() { // a short low buzz
    Track t(0.42);
    t.buzz(0.0, 92, 0.5, 0.38, 5);
    return t;
}

void save(const Context& ctx, const char* name, Track t) {
    t.normalise(0.8);
    t.fadeEnds(0.002, 0.04);
    writeMp3(t, (ctx.out / name).c_str());
}

} // namespace

void generateSounds(const Context& ctx) {
    std::filesystem::create_directories(ctx.out);
    writeMp3(playCarol(readCarol(ctx.sources / "carol.txt")), (ctx.out / "Bg_Sound.mp3").c_str());
    save(ctx, "Button.mp3", buttonClick());
    save(ctx, "Button_press.mp3", buttonPress());
    save(ctx, "play_btn.mp3", playButton());
    save(ctx, "Right_object_Sound.mp3", rightObject());
    save(ctx, "Worg_object_Sound.mp3", wrongObject());
}

void generateFonts(const Context& ctx) {
    copyFonts(ctx.fonts, ctx.out);
}

} // namespace assetgen
