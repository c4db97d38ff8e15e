/*
 * Draws one classic frame per render call in a fixed order: palette and remap uploads keyed by
 * version, the frame plan, atlas residency for every quad, an indexed pass into a code and a
 * fraction attachment, a resolve pass through the palette and remap tables, and a present pass
 * that scales the resolved image into the window. Render targets are cached by size, up to four
 * sets, and the least recently used set is evicted. The atlas packer keeps its state across
 * frames, and only placements it reports as UPLOAD are copied into the atlas texture. last_ points
 * at the targets of the latest frame so the read methods can fetch its images afterwards.
 */
#include "render/gl/classic_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/error.h"
#include "core/log.h"
#include "core/numbers.h"
#include "render/gl/shader_program.h"

namespace kst {

namespace {

// Sampler uniforms are set to these unit numbers; the remap table sits on unit 1 for both the
// indexed and the resolve program.
constexpr GLint kUnitAtlas = 0, kUnitRemap = 1, kUnitCode = 2, kUnitPalette = 3, kUnitImage = 4;
// A fifth distinct target size evicts the set with the oldest lastUsed frame.
constexpr size_t kMaxTargetSizes = 4;
// Compared with == after increment, so a long streak logs once, when it reaches 60, and again only
// after the streak has been reset to 0.
constexpr uint32_t kOverflowStreakToLog = 60;

// Saturates instead of wrapping when narrowing to a vertex attribute short: 40000 becomes 32767
// and -40000 becomes -32768.
int16_t i16(int v) {
    return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

// Clamping to the edge keeps a lookup past a texture's edge from wrapping to the opposite side.
void setSampling(GLenum filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Immutable storage with a single mip level; the new texture is left bound to GL_TEXTURE_2D on
// whichever unit is active.
gl::Texture makeTexture(GLenum format, int w, int h, GLenum filter) {
    gl::Texture t = gl::Texture::make();
    glBindTexture(GL_TEXTURE_2D, t.id());
    glTexStorage2D(GL_TEXTURE_2D, 1, format, w, h);
    setSampling(filter);
    return t;
}

// Colour mask and blending of each mode's channel write rule.
void applyWriteRule(BlendMode mode) {
    // glColorMask covers both draw buffers in ES 3.0, so only SET, the one mode with red enabled,
    // writes the single-channel fraction attachment; the others write only their listed channels
    // of the code attachment.
    switch (mode) {
        case BlendMode::SET:
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDisable(GL_BLEND);
            break;
        case BlendMode::ADD:
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
            glDisable(GL_BLEND);
            break;
        case BlendMode::REMAP:
            glColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_FALSE);
            glDisable(GL_BLEND);
            break;
        case BlendMode::SHADOW:
            // Overlapping shadows keep the deepest.
            glColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_FALSE);
            glEnable(GL_BLEND);
            // GL_MAX keeps the larger of the incoming and stored green values.
            glBlendEquation(GL_MAX);
            break;
        case BlendMode::DARK_TINT:
            glColorMask(GL_FALSE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDisable(GL_BLEND);
            break;
    }
}

// Framebuffer 0 reads the back buffer, otherwise attachment 0. A pack alignment of 1 keeps rows
// tightly packed at w * 4 bytes, matching the size of px. Rows arrive bottom first, and the read
// binding is returned to 0.
RgbaImage readAttachment(GLuint framebuffer, int w, int h) {
    RgbaImage img;
    img.w = w;
    img.h = h;
    img.px.resize(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadBuffer(framebuffer ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, img.px.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return img;
}

}  // namespace

ClassicRenderer::ClassicRenderer() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    // Only a version string that begins with "OpenGL ES" and has major version 3 or higher passes;
    // desktop GL strings fail the scan and throw.
    if (!version || std::sscanf(version, "OpenGL ES %d", &major) != 1 || major < 3) {
        const std::string message = "OpenGL ES 3.0 is not available";
        logLine("renderer", message);
        throw Error(message);
    }

    // buildProgram throws on a missing, failing or unlinkable shader. A uniform that is absent
    // gets location -1, and glUniform calls on -1 are ignored.
    indexedProgram_ = gl::buildProgram("indexed", "quad.vert", "indexed.frag");
    resolveProgram_ = gl::buildProgram("resolve", "fullscreen.vert", "resolve.frag");
    presentProgram_ = gl::buildProgram("present", "fullscreen.vert", "present.frag");

    const GLuint ip = indexedProgram_.id(), rp = resolveProgram_.id(), pp = presentProgram_.id();
    uFrameSize_ = glGetUniformLocation(ip, "uFrameSize");
    uScale_ = glGetUniformLocation(ip, "uScale");
    uRows_ = glGetUniformLocation(ip, "uRows");
    uAtlas_ = glGetUniformLocation(ip, "uAtlas");
    uRemapIdx_ = glGetUniformLocation(ip, "uRemap");
    uCode_ = glGetUniformLocation(rp, "uCode");
    uPalette_ = glGetUniformLocation(rp, "uPalette");
    uRemapRes_ = glGetUniformLocation(rp, "uRemap");
    uPlain_ = glGetUniformLocation(rp, "uPlain");
    uImage_ = glGetUniformLocation(pp, "uImage");
    uTexSize_ = glGetUniformLocation(pp, "uTexSize");
    uPixelScale_ = glGetUniformLocation(pp, "uPixelScale");
    uFilter_ = glGetUniformLocation(pp, "uFilter");
    uSuper_ = glGetUniformLocation(pp, "uSuper");

    // The atlas and remap are unsigned integer textures, which cannot be filtered linearly, so
    // they use nearest sampling. The palette is one row of 256 RGBA entries, and the remap has one
    // row of 256 per table.
    atlas_ = makeTexture(GL_R8UI, kAtlasSize, kAtlasSize, GL_NEAREST);
    palette_ = makeTexture(GL_RGBA8, 256, 1, GL_NEAREST);
    remap_ = makeTexture(GL_R8UI, 256, kRemapTableCount, GL_NEAREST);

    // The quads' fixed index list: two triangles per quad.
    std::vector<uint16_t> idx(static_cast<size_t>(kMaxQuads) * 6);
    // Quad q owns vertices 4q..4q+3, pushed by indexedPass as (x0,y0), (x1,y0), (x0,y1), (x1,y1),
    // so triangles (0,1,2) and (2,1,3) cover the rectangle. For quad 2 the indices are
    // 8,9,10,10,9,11. The largest index, 16383, fits in 16 bits.
    for (int q = 0; q < kMaxQuads; ++q) {
        const auto b = static_cast<uint16_t>(q * 4);
        const uint16_t tri[6] = {b,
                                 static_cast<uint16_t>(b + 1),
                                 static_cast<uint16_t>(b + 2),
                                 static_cast<uint16_t>(b + 2),
                                 static_cast<uint16_t>(b + 1),
                                 static_cast<uint16_t>(b + 3)};
        std::memcpy(&idx[static_cast<size_t>(q) * 6], tri, sizeof tri);
    }
    quadVao_ = gl::VertexArray::make();
    emptyVao_ = gl::VertexArray::make();
    vertices_ = gl::Buffer::make();
    indices_ = gl::Buffer::make();
    // The element buffer binding is stored in the VAO, so it must be bound while quadVao_ is
    // bound.
    glBindVertexArray(quadVao_.id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint16_t)), idx.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    // Allocated once for kMaxQuads quads; indexedPass writes into it with glBufferSubData, so a
    // plan must not carry more than kMaxQuads quads.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(QuadVertex)) * kMaxQuads * 4, nullptr,
                 GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    // Attribute 0 is the float corner position. Attributes 1 to 4 are four shorts each and
    // attribute 5 is two shorts, all passed through IPointer so the shader receives them as
    // unnormalised integers.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, x)));
    const size_t intOffsets[] = {offsetof(QuadVertex, rect), offsetof(QuadVertex, src),
                                 offsetof(QuadVertex, p0), offsetof(QuadVertex, p1)};
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i + 1);
        glVertexAttribIPointer(i + 1, 4, GL_SHORT, stride, reinterpret_cast<void*>(intOffsets[i]));
    }
    glEnableVertexAttribArray(5);
    glVertexAttribIPointer(5, 2, GL_SHORT, stride, reinterpret_cast<void*>(offsetof(QuadVertex, p2)));
    glBindVertexArray(0);
}

