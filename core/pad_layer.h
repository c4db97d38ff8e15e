#pragma once
// The one place the game reads gamepads from: the host's pad reports turned
// into pad records in slots, with identity, display name, family, the named
// buttons in either layout, and rumble. Controllers and menus read pads only
// through it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/host_services.h"
#include "core/pad_identity.h"
#include "core/pad_report.h"
#include "core/pad_state.h"

namespace kst {

// `window`: no host pads (the game has no other list, so none at all);
// `pending`: the host is being asked; `shell`: the host's list.
enum class PadSource { window, pending, shell };

// The longest rumble a pad is asked for, in ms.
inline constexpr double kMaxRumbleMs = 10000;

class PadLayer {
  public:
    using Clock = std::function<double()>;
    // `host` may be null (no host); it must outlive the layer. `clock` gives
    // the records' timestamps in ms.
    explicit PadLayer(HostServices* host, Clock clock = {});
    ~PadLayer();
    PadLayer(const PadLayer&) = delete;
    PadLayer& operator=(const PadLayer&) = delete;

    // Once, when input handling starts: asks the host for its pads.
    void start();
    PadSource source() const { return source_; }

    // The pads by slot; a slot of a pad that went away is empty.
    const std::vector<std::optional<PadRecord>>& list() const;
    std::vector<int> connectedIndices() const;
    // Empty text for a missing pad.
    std::string identity(int index) const;
    std::string displayName(int index) const;
    // XBOX for a missing pad.
    PadFamily family(int index) const;
    // None for a missing pad.
    std::optional<PadState> state(int index, PadLayout layout) const;
    // Strength 0..1 for `ms` milliseconds; errors go unheard.
    void rumble(int index, double strength, double ms);

  private:
    struct Slot {
        int64_t number = 0;
        // Found once per pad: a hat held when the pad arrives is found later.
        bool hatFixed = false;
        std::optional<int> hat;
    };
    void onReports(const Json& payload);
    void stopListening();
    const PadRecord* pad(int index) const;

    HostServices* host_;
    Clock clock_;
    PadSource source_ = PadSource::window;
    bool started_ = false;
    int listenToken_ = 0;
    std::vector<std::optional<PadRecord>> list_;
    std::vector<std::optional<Slot>> slots_;
    // Answers that arrive after the layer is gone find it expired.
    std::shared_ptr<PadLayer*> self_;
};

}  // namespace kst
