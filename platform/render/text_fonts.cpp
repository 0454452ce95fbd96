/*
 * Opens fonts on demand and picks the one a script or character is drawn with. A face goes through
 * fontconfig to a file, which is then opened twice, by FreeType for drawing and by HarfBuzz for
 * shaping, into one slot of the library. The preferred face comes from face_for_script, and
 * covering moves to another face for a character the preferred one lacks. A face that fails to
 * open leaves its slot empty and is not tried again.
 */
#include "render/text_fonts.h"

#include <filesystem>
#include <optional>
#include <string>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/log.h"

namespace render {

namespace {

struct FaceRequest {
    const char* family;
    const char* language;  // for fontconfig's fallback when the family is missing
};

// Indexed by slot(), so the rows must stand in the order of FontFace; a new face needs a row here,
// a place in kFallbackOrder and a higher kFontFaceCount.
constexpr std::array<FaceRequest, kFontFaceCount> kRequests{{
    {"Noto Sans", "en"},
    {"Noto Sans Arabic", "ar"},
    {"Noto Sans Thai", "th"},
    {"Noto Sans CJK JP", "ja"},
    {"Noto Sans CJK KR", "ko"},
    {"Noto Sans CJK SC", "zh-cn"},
    {"Noto Sans CJK TC", "zh-tw"},
}};

// Every face in the order a missing character is looked for.
constexpr std::array<FontFace, kFontFaceCount> kFallbackOrder{FontFace::Latin,
                                                              FontFace::Arabic,
                                                              FontFace::Thai,
                                                              FontFace::Japanese,
                                                              FontFace::SimplifiedChinese,
                                                              FontFace::TraditionalChinese,
                                                              FontFace::Korean};

std::size_t slot(FontFace face) { return static_cast<std::size_t>(face); }

struct Match {
    std::filesystem::path file;
    int index = 0;
    std::string family;
};

// Asks fontconfig for its closest match, which may be another family than the one requested; the
// result is empty when there is no match or the match names no file.
std::optional<Match> match_font(const FaceRequest& request) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(request.language));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return std::nullopt;
    std::optional<Match> match;
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(found, FC_INDEX, 0, &index);
        FcPatternGetString(found, FC_FAMILY, 0, &family);
        // The strings belong to `found`, so they are copied before it is destroyed.
        match = Match{reinterpret_cast<const char*>(file), index, family ? reinterpret_cast<const char*>(family) : ""};
    }
    FcPatternDestroy(found);
    return match;
}

}  // namespace

FontFace face_for_script(hb_script_t script, FontFace han) {
    switch (script) {
        case HB_SCRIPT_ARABIC:
            return FontFace::Arabic;
        case HB_SCRIPT_THAI:
            return FontFace::Thai;
        case HB_SCRIPT_HAN:
        case HB_SCRIPT_HIRAGANA:
        case HB_SCRIPT_KATAKANA:
        case HB_SCRIPT_HANGUL:
        case HB_SCRIPT_BOPOMOFO:
            return han;
        default:
            return FontFace::Latin;
    }
}

// The first kana or hangul decides and Chinese characters are passed over: in "東京タワー" the third
// character, U+30BF, gives Japanese, while "東京" alone gives `otherwise`.
FontFace han_face_for(std::u32string_view text, FontFace otherwise) {
    for (char32_t c : text) {
        if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF)) return FontFace::Japanese;
        if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F))
            return FontFace::Korean;
    }
    return otherwise;
}

bool Font::has(char32_t c) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(shaper, c, &glyph) != 0;
}

FontLibrary::FontLibrary() {
    if (FT_Init_FreeType(&freetype_) != 0) {
        freetype_ = nullptr;
        engine::log::error("FreeType does not start: no text is drawn");
    }
}

// FreeType faces have to go before the library they were opened from.
FontLibrary::~FontLibrary() {
    for (auto& font : fonts_) {
        if (!font) continue;
        hb_font_destroy(font->shaper);
        FT_Done_Face(font->raster);
    }
    if (freetype_) FT_Done_FreeType(freetype_);
}

Font* FontLibrary::font(FontFace face) {
    if (!looked_up_[slot(face)]) open(face);
    return fonts_[slot(face)].get();
}

void FontLibrary::open(FontFace face) {
    // Set before anything can fail, so that a face without a font is searched for and logged once,
    // not at each call.
    looked_up_[slot(face)] = true;
    if (!freetype_) return;
    const FaceRequest& request = kRequests[slot(face)];
    const std::optional<Match> match = match_font(request);
    if (!match) {
        engine::log::warn("no font for {} text: fontconfig offers none", request.family);
        return;
    }
    if (match->family != request.family)
        engine::log::warn("font {} is not installed; using {} ({})", request.family, match->family,
                          match->file.string());

    auto font = std::make_unique<Font>();
    if (FT_New_Face(freetype_, match->file.c_str(), match->index, &font->raster) != 0) {
        engine::log::warn("font file {} does not open", match->file.string());
        return;
    }
    // HarfBuzz reads the same file and index as FreeType, so a glyph number from shaping names the
    // same glyph in the raster face.
    hb_blob_t* blob = hb_blob_create_from_file(match->file.c_str());
    hb_face_t* hb_face = hb_face_create(blob, static_cast<unsigned>(match->index));
    font->shaper = hb_font_create(hb_face);
    // The font holds a reference to the face and the face to the blob, so both live on until the
    // font is destroyed.
    hb_face_destroy(hb_face);
    hb_blob_destroy(blob);
    fonts_[slot(face)] = std::move(font);
}

FontFace FontLibrary::covering(FontFace face, char32_t c) {
    if (Font* first = font(face); first && first->has(c)) return face;
    // Asking for a face opens it, so a rare character may load several fonts the first time.
    for (FontFace other : kFallbackOrder)
        if (Font* f = other != face ? font(other) : nullptr; f && f->has(c)) return other;
    return face;
}

}  // namespace render