ClassicRenderer::~ClassicRenderer() = default;

Viewport ClassicRenderer::viewport(int drawableW, int drawableH, const RenderOptions& options) const {
    // Widening is asked for when either the remastered look or classic widescreen is on.
    return kst::viewport(drawableW, drawableH, options.remastered || options.classicWidescreen);
}

void ClassicRenderer::resetAtlas() {
    // Only the packer's bookkeeping is cleared; the atlas texture itself is not touched here.
    packer_.clear();
}

void ClassicRenderer::uploadPalette(const PaletteInput& in, const RenderOptions& options) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The undarkened palette is used only in the remastered look, and only when one is supplied.
    const Palette* pal = options.remastered && in.undarkened ? in.undarkened : in.current;
    // Folds version and look into one key, so toggling the look re-uploads even at the same
    // version: version 7 gives 15 when remastered and 14 when classic. paletteKey_ starts empty,
    // so the first frame that has a palette always uploads.
    const uint64_t key = in.paletteVersion * 2 + (options.remastered ? 1 : 0);
    // With no palette nothing is uploaded and the key is left as it was, so a later frame with a
    // palette still uploads.
    if (pal && paletteKey_ != key) {
        uint8_t rgba[256 * 4];
        for (int i = 0; i < 256; ++i) {
            rgba[i * 4] = pal->data[i * 3];
            rgba[i * 4 + 1] = pal->data[i * 3 + 1];
            rgba[i * 4 + 2] = pal->data[i * 3 + 2];
            rgba[i * 4 + 3] = 255;
        }
        glBindTexture(GL_TEXTURE_2D, palette_.id());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 256, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        paletteKey_ = key;
    }
    // remapVersion_ starts empty, so the first frame that has remaps uploads them; a null remaps
    // pointer leaves the table unchanged.
    if (in.remaps && remapVersion_ != in.remapVersion) {
        glBindTexture(GL_TEXTURE_2D, remap_.id());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 256, kRemapTableCount, GL_RED_INTEGER, GL_UNSIGNED_BYTE,
                        in.remaps->tables.data());
        remapVersion_ = in.remapVersion;
    }
}

