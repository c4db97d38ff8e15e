/*
 * Runs a standalone asset viewer as its own ObjectWorld: a scene file's background and animations,
 * with one fighter move in front. showBk loads a scene file, sets the palette and remaps, starts
 * every animation the file lists and then the move. nextFighter and stepMove choose the fighter
 * file and the move, and startMove replaces the move object. objects_ holds every object with its
 * layer; tick drops finished ones and steps the rest, and render draws background, layers and
 * caption. Load failures are logged and kept in problem_ instead of being thrown out of the scene.
 */
#include "ui/viewer_scene.h"

#include <algorithm>
#include <exception>

#include "core/draw_target.h"
#include "core/error.h"
#include "core/log.h"
#include "fight/scene_object.h"
#include "formats/fixed_colors.h"
#include "formats/format_cache.h"
#include "text/glyph_draw.h"
#include "text/text_block.h"
#include "text/text_context.h"

namespace kst {

namespace {

constexpr int kCaptionX = 2;
constexpr int kCaptionY = 2;
constexpr int kCaptionWidth = 316;
constexpr int kCaptionShadow = 10;  // right and down, readable on any background

// Scene animations and thrown objects fly with their velocity; nothing else moves them here.
void flyOn(SceneObject& o) {
    o.posX += o.velX;
    o.posY += o.velY;
}

// Wraps i into 0..n-1 for negative i too, e.g. wrap(-1, 5) = ((-1 % 5) + 5) % 5 = 4; with n <= 0
// it returns -1, which showBk takes as no scene file.
int wrap(int i, int n) {
    return n <= 0 ? -1 : ((i % n) + n) % n;
}

}  // namespace

ViewerScene::ViewerScene(GameFiles& files, TextContext* text) : files_(files), text_(text) {
    // The block is made only when the small font exists; render skips the caption while it is
    // null.
    if (text_ && text_->font(FontId::SMALL)) {
        captionBlock_ = std::make_unique<TextBlock>(*text_, FontId::SMALL, kCaptionWidth);
        captionBlock_->setShadow(kCaptionShadow);
    }
    bkFiles_ = files_.available(".BK");
    // The fighter is chosen before showBk, because showBk ends with startMove, which needs af_ and
    // moveId_.
    nextFighter();
    showBk(0);
}

ViewerScene::~ViewerScene() {
    clearObjects();
}

std::string ViewerScene::bkName() const {
    return bkIndex_ < 0 ? std::string() : bkFiles_[static_cast<size_t>(bkIndex_)];
}

bool ViewerScene::takeFilesChanged() {
    return std::exchange(changed_, false);
}

bool ViewerScene::keyDown(std::string_view code) {
    const int n = static_cast<int>(bkFiles_.size());
    if (code == "KeyN") {
        // With no file shown, bkIndex_ is -1, so n goes to file 0 and p to wrap(-2, n), the file
        // before the last.
        showBk(wrap(bkIndex_ + 1, n));
    } else if (code == "KeyP") {
        showBk(wrap(bkIndex_ - 1, n));
    } else if (code == "KeyK") {
        stepMove(1);
    } else if (code == "KeyJ") {
        stepMove(-1);
    } else if (code == "KeyH") {
        // A new fighter file resets moveId_ to its first move, so startMove replaces the playing
        // move with that one.
        nextFighter();
        startMove();
    } else if (code == "Space") {
        paused_ = !paused_;
    } else {
        return false;
    }
    return true;
}

void ViewerScene::showBk(int index) {
    // bk_ is released before loading, so a failed load leaves no scene shown.
    clearObjects();
    bk_.reset();
    bkIndex_ = index < 0 || bkFiles_.empty() ? -1 : index;
    markChanged();
    if (bkIndex_ >= 0) {
        const std::string& name = bkFiles_[static_cast<size_t>(bkIndex_)];
        try {
            // Files a data folder holds beyond the manifest are read on first view.
            if (!files_.has(name) && !files_.hasModFile(name)) files_.load(name);
            auto bk = loadBk(files_, name);
            // A scene without a palette or background counts as failed: bk_ stays null and vga_
            // keeps the palette it had.
            if (bk->palettes.empty() || !bk->background) throw Error("BK: no palette");
            bk_ = std::move(bk);
            // problem_ is cleared only by a scene that loads, so it still names a failed fighter
            // file until then.
            problem_.clear();
        } catch (const std::exception& e) {
            problem_ = name + ": " + e.what();
            logLine("viewer", problem_);
        }
    }
    if (bk_) {
        // Only the first palette and remap table are used; the fixed colours are laid over the
        // palette before it becomes the base.
        Palette p = bk_->palettes[0];
        applyFixedColors(p);
        vga_.setBasePalette(p);
        vga_.setRemaps(bk_->remaps.empty() ? RemapTables{} : bk_->remaps[0]);
        for (const auto& [id, info] : bk_->infos) {
            // Each listed animation starts at its own start position, still, repeating and without
            // effects, on layer 0.
            startBkAnimation(info, info.ani.startX, info.ani.startY, 0, 0, true, 0);
        }
    }
    startMove();
}

SceneObject* ViewerScene::startBkAnimation(const BkInfo& info, double x, double y, double vx, double vy,
                                           bool repeat, int effects) {
    auto o = std::make_shared<SceneObject>(*this, scripts_, x, y, vx, vy);
    o->soundTranslationTable = bk_ ? &bk_->soundTranslationTable : nullptr;
    o->onMove = flyOn;
    // The child comes from the current scene, offset from the request by its own start position.
    // It repeats only when its probability is 1 and glows when flag bit 0 is set. A child refused
    // at the object cap is skipped.
    o->animationState.spawn = [this](SceneObject&, const SpawnRequest& r) {
        const BkInfo* child = bk_ ? bkInfo(*bk_, r.animId) : nullptr;
        if (!child) return;
        if (SceneObject* c =
                startBkAnimation(*child, r.x + child->ani.startX, r.y + child->ani.startY, r.vx, r.vy,
                                 child->probability == 1, (r.flags & 1) ? effect::SPAWN_GLOW : 0)) {
            c->playerInitSpawned();
        }
    };
    // Only the first object with that animation id is marked finished, never the fighter move;
    // tick removes it later.
    o->animationState.destroy = [this](SceneObject&, int animId) {
        for (Entry& e : objects_) {
            if (e.obj->animationId() == animId && e.obj->id != moveObjId_) {
                e.obj->setFinished(true);
                return;
            }
        }
    };
    o->addAnimationEffects(effects);
    o->setAnimation(&info.ani);
    o->setRepeat(repeat);
    SceneObject* raw = o.get();
    // When the cap refuses the object, the last owner is dropped here and null is returned.
    return addObject(std::move(o), 0) ? raw : nullptr;
}

void ViewerScene::nextFighter() {
    // Every file after the current one is tried, ending with the current one. E.g. fighter_ 10
    // tries 0, 1, ... 9 and then 10; with fighter_ -1 the first try is file 0.
    for (int step = 1; step <= kViewerFighterFiles; ++step) {
        const int n = wrap(fighter_ + step, kViewerFighterFiles);
        // A file that fails to load is skipped without a trace, while a loadAf failure is recorded
        // in problem_.
        if (!files_.hasFighter(n) && !files_.has(fighterFileName(n))) {
            try {
                files_.load(fighterFileName(n));
            } catch (const std::exception&) {
                continue;
            }
        }
        try {
            af_ = loadAf(files_, n);
        } catch (const std::exception& e) {
            problem_ = fighterFileName(n) + ": " + e.what();
            logLine("viewer", problem_);
            continue;
        }
        fighter_ = n;
        const auto ids = moveIds();
        moveId_ = ids.empty() ? -1 : ids.front();
        markChanged();
        return;
    }
    // None of the fighter files loads: the scene is shown alone.
    fighter_ = -1;
    af_.reset();
    moveId_ = -1;
}

std::vector<int> ViewerScene::moveIds() const {
    std::vector<int> ids;
    if (!af_) return ids;
    for (const auto& m : af_->moves) {
        if (m) ids.push_back(m->id);
    }
    return ids;
}

void ViewerScene::stepMove(int dir) {
    const auto ids = moveIds();
    if (ids.empty()) return;
    auto it = std::find(ids.begin(), ids.end(), moveId_);
    // A moveId_ not found counts as position 0, so k goes to the second move and j to the last.
    const int at = it == ids.end() ? 0 : static_cast<int>(it - ids.begin());
    moveId_ = ids[static_cast<size_t>(wrap(at + dir, static_cast<int>(ids.size())))];
    startMove();
}

void ViewerScene::startMove() {
    // Only the move object itself is freed and removed; objects it spawned stay until they finish.
    if (moveObjId_ != 0) {
        for (Entry& e : objects_) {
            if (e.obj->id == moveObjId_) e.obj->free();
        }
        std::erase_if(objects_, [&](const Entry& e) { return e.obj->id == moveObjId_; });
        moveObjId_ = 0;
    }
    const FighterMove* move = af_ ? afMove(*af_, moveId_) : nullptr;
    if (!move) return;
    auto o = std::make_shared<SceneObject>(*this, scripts_, kViewerMoveX, kViewerMoveY);
    o->soundTranslationTable = &af_->soundTranslationTable;
    o->onMove = flyOn;
    // Projectiles and effects the move spawns are the fighter file's own moves.
    o->animationState.spawn = [this](SceneObject& parent, const SpawnRequest& r) {
        const FighterMove* child = af_ ? afMove(*af_, r.animId) : nullptr;
        if (!child) return;
        // A zero x or y in the request stands for the parent's current position on that axis.
        auto c = std::make_shared<SceneObject>(*this, scripts_, r.x == 0 ? parent.posX : r.x,
                                               r.y == 0 ? parent.posY : r.y, r.vx, r.vy);
        c->soundTranslationTable = parent.soundTranslationTable;
        c->direction = parent.direction;
        c->onMove = flyOn;
        c->setAnimation(&child->ani);
        c->setRepeat(false);
        c->playerInitSpawned();
        addObject(std::move(c), 1);
    };
    o->setAnimation(&move->ani);
    o->setRepeat(false);
    // tick restarts the move by this id, and render tags the object with this id as the fighter.
    moveObjId_ = o->id;
    addObject(std::move(o), 1);
}

void ViewerScene::clearObjects() {
    // free runs on each object before its shared pointer is dropped.
    for (Entry& e : objects_) e.obj->free();
    objects_.clear();
    moveObjId_ = 0;
}

SceneObject* ViewerScene::findObject(uint32_t id) {
    if (id == 0) return nullptr;
    for (Entry& e : objects_) {
        if (e.obj->id == id) return e.obj.get();
    }
    return nullptr;
}

bool ViewerScene::addObject(std::shared_ptr<SceneObject> obj, int layer, bool) {
    // The singleton flag is ignored. Layers are clamped to 0..2, so render's three passes draw
    // every object.
    if (!obj || objects_.size() >= kViewerMaxObjects) return false;
    objects_.push_back({std::move(obj), std::clamp(layer, 0, 2)});
    return true;
}

std::vector<SceneObject*> ViewerScene::objects() {
    std::vector<SceneObject*> all;
    all.reserve(objects_.size());
    for (Entry& e : objects_) all.push_back(e.obj.get());
    return all;
}

void ViewerScene::tick() {
    if (!paused_) {
        // The move starts again from its place once it ends: moves that travel would
        // otherwise walk off the screen when repeated in place.
        if (SceneObject* m = findObject(moveObjId_); m && m->isFinished()) startMove();
        // Finished objects are collected first, so free runs on them only after they have left
        // objects_.
        std::vector<Entry> gone;
        for (Entry& e : objects_) {
            if (e.obj->isFinished()) gone.push_back(e);
        }
        std::erase_if(objects_, [](const Entry& e) { return e.obj->isFinished(); });
        for (Entry& e : gone) e.obj->free();
        // A copy: objects spawned during the pass start on the next tick.
        std::vector<Entry> pass = objects_;
        // Each pass covers every object before the next pass starts, so all positions are
        // snapshotted before any object moves.
        for (Entry& e : pass) e.obj->snapshotPosition();
        for (Entry& e : pass) e.obj->dynamicTickAdvance();
        for (Entry& e : pass) e.obj->move();
        for (Entry& e : pass) e.obj->dynamicTickApply();
        ++tick_;
    }
    // Palette transforms are registered even while paused, so the palette is rebuilt on every
    // tick.
    for (Entry& e : objects_) e.obj->paletteTransformRegister(palette_);
    palette_.recompute();
}

void ViewerScene::render(DrawTarget& draw) {
    if (bk_) {
        draw.setTag(kTagBackground);
        draw.draw(*bk_->background, 0, 0);
    }
    for (int layer = 0; layer <= 2; ++layer) {
        for (Entry& e : objects_) {
            if (e.layer != layer) continue;
            // Within a layer, objects draw in the order they were added.
            draw.setTag(e.obj->id == moveObjId_ ? kTagFighters : kTagScenery);
            e.obj->render(draw);
        }
    }
    if (captionBlock_) {
        draw.setTag(kTagOverlay);
        captionBlock_->set(caption());
        DrawTargetGlyphSink sink(draw);
        captionBlock_->draw(sink, kCaptionX, kCaptionY);
    }
}

std::string ViewerScene::caption() const {
    std::string line = bkIndex_ < 0 ? std::string("no scene file") : bkName();
    if (fighter_ >= 0) line += "  " + fighterFileName(fighter_);
    const FighterMove* move = af_ ? afMove(*af_, moveId_) : nullptr;
    if (!move) return line;
    line += "  move " + std::to_string(move->id) + " \"" + move->moveString + "\"\n";
    // The line break above puts the first kViewerAnimChars characters of the animation string on a
    // second caption line.
    line += move->ani.animationString.substr(0, kViewerAnimChars);
    return line;
}

}  // namespace kst
