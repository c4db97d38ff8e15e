/*
 * Turns text into coverage images using fontconfig to find system typefaces, HarfBuzz to shape
 * runs and FreeType to rasterise outlines. SystemTextRasteriser resolves a family list to a
 * "file#index" key, opens and caches one face per key, shapes each run, and either unions the
 * glyphs' ink boxes or moves the outlines onto a canvas and renders them through spanToFloat into
 * float coverage, later rounded to bytes. FreeTypeAtlasTypeface wraps one scalable face read from
 * bytes it keeps alive, with an optional weight axis, and draws single scaled characters into a
 * caller's float buffer. FreeType positions are 26.6 fixed point, so dividing by 64 gives pixels.
 */
#include "host/text_raster.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_MULTIPLE_MASTERS_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

#include <strings.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "core/log.h"

namespace kst {

namespace {

struct LibraryDeleter {
    void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct HbFontDeleter {
    void operator()(hb_font_t* f) const { hb_font_destroy(f); }
};
struct HbBufferDeleter {
    void operator()(hb_buffer_t* b) const { hb_buffer_destroy(b); }
};
using Library = std::unique_ptr<FT_LibraryRec_, LibraryDeleter>;
using Face = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

// Returns null instead of throwing; the callers below turn that into a null rasteriser or
// typeface.
Library openLibrary() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return nullptr;
    return Library(lib);
}

// The size goes in as 26.6 points at 72 dpi, where one point is one pixel: size 12.5 becomes 800.
void setPixelSize(FT_Face face, double size) {
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72);
}

// Coverage spans written by maximum into a w x h image (row 0 at the top), rows
// outside [clipTop, clipBottom) dropped.
struct SpanTarget {
    // Caller-owned w x h floats. Spans only raise a value, so overlapping glyphs keep the larger
    // coverage instead of adding up.
    float* cov;
    int w, h, clipTop, clipBottom;
};

void spanToFloat(int y, int count, const FT_Span* spans, void* user) {
    auto* t = static_cast<SpanTarget*>(user);
    // FreeType counts y upward from the canvas bottom: with h = 20, span y = 0 lands on row 19.
    int row = t->h - 1 - y;
    // Rows outside the image are rejected as well, since clipTop and clipBottom may reach beyond
    // it.
    if (row < t->clipTop || row >= t->clipBottom || row < 0 || row >= t->h) return;
    for (int i = 0; i < count; ++i) {
        // Clamped to the canvas: a span at x = -3 with length 5 writes only columns 0 and 1.
        int x0 = std::max(0, static_cast<int>(spans[i].x));
        int x1 = std::min(t->w, static_cast<int>(spans[i].x) + spans[i].len);
        float c = spans[i].coverage / 255.0f;
        for (int x = x0; x < x1; ++x) {
            float& v = t->cov[static_cast<size_t>(row) * t->w + x];
            v = std::max(v, c);
        }
    }
}

// Draws an outline already placed in canvas units (y up from the canvas bottom).
void renderOutline(FT_Library lib, FT_Outline* outline, SpanTarget& target) {
    FT_Raster_Params params{};
    params.source = outline;
    // Direct mode hands antialiased spans to spanToFloat instead of filling a bitmap; the clip box
    // keeps them to the canvas.
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = spanToFloat;
    params.user = &target;
    params.clip_box = {0, 0, target.w, target.h};
    FT_Outline_Render(lib, outline, &params);
}

class SystemTextRasteriser : public TextRasteriser {
  public:
    SystemTextRasteriser(Library lib, FcConfig* config) : lib_(std::move(lib)), config_(config) {}