// Places every quad's surface. If any placement reports NO_ROOM, the packer is cleared and
// everything is placed once more within the same frame, and true is returned. Each quad's surf
// must be non-null.
bool ClassicRenderer::makeResident(FramePlan& plan) {
    auto placeAll = [&] {
        bool overflow = false;
        placements_.clear();
        for (const FrameQuad& q : plan.quads) {
            placements_.push_back(packer_.place(q.surf->id, q.surf->version, q.surf->w, q.surf->h));
            overflow |= placements_.back().status == AtlasPacker::Status::NO_ROOM;
        }
        return overflow;
    };
    bool reset = false;
    // The second pass's result is not checked; whatever still has no room is dropped in the loop
    // below.
    if (placeAll()) {
        // Start again from an empty atlas within the same frame.
        packer_.clear();
        reset = true;
        ++stats_.atlasResets;
        placeAll();
    }
    // Upload what is new or changed; drop what still has no place.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, atlas_.id());
    size_t kept = 0;
    for (size_t i = 0; i < plan.quads.size(); ++i) {
        FrameQuad q = plan.quads[i];
        const auto& pl = placements_[i];
        // TOO_LARGE placements are counted in skippedNoRoom as well.
        if (pl.status == AtlasPacker::Status::NO_ROOM || pl.status == AtlasPacker::Status::TOO_LARGE) {
            ++stats_.skippedNoRoom;
            continue;
        }
        if (pl.status == AtlasPacker::Status::UPLOAD) {
            // The upload spans a border of b texels around the placement, whose origin marks the
            // interior: with b = 4, a 10 x 6 surface placed at (100,50) writes 18 x 14 texels at
            // (96,46).
            const int b = packer_.border();
            const auto px = paddedPixels(*q.surf, b);
            glTexSubImage2D(GL_TEXTURE_2D, 0, pl.x - b, pl.y - b, q.surf->w + 2 * b, q.surf->h + 2 * b,
                            GL_RED_INTEGER, GL_UNSIGNED_BYTE, px.data());
            ++stats_.uploads;
        }
        // Turns the source rectangle from surface coordinates into atlas coordinates.
        q.srcX += pl.x;
        q.srcY += pl.y;
        // Compaction happens in place: kept never exceeds i, so no unread entry is overwritten,
        // and placements_[k] stays paired with plan.quads[k].
        placements_[kept] = pl;
        plan.quads[kept++] = q;
    }
    plan.quads.resize(kept);
    return reset;
}

