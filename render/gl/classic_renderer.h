#pragma once
// The classic look on OpenGL ES 3.0: sprites are stamped into an indexed frame from
// the index atlas, resolved through remaps, tints and the palette, and scaled into
// the window with the chosen filter. Draws into the GL context current at creation.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "core/palette.h"
#include "render/atlas_packer.h"
#include "render/classic_reference.h"
#include "render/draw_list.h"
#include "render/frame_plan.h"
#include "render/gl/gl_object.h"
#include "render/viewport.h"

namespace kst {

enum class ScaleMode { SHARP, SMOOTH, CRT };

struct RenderOptions {
    bool remastered = false;  // the look; only widening and the palette choice follow it here
    ScaleMode scaleMode = ScaleMode::SHARP;
    bool classicWidescreen = false;
};

// The palette state of this frame; versions tell when to upload again.
struct PaletteInput {
    const Palette* current = nullptr;
    const Palette* undarkened = nullptr;  // the remastered look's palette; `current` when absent
    uint64_t paletteVersion = 0;
    const RemapTables* remaps = nullptr;
    uint64_t remapVersion = 0;
};

struct RendererStats {
    uint64_t frames = 0;
    uint64_t atlasResets = 0;       // atlas emptied because a frame did not fit
    uint64_t overflowFrames = 0;    // frames that needed such a reset
    uint32_t overflowStreak = 0;    // consecutive frames that did
    uint64_t skippedTooLarge = 0;   // commands whose surface can never fit the atlas
    uint64_t skippedNoRoom = 0;     // commands that found no place even in an emptied atlas
    uint64_t skippedOverLimit = 0;  // commands beyond the quad limit
    uint64_t uploads = 0;           // surface uploads into the atlas
};

class ClassicRenderer {
  public:
    // Needs a current OpenGL ES 3.0 context; throws kst::Error when it is missing or a
    // program cannot be built.
    ClassicRenderer();
    ~ClassicRenderer();
    ClassicRenderer(const ClassicRenderer&) = delete;
    ClassicRenderer& operator=(const ClassicRenderer&) = delete;

    // Draws the frame into the default framebuffer of a drawable of this size.
    void render(const DrawList& list, const PaletteInput& palette, const RenderOptions& options,
                int drawableW, int drawableH);
    // Empties the atlas (scene changes, the viewer changing files).
    void resetAtlas();

    Viewport viewport(int drawableW, int drawableH, const RenderOptions& options) const;

    // The last frame's images before presentation, rows from the top.
    CodeImage readCodeImage() const;
    RgbaImage readResolvedImage() const;
    // The presented picture as it is in the window now, rows from the top.
    RgbaImage readWindow(int drawableW, int drawableH) const;

    const RendererStats& stats() const { return stats_; }

  private:
    struct Targets {
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
        gl::Texture code, fraction, resolved;
        gl::Framebuffer indexed, resolve;
    };
    struct QuadVertex {
        float x, y;
        int16_t rect[4], src[4], p0[4], p1[4], p2[2];
    };

    void uploadPalette(const PaletteInput& palette, const RenderOptions& options);
    bool makeResident(FramePlan& plan);
    Targets& targetsFor(int w, int h);
    void indexedPass(const FramePlan& plan, Targets& t);
    void resolvePass(const DrawList& list, Targets& t);
    void present(const DrawList& list, const FramePlan& plan, const Targets& t, const RenderOptions& options,
                 int drawableW, int drawableH);
    void logTooLarge(const DrawList& list);

    gl::Program indexedProgram_, resolveProgram_, presentProgram_;
    gl::Texture atlas_, palette_, remap_;
    gl::Buffer vertices_, indices_;
    gl::VertexArray quadVao_, emptyVao_;
    AtlasPacker packer_;
    std::vector<std::unique_ptr<Targets>> targets_;
    Targets* last_ = nullptr;
    std::vector<QuadVertex> vertexData_;
    std::vector<AtlasPacker::Placement> placements_;
    std::optional<uint64_t> paletteKey_, remapVersion_;
    std::unordered_set<uint64_t> loggedTooLarge_;
    RendererStats stats_;

    // Uniform locations.
    GLint uFrameSize_ = -1, uScale_ = -1, uRows_ = -1, uAtlas_ = -1, uRemapIdx_ = -1;
    GLint uCode_ = -1, uPalette_ = -1, uRemapRes_ = -1, uPlain_ = -1;
    GLint uImage_ = -1, uTexSize_ = -1, uPixelScale_ = -1, uFilter_ = -1, uSuper_ = -1;
};

}  // namespace kst
