/*
 * Keeps the host's gamepads in numbered slots. start subscribes to the host's "pads" event and
 * calls "pads_start". The answer either sets the source to shell or falls back to window, and the
 * fallback also drops the subscription. Each event runs onReports, which matches pads to slots by
 * the host's stable number, gives a new pad the lowest free slot and keeps list_ the same length
 * as slots_. Every reader goes through list(), which shows nothing unless the source is shell, so
 * pads reported while the answer is pending stay hidden.
 */
#include "core/pad_layer.h"

#include <chrono>
#include <cmath>
#include <unordered_set>

#include "core/log.h"
#include "core/numbers.h"

namespace kst {

namespace {

double steadyMs() {
    using namespace std::chrono;
    // These are monotonic milliseconds, used when no clock is given; the steady clock's epoch is
    // unspecified, so only differences between values mean anything.
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double clampOrLow(double v, double lo, double hi) {
    // NaN compares false against both bounds and would come out of num::clamp unchanged, so it is
    // mapped to lo instead.
    return std::isnan(v) ? lo : num::clamp(v, lo, hi);
}

// An always-empty list that list() returns by reference when the host's pads are not in use.
const std::vector<std::optional<PadRecord>> kNoPads;

}  // namespace

PadLayer::PadLayer(HostServices* host, Clock clock)
    : host_(host),
      clock_(clock ? std::move(clock) : Clock(steadyMs)),
      self_(std::make_shared<PadLayer*>(this)) {}

PadLayer::~PadLayer() {
    stopListening();
}

void PadLayer::stopListening() {
    // A token of 0 means nothing is subscribed, so a second call only resets the token.
    if (host_ && listenToken_) host_->unlisten(listenToken_);
    listenToken_ = 0;
}

void PadLayer::start() {
    // Runs once; a later call does not ask again, even after a fallback to window.
    if (started_) return;
    started_ = true;
    // With no host there is nothing to ask, so the source becomes window at once.
    if (!host_) {
        source_ = PadSource::window;
        return;
    }
    source_ = PadSource::pending;
    // The listener captures this as a raw pointer and depends on the destructor's stopListening to
    // remove it.
    listenToken_ = host_->listen("pads", [this](const Json& payload) { onReports(payload); });
    std::weak_ptr<PadLayer*> weak = self_;
    host_->call("pads_start", Json::object(), [weak](const HostAnswer& answer) {
        auto alive = weak.lock();
        if (!alive) return;
        PadLayer& layer = **alive;
        // An error is logged. An error, or any result other than true, leads to the window
        // fallback below.
        if (answer.error) {
            logLine("pads", "the desktop app's gamepads: " + *answer.error);
        } else if (answer.result == true) {
            layer.source_ = PadSource::shell;
            return;
        }
        layer.stopListening();
        layer.source_ = PadSource::window;
    });
}

void PadLayer::onReports(const Json& payload) {
    // A payload that is not an array gives no reports, so every slot is emptied.
    const std::vector<PadReport> reports = padReportsFromJson(payload);
    std::unordered_set<int64_t> reported;
    for (const PadReport& r : reports) reported.insert(r.number);
    // Slots of pads missing from this report are emptied first, so their positions are free for
    // pads that arrive in the same report.
    for (auto& slot : slots_) {
        if (slot && !reported.contains(slot->number)) slot.reset();
    }
    const double now = clock_();
    for (const PadReport& r : reports) {
        size_t at = 0;
        while (at < slots_.size() && !(slots_[at] && slots_[at]->number == r.number)) ++at;
        const bool arrived = at == slots_.size();
        if (arrived) {
            // A new pad takes the lowest empty slot, and a slot is appended when none is free:
            // with pads in slots 0 and 2, a newcomer lands in 1.
            at = 0;
            while (at < slots_.size() && slots_[at]) ++at;
            if (at == slots_.size()) slots_.emplace_back();
            slots_[at].emplace().number = r.number;
        }
        PadRecord rec;
        rec.id = padIdentity(r);
        rec.index = static_cast<int>(at);
        rec.mapping = r.mapping;
        // Every record in one report gets the same timestamp.
        rec.timestamp = now;
        rec.axes = r.axes;
        rec.buttons.reserve(r.buttons.size());
        for (size_t i = 0; i < r.buttons.size(); ++i) {
            // Each button gets its value, bit i of the pressed mask, and whether its value is
            // above zero; the parser allows at most 32 buttons, so the shift stays in range.
            rec.buttons.push_back({r.buttons[i], ((r.pressed >> i) & 1u) != 0, r.buttons[i] > 0});
        }
        Slot& slot = *slots_[at];
        // A hat axis named by the host always replaces a found one.
        if (r.hatKnown) {
            slot.hatFixed = true;
            slot.hat = r.hat;
        } else if (!slot.hatFixed) {
            slot.hat = findHatAxis(rec);
            slot.hatFixed = slot.hat.has_value();
        }
        if (arrived) logLine("pads", "Gamepad connected: #" + std::to_string(at) + " " + rec.id);
        // list_ grows to match slots_ before the write at `at`.
        if (list_.size() < slots_.size()) list_.resize(slots_.size());
        list_[at] = std::move(rec);
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        // Slots emptied at the top of this call lose their record too.
        if (!slots_[i]) list_[i].reset();
    }
    while (!slots_.empty() && !slots_.back()) slots_.pop_back();
    // Trailing empty slots are dropped, but empty slots in the middle stay, so later pads keep
    // their indices.
    list_.resize(slots_.size());
}

const std::vector<std::optional<PadRecord>>& PadLayer::list() const {
    // Records stored while the answer is pending, or after a fallback, are never shown.
    return source_ == PadSource::shell ? list_ : kNoPads;
}

const PadRecord* PadLayer::pad(int index) const {
    const auto& pads = list();
    if (index < 0 || static_cast<size_t>(index) >= pads.size() || !pads[static_cast<size_t>(index)]) {
        return nullptr;
    }
    const PadRecord& p = *pads[static_cast<size_t>(index)];
    return p.connected ? &p : nullptr;
}

std::vector<int> PadLayer::connectedIndices() const {
    std::vector<int> out;
    for (const auto& p : list()) {
        if (p && p->connected) out.push_back(p->index);
    }
    return out;
}

std::string PadLayer::identity(int index) const {
    const PadRecord* p = pad(index);
    return p ? p->id : std::string();
}

std::string PadLayer::displayName(int index) const {
    return padDisplayName(identity(index));
}

PadFamily PadLayer::family(int index) const {
    const PadRecord* p = pad(index);
    return p ? padFamily(p->id) : PadFamily::XBOX;
}

std::optional<PadState> PadLayer::state(int index, PadLayout layout) const {
    const PadRecord* p = pad(index);
    if (!p) return std::nullopt;
    // pad() succeeded, so the index is inside list_, which is as long as slots_ and empty exactly
    // where slots_ is; the slot therefore exists.
    return readPad(*p, layout, slots_[static_cast<size_t>(index)]->hat);
}

void PadLayer::rumble(int index, double strength, double ms) {
    // Only host pads can rumble: the game has no list of its own.
    if (source_ == PadSource::window || !host_) return;
    // The slot is checked directly, not through list(), so while the host's answer is pending a
    // filled slot can still be sent a rumble.
    if (index < 0 || static_cast<size_t>(index) >= slots_.size() || !slots_[static_cast<size_t>(index)])
        return;
    const double s = clampOrLow(strength, 0.0, 1.0);
    // ms is rounded half up and then clamped: 250.5 becomes 251, 20000 becomes 10000, and NaN or a
    // negative value becomes 0.
    const double duration = clampOrLow(num::roundHalfUp(ms), 0.0, kMaxRumbleMs);
    // Both motors get the same strength, and the pad is named by the host's number, not by its
    // slot index.
    const Json args = {{"number", slots_[static_cast<size_t>(index)]->number},
                       {"strong", s},
                       {"weak", s},
                       {"ms", static_cast<int64_t>(duration)}};
    host_->call("pads_rumble", args, [](const HostAnswer&) {});
}

}  // namespace kst