ClassicRenderer::Targets& ClassicRenderer::targetsFor(int w, int h) {
    // A match must be exact in both dimensions; its lastUsed is stamped with the current frame
    // count.
    for (auto& t : targets_)
        if (t->w == w && t->h == h) {
            t->lastUsed = stats_.frames;
            return *t;
        }
    if (targets_.size() >= kMaxTargetSizes) {
        auto oldest = std::min_element(targets_.begin(), targets_.end(), [](const auto& a, const auto& b) {
            return a->lastUsed < b->lastUsed;
        });
        // Clears last_ when its target set is the one being evicted, so the read methods never
        // touch a destroyed set.
        if (last_ == oldest->get()) last_ = nullptr;
        targets_.erase(oldest);
    }
    // Each set is held by unique_ptr, so growing targets_ does not move existing sets, and last_
    // and returned references stay valid.
    auto t = std::make_unique<Targets>();
    t->w = w;
    t->h = h;
    t->lastUsed = stats_.frames;
    // code is attachment 0 and fraction attachment 1 of the indexed framebuffer. resolved uses
    // linear sampling because the present pass samples it with filtering.
    t->code = makeTexture(GL_RGBA8, w, h, GL_NEAREST);
    t->fraction = makeTexture(GL_R8, w, h, GL_NEAREST);
    t->resolved = makeTexture(GL_RGBA8, w, h, GL_LINEAR);
    t->indexed = gl::Framebuffer::make();
    glBindFramebuffer(GL_FRAMEBUFFER, t->indexed.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->code.id(), 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, t->fraction.id(), 0);
    const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    // The draw-buffer list is framebuffer state, so setting it once here while indexed is bound
    // holds for every later frame.
    glDrawBuffers(2, both);
    gl::checkFramebuffer();
    t->resolve = gl::Framebuffer::make();
    glBindFramebuffer(GL_FRAMEBUFFER, t->resolve.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->resolved.id(), 0);
    gl::checkFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    targets_.push_back(std::move(t));
    return *targets_.back();
}

