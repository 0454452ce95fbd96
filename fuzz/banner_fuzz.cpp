// A downloaded banner picture: any bytes decode to an image within the side limit or are refused
// with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "web/image_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto image = web::decode_image(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!image) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (image->width > web::kMaxImageSide || image->height > web::kMaxImageSide) std::abort();
    if (image->rgba.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4)
        std::abort();
    return 0;
}
