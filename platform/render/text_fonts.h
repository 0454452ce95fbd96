#pragma once
// The fonts text is drawn with: Debian's Noto families, found through fontconfig, in bold (the
// game's labels are short and read at a glance). Each face is opened on first use, for shaping
// with HarfBuzz and for drawing glyphs with FreeType. A face that is not installed falls back
// to what fontconfig offers for its language, with one log line.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include <hb.h>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace render {

enum class FontFace : std::uint8_t {
    Latin,  // also Cyrillic, Greek, Vietnamese, digits and signs
    Arabic,
    Thai,
    Japanese,
    Korean,
    SimplifiedChinese,
    TraditionalChinese,
};
inline constexpr std::size_t kFontFaceCount = 7;

// The face to try first for a script; Chinese characters (and the other CJK scripts) go to
// `han`, the CJK face that suits the text.
FontFace face_for_script(hb_script_t script, FontFace han);
// The CJK face of a text: Japanese when it has kana, Korean when it has hangul, else `otherwise`.
FontFace han_face_for(std::u32string_view text, FontFace otherwise);

struct Font {
    hb_font_t* shaper = nullptr;  // its scale is set by whoever shapes with it
    FT_Face raster = nullptr;

    bool has(char32_t c) const;
};

class FontLibrary {
public:
    FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    // None when no font file at all serves the face.
    Font* font(FontFace face);
    // The first face, from `face` on through the others, whose font has the character; `face`
    // itself when none has it (its missing-glyph box shows).
    FontFace covering(FontFace face, char32_t c);

private:
    void open(FontFace face);

    FT_Library freetype_ = nullptr;
    std::array<std::unique_ptr<Font>, kFontFaceCount> fonts_;
    std::array<bool, kFontFaceCount> looked_up_{};
};

}  // namespace render
