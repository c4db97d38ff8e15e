// Layout of 1 KB paragraphs in Latin, Japanese and Arabic (script runs blank, as
// without a system rasteriser), and the glyph atlas build on a synthetic face.
#include <benchmark/benchmark.h>

#include <fstream>

#include "tests/text/pixel_typeface.h"
#include "text/glyph_atlas.h"
#include "text/text_block.h"
#include "text/text_context.h"
#ifdef KESTROM_TYPEFACE_FILE
#include "host/text_raster.h"
#endif

using namespace kst;

namespace {

// Builds a font from filler bytes: kGlyphCount glyphs of sizeOf(id) bytes each.
BitmapFont benchFont(FontId id) {
    std::vector<uint8_t> bytes(static_cast<size_t>(BitmapFont::kGlyphCount) * BitmapFont::sizeOf(id));
    // The mask 0x7E keeps bits 1 to 6, so every byte is even and below 128; for example, i = 1
    // gives 37 & 126 = 36.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>((i * 37) & 0x7E);
    return BitmapFont::read(bytes, id);
}

// The fetch callback answers every request at once with "{}", whatever name is asked for.
std::unique_ptr<TextContext> benchContext(const char* lang) {
    auto ctx =
        std::make_unique<TextContext>([](const std::string&, FetchDone done) { done(std::string("{}")); });
    ctx->setFonts(benchFont(FontId::SMALL), benchFont(FontId::BIG));
    ctx->language().setLanguage(lang);
    return ctx;
}

// Appends whole sentences until the length reaches 1024 bytes, so the result overshoots by less
// than one sentence; the length counts UTF-8 bytes, and an empty sentence would never end the
// loop.
std::string paragraph(std::string_view sentence) {
    std::string s;
    while (s.size() < 1024) s += sentence;
    return s;
}

void layoutParagraph(benchmark::State& state, const char* lang, std::string_view sentence) {
    auto ctx = benchContext(lang);
    std::string text = paragraph(sentence);
    // other differs from text only by a final '.'.
    std::string other = text + ".";
    // The block is 280 wide with unbounded height and is reused across iterations.
    TextBlock block(*ctx, FontId::SMALL, 280, TextBlock::kUnbounded, "");
    bool flip = false;
    for (auto _ : state) {
        // Alternate the text so every iteration lays out afresh.
        block.set((flip = !flip) ? text : other);
        benchmark::DoNotOptimize(block.height());
    }
    // The byte count uses text.size() on every iteration, even on those that lay out other, which
    // is one byte longer.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_LayoutLatin(benchmark::State& state) {
    layoutParagraph(state, "fr", "Le robot frappe l'adversaire ; il gagne la manche ! Est-ce la fin ? ");
}
void BM_LayoutJapanese(benchmark::State& state) {
    layoutParagraph(state, "ja", "ロボットが相手を攻撃した。「勝者」は次の試合へ進む！");
}
void BM_LayoutArabic(benchmark::State& state) {
    layoutParagraph(state, "ar", "الروبوت يهاجم الخصم ويفوز بالجولة 3 من 5، ثم ينتقل إلى المباراة التالية. ");
}

void BM_AtlasBuild(benchmark::State& state) {
    BitmapFont small = benchFont(FontId::SMALL), big = benchFont(FontId::BIG);
    // The glyph list is built once from both fonts, so only the atlas build is timed.
    auto glyphs = atlasGlyphList(small, big);
    // The synthetic face is built from the big bitmap font.
    testing::PixelTypeface face(big);
    for (auto _ : state) {
        auto atlas = buildGlyphAtlas(glyphs, face);
        benchmark::DoNotOptimize(atlas.pixels.data());
    }
    state.counters["tiles"] = static_cast<double>(glyphs.size());
}

#ifdef KESTROM_TYPEFACE_FILE
// The atlas as the game builds it: from fonts/Orbitron.ttf through FreeType.
void BM_AtlasBuildOrbitron(benchmark::State& state) {
    std::ifstream f(KESTROM_TYPEFACE_FILE, std::ios::binary);
    // Reads the whole file into bytes; a file that fails to open leaves the vector empty.
    std::vector<uint8_t> file{std::istreambuf_iterator<char>(f), {}};
    // An empty vector skips loading, and a null result from the load leads to the same skip below.
    auto face = file.empty() ? nullptr : loadAtlasTypeface(file);
    if (!face) {
        state.SkipWithError("fonts/Orbitron.ttf is not there (tools/setup.sh fetches it)");
        return;
    }
    BitmapFont small = benchFont(FontId::SMALL), big = benchFont(FontId::BIG);
    auto glyphs = atlasGlyphList(small, big);
    for (auto _ : state) {
        auto atlas = buildGlyphAtlas(glyphs, *face);
        benchmark::DoNotOptimize(atlas.pixels.data());
    }
    state.counters["tiles"] = static_cast<double>(glyphs.size());
}
BENCHMARK(BM_AtlasBuildOrbitron)->Unit(benchmark::kMillisecond)->Iterations(2);
#endif

}  // namespace

BENCHMARK(BM_LayoutLatin);
BENCHMARK(BM_LayoutJapanese);
BENCHMARK(BM_LayoutArabic);
// Iterations(2) fixes the count instead of letting the framework pick it.
BENCHMARK(BM_AtlasBuild)->Unit(benchmark::kMillisecond)->Iterations(2);