    // Tries the families in order, each asked for in bold, and returns the first real match as
    // "path#index", or an empty key when none matches. "system-ui" is looked up as "sans-serif",
    // and for these two generic names any match is accepted.
    std::string typeface(std::span<const std::string_view> preferences) override {
        for (auto family : preferences) {
            bool generic = family == "sans-serif" || family == "system-ui";
            std::string name = family == "system-ui" ? "sans-serif" : std::string(family);
            FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
            FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
            FcConfigSubstitute(config_.get(), pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result;
            FcPattern* match = FcFontMatch(config_.get(), pattern, &result);
            FcPatternDestroy(pattern);
            if (!match) continue;
            FcChar8* file = nullptr;
            FcChar8* matched = nullptr;
            int index = 0;
            std::string key;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch) {
                // The face's index inside a collection file, 0 when the match sets none; open uses
                // it to pick the face.
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                // fontconfig always finds something: only an exact family (or the generic) counts.
                if (generic || strcasecmp(reinterpret_cast<const char*>(matched), name.c_str()) == 0)
                    key = std::string(reinterpret_cast<const char*>(file)) + "#" + std::to_string(index);
            }
            FcPatternDestroy(match);
            if (!key.empty()) return key;
        }
        return {};
    }

    // The ink box is the union of every drawn glyph's outline box, in pixels with y down from the
    // baseline; glyphs with an empty box, such as spaces, add nothing. With no ink hasInk is false
    // but the advance is still counted. Only a key that cannot be opened gives nullopt.
    std::optional<RunMeasure> measure(const std::string& typeface, std::u32string_view text, double size,
                                      bool rtl) override {
        FT_Face face = open(typeface);
        if (!face) return std::nullopt;
        RunMeasure m;
        bool first = true;
        double advance = shape(face, text, size, rtl, [&](FT_Outline& outline) {
            FT_BBox box;
            FT_Outline_Get_BBox(&outline, &box);
            if (box.xMax <= box.xMin || box.yMax <= box.yMin) return;
            // y is negated to point down: an outline with yMin -128 and yMax 640 gives top -10 and
            // bottom 2.
            double l = box.xMin / 64.0, r = box.xMax / 64.0, t = -box.yMax / 64.0, b = -box.yMin / 64.0;
            if (first) {
                m.inkLeft = l, m.inkRight = r, m.inkTop = t, m.inkBottom = b;
                first = false;
            } else {
                m.inkLeft = std::min(m.inkLeft, l), m.inkRight = std::max(m.inkRight, r);
                m.inkTop = std::min(m.inkTop, t), m.inkBottom = std::max(m.inkBottom, b);
            }
        });
        m.advance = advance;
        m.hasInk = !first;
        return m;
    }

    std::vector<uint8_t> draw(const std::string& typeface, std::u32string_view text, double size, bool rtl,
                              double x, double baseline, int w, int h) override {
        // Sized before the face is checked, so a failed open still returns w x h zero bytes, and a
        // non-positive w or h returns none.
        std::vector<float> cov(static_cast<size_t>(std::max(0, w)) * std::max(0, h), 0.0f);
        FT_Face face = open(typeface);
        if (face && w > 0 && h > 0) {
            SpanTarget target{cov.data(), w, h, 0, h};
            shape(face, text, size, rtl, [&](FT_Outline& outline) {
                // Moves baseline-relative outlines into canvas units: with h = 32 and baseline 24,
                // the baseline sits 8 pixels up from the bottom, 512 in 26.6.
                FT_Outline_Translate(&outline, static_cast<FT_Pos>(std::lround(x * 64)),
                                     static_cast<FT_Pos>(std::lround((h - baseline) * 64)));
                renderOutline(lib_.get(), &outline, target);
            });
        }
        std::vector<uint8_t> out(cov.size());
        // Coverage 0..1 becomes a byte: 0.5 rounds to 128.
        for (size_t i = 0; i < cov.size(); ++i) out[i] = static_cast<uint8_t>(std::lround(cov[i] * 255));
        return out;
    }

