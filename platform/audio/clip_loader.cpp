/*
 * Finds a clip's WAV file under the resources and reads it, with or without its samples.
 */
#include "audio/clip_loader.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "audio/audio_system.h"
#include "audio/clip.h"
#include "audio/wav_reader.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace audio {

namespace {

std::shared_ptr<Clip> load_clip_file(const std::filesystem::path& file, bool samples) {
    std::string error;
    auto clip = samples ? read_wav_file(file, error) : read_wav_length(file, error);
    if (!clip) {
        engine::log::error("sound clip {}: {}", file.string(), error);
        return nullptr;
    }
    return std::make_shared<Clip>(std::move(*clip));
}

}  // namespace

void register_clip_loader(engine::Resources& resources, const AudioSystem* system) {
    // The loader keeps this pointer, so the system must outlive its use. The backend is asked at
    // each load, so one put in later decides for the loads after it; without a system the samples
    // are read.
    resources.set_loader<Clip>([system](const engine::Resources& r, std::string_view path) -> std::shared_ptr<Clip> {
        auto file = r.locate(std::string(path) + ".wav");
        const bool samples = !system || system->backend().needs_samples();
        return file ? load_clip_file(*file, samples) : nullptr;
    });
}

}  // namespace audio