// Each quad becomes four vertices that differ only in their corner position and carry the whole
// quad's parameters as clamped shorts.
void ClassicRenderer::indexedPass(const FramePlan& plan, Targets& t) {
    vertexData_.clear();
    for (size_t i = 0; i < plan.quads.size(); ++i) {
        const FrameQuad& q = plan.quads[i];
        QuadVertex v{};
        const int16_t rect[4] = {i16(q.x), i16(q.y), i16(q.w), i16(q.h)};
        const int16_t src[4] = {i16(q.srcX), i16(q.srcY), i16(q.srcW), i16(q.srcH)};
        // rounds goes in as 0 or 1.
        const int16_t p0[4] = {i16(q.transparent), i16(q.remapRow), i16(q.codeBase), i16(q.rounds ? 1 : 0)};
        const int16_t p1[4] = {i16(q.palOffset), i16(q.palLimit), i16(q.opacity), i16(q.options)};
        std::memcpy(v.rect, rect, sizeof rect);
        std::memcpy(v.src, src, sizeof src);
        std::memcpy(v.p0, p0, sizeof p0);
        std::memcpy(v.p1, p1, sizeof p1);
        v.p2[0] = i16(q.flip);
        v.p2[1] = i16(static_cast<int>(q.mode));
        const float x0 = static_cast<float>(q.x), y0 = static_cast<float>(q.y);
        const float x1 = static_cast<float>(q.x + q.w), y1 = static_cast<float>(q.y + q.h);
        const float corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
        for (const auto& c : corners) {
            v.x = c[0];
            v.y = c[1];
            vertexData_.push_back(v);
        }
    }

    glBindFramebuffer(GL_FRAMEBUFFER, t.indexed.id());
    glViewport(0, 0, t.w, t.h);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const GLfloat zero[4] = {0, 0, 0, 0};
    // Both attachments are cleared before the empty check, so a frame with no quads still resolves
    // from zeroed codes.
    glClearBufferfv(GL_COLOR, 0, zero);
    glClearBufferfv(GL_COLOR, 1, zero);
    if (plan.quads.empty()) return;

    glUseProgram(indexedProgram_.id());
    // The frame size goes in native units, and the supersampling factor is passed separately.
    glUniform2f(uFrameSize_, static_cast<float>(plan.columns), static_cast<float>(plan.rows));
    glUniform1i(uScale_, plan.scale);
    glUniform1i(uRows_, plan.rows);
    glUniform1i(uAtlas_, kUnitAtlas);
    glUniform1i(uRemapIdx_, kUnitRemap);
    glActiveTexture(GL_TEXTURE0 + kUnitAtlas);
    glBindTexture(GL_TEXTURE_2D, atlas_.id());
    glActiveTexture(GL_TEXTURE0 + kUnitRemap);
    glBindTexture(GL_TEXTURE_2D, remap_.id());
    glBindVertexArray(quadVao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    // Only the prefix used this frame is overwritten.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexData_.size() * sizeof(QuadVertex)),
                    vertexData_.data());
    // One call per run of equal mode.
    size_t first = 0;
    // Runs are consecutive, so draw order is preserved: modes SET, SET, ADD, SET give three draws
    // covering quads 0 to 1, quad 2 and quad 3. The index offset is first * 6 indices of 2 bytes
    // each.
    while (first < plan.quads.size()) {
        const BlendMode mode = plan.quads[first].mode;
        size_t end = first + 1;
        while (end < plan.quads.size() && plan.quads[end].mode == mode) ++end;
        applyWriteRule(mode);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(first * 6 * sizeof(uint16_t)));
        first = end;
    }
    // Leaves blending off and the full colour mask on, so later passes do not inherit a mode's
    // write rule.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Draws a four-vertex strip with the empty VAO, so the vertices are generated by fullscreen.vert.
// The code texture is sampled while a different texture, resolved, is written.
void ClassicRenderer::resolvePass(const DrawList& list, Targets& t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.resolve.id());
    glViewport(0, 0, t.w, t.h);
    glUseProgram(resolveProgram_.id());
    glUniform1i(uCode_, kUnitCode);
    glUniform1i(uPalette_, kUnitPalette);
    glUniform1i(uRemapRes_, kUnitRemap);
    glUniform1i(uPlain_, (list.framebufferOptions() & kFramebufferPlainResolve) ? 1 : 0);
    glActiveTexture(GL_TEXTURE0 + kUnitCode);
    glBindTexture(GL_TEXTURE_2D, t.code.id());
    glActiveTexture(GL_TEXTURE0 + kUnitPalette);
    glBindTexture(GL_TEXTURE_2D, palette_.id());
    glActiveTexture(GL_TEXTURE0 + kUnitRemap);
    glBindTexture(GL_TEXTURE_2D, remap_.id());
    glBindVertexArray(emptyVao_.id());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