  private:
    // Faces are cached by key, a failed open included as null, so a file that will not open is not
    // tried again. The last '#' splits path and index; a key without one opens face 0 of the whole
    // key as a path.
    FT_Face open(const std::string& key) {
        if (key.empty()) return nullptr;
        auto it = faces_.find(key);
        if (it != faces_.end()) return it->second.get();
        size_t hash = key.rfind('#');
        std::string path = key.substr(0, hash);
        long index = hash == std::string::npos ? 0 : std::stol(key.substr(hash + 1));
        FT_Face face = nullptr;
        if (FT_New_Face(lib_.get(), path.c_str(), index, &face) != 0) face = nullptr;
        return faces_.emplace(key, Face(face)).first->second.get();
    }

    // Shapes the text and hands each glyph's outline, placed at its pen position
    // (pixels in 26.6, y up from the baseline), to `use`; returns the advance.
    template <typename Use>
    double shape(FT_Face face, std::u32string_view text, double size, bool rtl, Use use) {
        setPixelSize(face, size);
        // The size is set first because HarfBuzz takes the font's scale from the face's current
        // size when the font is made.
        std::unique_ptr<hb_font_t, HbFontDeleter> font(hb_ft_font_create_referenced(face));
        std::unique_ptr<hb_buffer_t, HbBufferDeleter> buf(hb_buffer_create());
        hb_buffer_add_utf32(buf.get(), reinterpret_cast<const uint32_t*>(text.data()),
                            static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
        // Script and language are guessed from the text; the direction is then taken from rtl
        // whatever the guess.
        hb_buffer_guess_segment_properties(buf.get());
        hb_buffer_set_direction(buf.get(), rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_shape(font.get(), buf.get(), nullptr, 0);
        unsigned count = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf.get(), &count);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf.get(), &count);
        // The pen collects x advances in 26.6; offsets shift only the glyph drawn, not the pen,
        // and y advances are not used.
        FT_Pos pen = 0;
        for (unsigned i = 0; i < count; ++i) {
            // Glyph 0 is the face's "missing" box: the character keeps its advance but draws nothing.
            if (info[i].codepoint != 0 &&
                FT_Load_Glyph(face, info[i].codepoint, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) == 0 &&
                face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
                FT_Outline& outline = face->glyph->outline;
                // The outline lives in the face's glyph slot and is overwritten by the next load,
                // so use must finish with it within this step.
                FT_Outline_Translate(&outline, pen + pos[i].x_offset, pos[i].y_offset);
                use(outline);
            }
            pen += pos[i].x_advance;
        }
        // Three glyphs advancing 640 each give 1920 / 64 = 30 pixels.
        return pen / 64.0;
    }

    // Members are destroyed in reverse order: cached faces first, then the fontconfig setup, then
    // the library they came from.
    Library lib_;
    std::unique_ptr<FcConfig, ConfigDeleter> config_;
    std::map<std::string, Face> faces_;
};

class FreeTypeAtlasTypeface : public AtlasTypeface {
  public:
    FreeTypeAtlasTypeface(Library lib, std::vector<uint8_t> file, FT_Face face)
        : lib_(std::move(lib)), file_(std::move(file)), face_(face) {}
    void setWeight(int weight) override {
        // Setting the axes drops the face's caches: only when the weight changes.
        if (weight == weight_ || !FT_HAS_MULTIPLE_MASTERS(face_.get())) return;
        weight_ = weight;
        FT_MM_Var* mm = nullptr;
        if (FT_Get_MM_Var(face_.get(), &mm) != 0) return;
        // Each axis keeps its default except weight, set in 16.16: 700 becomes 700 << 16, and on
        // an axis of 400 to 900 a request of 1000 clamps to 900.
        std::vector<FT_Fixed> coords(mm->num_axis);
        for (FT_UInt a = 0; a < mm->num_axis; ++a) {
            const auto& axis = mm->axis[a];
            coords[a] = axis.def;
            if (axis.tag == FT_MAKE_TAG('w', 'g', 'h', 't'))
                coords[a] =
                    std::clamp<FT_Fixed>(static_cast<FT_Fixed>(weight) << 16, axis.minimum, axis.maximum);
        }
        FT_Set_Var_Design_Coordinates(face_.get(), mm->num_axis, coords.data());
        FT_Done_MM_Var(lib_.get(), mm);
    }

