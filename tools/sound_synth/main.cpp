// dash_sound_synth OUTDIR: renders every sound clip and music track of the game as WAV
// files under OUTDIR, at OUTDIR/<resource path>.wav, plus the music list Sound/music.txt.

#include <exception>
#include <iostream>

#include "tools/sound_synth/asset_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: dash_sound_synth OUTDIR\n";
        return 2;
    }
    try {
        sound_synth::write_clip_files(argv[1]);
        sound_synth::write_music_files(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "dash_sound_synth: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
