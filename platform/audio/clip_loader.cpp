#include "audio/clip_loader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "audio/clip.h"
#include "audio/wav_reader.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace audio {

namespace {

std::shared_ptr<Clip> load_clip_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::log::error("sound clip {}: cannot be opened", file.string());
        return nullptr;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto clip = read_wav(bytes, file.stem().string(), error);
    if (!clip) {
        engine::log::error("sound clip {}: {}", file.string(), error);
        return nullptr;
    }
    return std::make_shared<Clip>(std::move(*clip));
}

}  // namespace

void register_clip_loader(engine::Resources& resources) {
    resources.set_loader<Clip>([](const engine::Resources& r, std::string_view path) -> std::shared_ptr<Clip> {
        auto file = r.locate(std::string(path) + ".wav");
        return file ? load_clip_file(*file) : nullptr;
    });
}

}  // namespace audio