    double ascender(double size) override {
        setPixelSize(face_.get(), size);
        // The face's ascender at that size, in pixels.
        return face_->size->metrics.ascender / 64.0;
    }

    std::optional<FaceInk> ink(char32_t c, double size) override {
        FT_Outline* outline = load(c, size);
        if (!outline) return std::nullopt;
        FT_BBox box;
        FT_Outline_Get_BBox(outline, &box);
        if (box.xMax <= box.xMin || box.yMax <= box.yMin) return std::nullopt;
        // Pixels with y down from the baseline; nullopt when the face lacks the character or its
        // glyph has no ink.
        return FaceInk{box.xMin / 64.0, -box.yMax / 64.0, box.xMax / 64.0, -box.yMin / 64.0};
    }

    void draw(char32_t c, double size, double x, double baseline, double sx, double sy, int clipTop,
              int clipBottom, std::span<float> coverage, int w, int h) override {
        FT_Outline* outline = load(c, size);
        // A buffer smaller than w x h gets nothing drawn.
        if (!outline || coverage.size() < static_cast<size_t>(w) * h) return;
        // Scale factors in 16.16: sx = 1.5 becomes 98304.
        FT_Matrix m{static_cast<FT_Fixed>(std::lround(sx * 65536)), 0, 0,
                    static_cast<FT_Fixed>(std::lround(sy * 65536))};
        // Scaling before the move scales around the glyph's origin; the slot's outline is changed
        // in place and the next load replaces it.
        FT_Outline_Transform(outline, &m);
        FT_Outline_Translate(outline, static_cast<FT_Pos>(std::lround(x * 64)),
                             static_cast<FT_Pos>(std::lround((h - baseline) * 64)));
        SpanTarget target{coverage.data(), w, h, clipTop, clipBottom};
        renderOutline(lib_.get(), outline, target);
    }

  private:
    FT_Outline* load(char32_t c, double size) {
        FT_UInt index = FT_Get_Char_Index(face_.get(), c);
        // Index 0 means the face lacks the character, so nothing is loaded.
        if (index == 0) return nullptr;
        setPixelSize(face_.get(), size);
        if (FT_Load_Glyph(face_.get(), index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return nullptr;
        if (face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return nullptr;
        return &face_->glyph->outline;
    }

    // Destroyed in reverse order: the face goes before the bytes it reads and the library it came
    // from.
    Library lib_;
    std::vector<uint8_t> file_;  // FreeType reads the face from these bytes for its whole life
    Face face_;
    int weight_ = 0;
};

}  // namespace

std::shared_ptr<TextRasteriser> makeSystemTextRasteriser() {
    Library lib = openLibrary();
    if (!lib) {
        logLine("platform", "text: FreeType did not start; other scripts are drawn blank");
        return nullptr;
    }
    // The rasteriser takes ownership of config; if fontconfig fails, the library is freed as lib
    // leaves scope.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        logLine("platform", "text: fontconfig did not start; other scripts are drawn blank");
        return nullptr;
    }
    return std::make_shared<SystemTextRasteriser>(std::move(lib), config);
}

std::unique_ptr<AtlasTypeface> loadAtlasTypeface(std::vector<uint8_t> file) {
    Library lib = openLibrary();
    if (!lib || file.empty()) return nullptr;
    FT_Face face = nullptr;
    // Moving the vector into the typeface keeps its buffer at the same address, so the bytes
    // FreeType reads stay valid.
    if (FT_New_Memory_Face(lib.get(), file.data(), static_cast<FT_Long>(file.size()), 0, &face) != 0)
        return nullptr;
    // Bitmap-only faces are refused because drawing scales outlines.
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    return std::make_unique<FreeTypeAtlasTypeface>(std::move(lib), std::move(file), face);
}

}  // namespace kst