// Clears the whole drawable to black, then draws into a viewport of the scaled frame only.
void ClassicRenderer::present(const DrawList& list, const FramePlan& plan, const Targets& t,
                              const RenderOptions& options, int drawableW, int drawableH) {
    const Viewport vp = viewport(drawableW, drawableH, options);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableW, drawableH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Width is the column count times the horizontal scale, rounded, and the frame is centred and
    // shifted by the list's target move. For example, a 1920-wide drawable, 320 columns and sx =
    // 4.5 give w = 1440 and x = 240 plus the move.
    const int w = static_cast<int>(num::roundHalfUp(plan.columns * vp.sx));
    const int x = static_cast<int>(std::floor((drawableW - w) / 2.0)) +
                  static_cast<int>(num::roundHalfUp(list.targetMoveX() * vp.sx));
    const int y = vp.y + static_cast<int>(num::roundHalfUp(list.targetMoveY() * vp.sy));
    glViewport(x, y, w, vp.h);
    glUseProgram(presentProgram_.id());
    glUniform1i(uImage_, kUnitImage);
    glUniform2f(uTexSize_, static_cast<float>(t.w), static_cast<float>(t.h));
    // Window pixels per texel of the supersampled image: 1440 over 640 is 2.25 at scale 2.
    glUniform2f(uPixelScale_, static_cast<float>(w) / t.w, static_cast<float>(vp.h) / t.h);
    glUniform1i(uFilter_, static_cast<int>(options.scaleMode));
    glUniform1f(uSuper_, static_cast<float>(plan.scale));
    glActiveTexture(GL_TEXTURE0 + kUnitImage);
    glBindTexture(GL_TEXTURE_2D, t.resolved.id());
    glBindVertexArray(emptyVao_.id());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    // Restores the full-drawable viewport for whatever draws next.
    glViewport(0, 0, drawableW, drawableH);
}

void ClassicRenderer::logTooLarge(const DrawList& list) {
    for (const auto& c : list.commands()) {
        // Each oversize surface id is logged once for the life of the renderer; insert returning
        // false means it has already been logged.
        if (fitsAtlas(*c.surf) || !loggedTooLarge_.insert(c.surf->id).second) continue;
        logLine("renderer", "a " + std::to_string(c.surf->w) + " x " + std::to_string(c.surf->h) +
                                " surface is larger than the atlas and is not drawn");
    }
}

void ClassicRenderer::render(const DrawList& list, const PaletteInput& palette, const RenderOptions& options,
                             int drawableW, int drawableH) {
    // Counting the frame first means targetsFor stamps lastUsed with this frame's number.
    ++stats_.frames;
    uploadPalette(palette, options);
    FramePlan plan = planClassicFrame(list, viewport(drawableW, drawableH, options).ext);
    if (plan.tooLarge > 0) {
        stats_.skippedTooLarge += static_cast<uint64_t>(plan.tooLarge);
        logTooLarge(list);
    }
    stats_.skippedOverLimit += static_cast<uint64_t>(plan.overLimit);
    if (makeResident(plan)) {
        ++stats_.overflowFrames;
        if (++stats_.overflowStreak == kOverflowStreakToLog)
            logLine("renderer", "the atlas overflowed on " + std::to_string(kOverflowStreakToLog) +
                                    " frames in a row: too many sprites for one atlas");
    } else {
        stats_.overflowStreak = 0;
    }
    // Target size is the native frame times the supersampling factor: 320 columns, 200 rows and
    // scale 2 give 640 x 400.
    Targets& t = targetsFor(plan.columns * plan.scale, plan.rows * plan.scale);
    last_ = &t;
    indexedPass(plan, t);
    resolvePass(list, t);
    present(list, plan, t, options, drawableW, drawableH);
}

CodeImage ClassicRenderer::readCodeImage() const {
    // Before the first render there is no frame to read, so an empty image is returned.
    if (!last_) return {};
    RgbaImage img = readAttachment(last_->indexed.id(), last_->w, last_->h);
    return {img.w, img.h, std::move(img.px)};
}

RgbaImage ClassicRenderer::readResolvedImage() const {
    if (!last_) return {};
    return readAttachment(last_->resolve.id(), last_->w, last_->h);
}

// Reads the back buffer of the default framebuffer, then reverses the row order.
RgbaImage ClassicRenderer::readWindow(int drawableW, int drawableH) const {
    RgbaImage img = readAttachment(0, drawableW, drawableH);
    // GL rows run from the bottom.
    const size_t row = static_cast<size_t>(drawableW) * 4;
    // Swaps row y with row h - 1 - y for the top half; with an odd height the middle row stays
    // where it is, for example h = 5 swaps rows 0 and 4, then 1 and 3.
    for (int y = 0; y < drawableH / 2; ++y)
        std::swap_ranges(img.px.begin() + y * row, img.px.begin() + (y + 1) * row,
                         img.px.begin() + (drawableH - 1 - y) * row);
    return img;
}

}  // namespace kst
