/*
 * Turns a robot definition into a built fighter. buildFighter sorts the move templates by id and
 * places every frame's shapes. Each frame is keyed by the bytes of everything that decides its
 * pixels, so identical frames are drawn only once. The distinct drawings are handed out by an
 * atomic counter to worker threads, each writing only its own slot. Frames are then assembled in
 * template order, with pictures shared by content and hit points found per frame, and stats and
 * the sound table are copied alongside.
 */
#include "gen/fighter_build.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include "gen/move_templates.h"
#include "gen/picture_sharing.h"

namespace kst::gen {
namespace {

// Vertical offset added to the sprites and hit points of the move with id 1 only.
constexpr int kMoveOneOffset = 60;

void putDouble(std::string& key, double v) {
    char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    key.append(b, sizeof v);
}
void putInt(std::string& key, int v) {
    char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    key.append(b, sizeof v);
}

// The drawing cache key: everything that decides the picture's pixels.
std::string drawingKey(const std::vector<PlacedShape>& shapes, const SpriteSpec& frame) {
    std::string key;
    for (const PlacedShape& s : shapes) {
        putInt(key, s.shape.kind);
        for (double v : {s.shape.a, s.shape.b, s.shape.c, s.shape.r, shapeK(s.shape)}) putDouble(key, v);
        for (double v : s.inv.m) putDouble(key, v);
        for (double v : {s.pos.x, s.pos.y, s.pos.z}) putDouble(key, v);
        putInt(key, s.mat.ramp);
        putDouble(key, s.mat.tone);
        putDouble(key, s.mat.shine);
        putInt(key, s.mat.glow);
        putInt(key, s.mat.fxFirst);
        putInt(key, s.mat.fxCount);
        putInt(key, s.joint);
    }
    key.push_back('|');
    if (frame.view) {
        putDouble(key, frame.view->scale);
        putDouble(key, frame.view->turn.value_or(0));
        if (frame.view->rect) {
            for (int v : *frame.view->rect) putInt(key, v);
        }
        putInt(key, frame.view->background);
    }
    return key;
}

}  // namespace

std::array<uint8_t, 30> soundTableOf(const RobotDefinition& def) {
    std::array<uint8_t, 30> t{};
    // Slots 0 to 9 and 25 to 29 get defaults; slots 10 to 24 start at 0.
    constexpr uint8_t kFirst[10] = {0, 1, 2, 3, 6, 5, 4, 0, 0, 19};
    for (int i = 0; i < 10; ++i) t[i] = kFirst[i];
    constexpr uint8_t kLast[5] = {70, 71, 72, 69, 68};
    for (int i = 0; i < 5; ++i) t[25 + i] = kLast[i];
    // Definition entries override the defaults; slots outside 0 to 29 are ignored, and sounds
    // above 255 wrap in the cast.
    for (const auto& [slot, sound] : def.sounds) {
        if (slot >= 0 && slot < 30) t[slot] = static_cast<uint8_t>(sound);
    }
    return t;
}

std::vector<PlacedShape> frameShapes(const Model& model, const SpriteSpec& frame) {
    std::vector<PlacedShape> out;
    if (frame.pose) {
        // A view turn poses a turned copy of the model; props are placed the same way either way.
        if (frame.view && frame.view->turn) {
            out = placePose(turnedModel(model, *frame.view->turn), *frame.pose);
        } else {
            out = placePose(model, *frame.pose);
        }
    }
    for (const Prop& p : frame.props) out.push_back(placeProp(p));
    return out;
}

Picture drawFrame(const std::vector<PlacedShape>& shapes, const SpriteSpec& frame) {
    double scale = frame.view ? frame.view->scale : 1.0;
    // Both draw arguments are divided by the view's scale, so a scale of 2 passes 0.5 and 0.6.
    Picture pic = draw(shapes, 1.0 / scale, 1.2 / scale);
    if (frame.view && frame.view->rect) {
        const auto& r = *frame.view->rect;
        pic = cutToRect(pic, r[0], r[1], r[2], r[3], static_cast<uint8_t>(frame.view->background));
    }
    return pic;
}

BuiltFighter buildFighter(const RobotDefinition& def, int threads) {
    Rig rig = makeRig(def.model, def.style);
    std::vector<MoveTemplate> templates = moveTemplates(def, rig);
    std::stable_sort(templates.begin(), templates.end(),
                     [](const MoveTemplate& a, const MoveTemplate& b) { return a.id < b.id; });

    // Every frame's shapes, and one drawing task per distinct content.
    struct Frame {
        size_t move;
        size_t sprite;
        size_t drawing;
    };
    std::vector<Frame> framesList;
    std::vector<std::vector<PlacedShape>> frameShapesList;
    std::map<std::string, size_t> cache;
    struct Task {
        size_t frame;  // the first frame with this content
    };
    std::vector<Task> tasks;
    for (size_t mi = 0; mi < templates.size(); ++mi) {
        for (size_t si = 0; si < templates[mi].sprites.size(); ++si) {
            const SpriteSpec& frame = templates[mi].sprites[si];
            std::vector<PlacedShape> shapes = frameShapes(def.model, frame);
            // emplace keeps the first entry, so a repeated key returns the existing task index
            // with fresh false; only new content adds a task, pointing at the frame that produced
            // it. If frames 0 and 3 match, frame 3's drawing is task 0.
            auto [it, fresh] = cache.emplace(drawingKey(shapes, frame), tasks.size());
            if (fresh) tasks.push_back({framesList.size()});
            framesList.push_back({mi, si, it->second});
            frameShapesList.push_back(std::move(shapes));
        }
    }

    std::vector<Picture> pictures(tasks.size());
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    // Each worker claims the next task index with fetch_add, so every task is drawn exactly once
    // and each pictures[i] is written by one thread; the result does not depend on which thread
    // drew it.
    auto worker = [&] {
        for (;;) {
            size_t i = next.fetch_add(1);
            if (i >= tasks.size()) return;
            try {
                const Frame& f = framesList[tasks[i].frame];
                pictures[i] = drawFrame(frameShapesList[tasks[i].frame], templates[f.move].sprites[f.sprite]);
            } catch (...) {
                std::lock_guard<std::mutex> lock(failureLock);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    int workers = std::max(1, threads);
    if (workers == 1) {
        worker();
    } else {
        std::vector<std::thread> pool;
        for (int t = 0; t < workers; ++t) pool.emplace_back(worker);
        for (std::thread& t : pool) t.join();
    }
    if (failure) std::rethrow_exception(failure);

    BuiltFighter out;
    out.endurance = def.stats.endurance;
    out.health = def.stats.health;
    out.forwardSpeed = def.stats.forward;
    out.reverseSpeed = def.stats.reverse;
    out.jumpSpeed = def.stats.jump;
    out.fallSpeed = def.stats.fall;
    out.soundTable = soundTableOf(def);

    PictureSharing sharing;
    size_t fi = 0;
    for (size_t mi = 0; mi < templates.size(); ++mi) {
        const MoveTemplate& t = templates[mi];
        // Ids outside the 70 slots still advance fi past their sprites, so later frames stay lined
        // up with framesList.
        if (t.id < 0 || t.id >= 70) {
            fi += t.sprites.size();
            continue;
        }
        int offset = t.id == 1 ? kMoveOneOffset : 0;
        BuiltMove bm;
        bm.tmpl = t;
        for (size_t si = 0; si < t.sprites.size(); ++si, ++fi) {
            const Picture& pic = pictures[framesList[fi].drawing];
            BuiltSprite s;
            s.posX = pic.x;
            s.posY = pic.y + offset;
            s.w = pic.w;
            s.h = pic.h;
            // When slot.missing is set, the sprite stores no pixels and relies on the picture
            // registered under slot.index.
            SharingSlot slot = sharing.add(pic.w, pic.h, pic.data);
            s.index = slot.index;
            s.missing = slot.missing;
            if (!slot.missing) s.pixels = pic.data;
            bm.sprites.push_back(std::move(s));
            // Hit points use the frame's position within the move as frameId and the same offset
            // as posY.
            for (const HitPoint& h : hitPoints(pic, t.sprites[si].hit, offset, static_cast<int>(si))) {
                bm.hitPoints.push_back(h);
            }
            out.shapes[t.id].push_back(frameShapesList[fi]);
        }
        out.moves[t.id] = std::move(bm);
    }
    return out;
}

}  // namespace kst::gen
