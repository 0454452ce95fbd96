/*
 * Renders an SVG from a file or from text into a straight-alpha picture, using librsvg to draw and
 * Cairo to hold the pixels. Both entry points load a handle and pass it to the same render step,
 * which takes the size the SVG states, scales it, draws onto a surface and converts the result.
 * Failures surface as a runtime_error that starts with the file name or a fixed label.
 */
#include "tools/atlas/svg_render.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace atlas {
namespace {

// The handle is a reference-counted GObject, so it has to be released with g_object_unref and not
// with delete.
struct GObjectUnref {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using Handle = std::unique_ptr<RsvgHandle, GObjectUnref>;

// Takes over the error, which may be null. The text is copied into the message before the error
// that owns it is freed.
[[noreturn]] void fail(const std::string& name, GError* error) {
    std::string message = name + ": " + (error ? error->message : "cannot be rendered");
    if (error) g_error_free(error);
    throw std::runtime_error(message);
}

// Cairo keeps premultiplied pixels in native-endian 32-bit words (alpha in the top byte).
RgbaImage straight_rgba(cairo_surface_t* surface, int width, int height) {
    RgbaImage image(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo may pad its rows, so rows are stepped by the stride and not by the width.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t word = row[x];
            const unsigned alpha = word >> 24;
            std::uint8_t* out = image.at(x, y);
            out[3] = static_cast<std::uint8_t>(alpha);
            // Avoids a division by zero; the pixel keeps the zeros it was created with.
            if (alpha == 0) continue;
            for (int channel = 0; channel < 3; ++channel) {
                // Channels 0, 1 and 2 shift by 16, 8 and 0 bits, which picks red, green and blue.
                const unsigned premultiplied = (word >> (16 - 8 * channel)) & 0xFFu;
                // Undoes the premultiplication, rounding to nearest: a stored 64 at alpha 128
                // gives (16320 + 64) / 128 = 128.
                const unsigned value = (premultiplied * 255u + alpha / 2) / alpha;
                out[channel] = static_cast<std::uint8_t>(value > 255u ? 255u : value);
            }
        }
    }
    return image;
}

RenderedSvg render(RsvgHandle* handle, const std::string& name, double scale) {
    RenderedSvg result;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &result.source_width, &result.source_height) ||
        result.source_width <= 0 || result.source_height <= 0)
        throw std::runtime_error(name + ": the root element needs a width and a height in pixels");
    // Written as a negation so that NaN is refused too.
    if (!(scale > 0)) throw std::runtime_error(name + ": the scale must be positive");

    // Rounds up so that a partly covered last pixel is kept. The small subtraction absorbs
    // floating-point noise: 100 * 1.1 comes out slightly above 110 and would otherwise become 111.
    const int width = static_cast<int>(std::ceil(result.source_width * scale - 1e-6));
    const int height = static_cast<int>(std::ceil(result.source_height * scale - 1e-6));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // Uses the exact scaled size, not the rounded one, so the drawing is not stretched to the
    // pixel grid.
    const RsvgRectangle viewport{0, 0, result.source_width * scale, result.source_height * scale};
    GError* error = nullptr;
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    if (!drawn) {
        // Released first, because fail() throws and does not come back.
        cairo_surface_destroy(surface);
        fail(name, error);
    }
    // Cairo requires a flush before its pixels are read directly.
    cairo_surface_flush(surface);
    result.image = straight_rgba(surface, width, height);
    cairo_surface_destroy(surface);
    return result;
}

}  // namespace

RenderedSvg render_svg_file(const std::filesystem::path& file, double scale) {
    GError* error = nullptr;
    Handle handle(rsvg_handle_new_from_file(file.c_str(), &error));
    if (!handle) fail(file.string(), error);
    return render(handle.get(), file.string(), scale);
}

RenderedSvg render_svg_text(std::string_view svg, double scale) {
    GError* error = nullptr;
    Handle handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle) fail("SVG text", error);
    return render(handle.get(), "SVG text", scale);
}

}  // namespace atlas
