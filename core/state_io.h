#pragma once
// Saving the match to bytes and back. Each type has one `stateIO(io, value)`
// function template that lists its fields once; the writer turns the list into
// bytes (and, when asked, into the name and place of every field), the reader
// turns the bytes back into values and refuses what cannot be right. The hash
// of a state is the hash of its bytes, so one list serves all four uses.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "core/error.h"

namespace kst {

// Where one field lies in a saved state, for naming a difference.
struct StateField {
    std::string path;  // "fighters[1].velY"
    uint32_t offset = 0;
    uint32_t size = 0;
    char type = 'i';  // 'i' signed, 'u' unsigned or bool, 'f' floating, 's' text
};

// "The match state could not be restored: {why}"
Error stateError(const std::string& why);

template <typename T>
concept StateScalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;

template <StateScalar T>
constexpr char stateTypeOf() {
    if constexpr (std::is_enum_v<T>) {
        return stateTypeOf<std::underlying_type_t<T>>();
    } else if constexpr (std::is_floating_point_v<T>) {
        return 'f';
    } else if constexpr (std::is_signed_v<T>) {
        return 'i';
    } else {
        return 'u';
    }
}

class StateWriter {
  public:
    static constexpr bool kLoading = false;

    // Writes into `out` from its start; `out` holds exactly the state once the writer is gone.
    explicit StateWriter(std::vector<uint8_t>& out, std::vector<StateField>* layout = nullptr)
        : out_(out), layout_(layout) {
        // Room up front: fields are copied in place, never appended one by one.
        out_.resize(std::max<size_t>(out_.capacity(), 4096));
    }
    ~StateWriter() { out_.resize(at_); }
    StateWriter(const StateWriter&) = delete;
    StateWriter& operator=(const StateWriter&) = delete;

    template <StateScalar T>
    [[gnu::always_inline]] void operator()(const char* name, const T& v) {
        note(name, sizeof(T), stateTypeOf<T>());
        put(&v, sizeof(T));
    }
    // A value the reader checks against [lo, hi].
    template <StateScalar T>
    void range(const char* name, T& v, T, T) {
        (*this)(name, v);
    }
    void text(const char* name, const std::string& s);
    // The number of entries that follow; the reader refuses more than `max`.
    size_t count(const char* name, size_t n, size_t max);

    // Names the fields written while it lives: "name." or "name[index]."
    class Scope {
      public:
        Scope(StateWriter& w, const char* name, int64_t index = -1);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        StateWriter& w_;
        size_t keep_ = 0;
    };
    Scope scope(const char* name, int64_t index = -1) { return Scope(*this, name, index); }

    bool naming() const { return layout_ != nullptr; }

  private:
    [[gnu::always_inline]] void note(const char* name, size_t size, char type) {
        if (layout_) noteField(name, size, type);
    }
    void noteField(const char* name, size_t size, char type);
    [[gnu::always_inline]] void put(const void* p, size_t n) {
        if (out_.size() - at_ < n) [[unlikely]]
            out_.resize(std::max(out_.size() * 2, at_ + n));
        std::memcpy(out_.data() + at_, p, n);
        at_ += n;
    }

    std::vector<uint8_t>& out_;
    size_t at_ = 0;
    std::vector<StateField>* layout_;
    std::string path_;
};

class StateReader {
  public:
    static constexpr bool kLoading = true;

    explicit StateReader(std::span<const uint8_t> in) : in_(in) {}

    // No position, speed or amount of a match comes near this; a larger or
    // non-finite number would reach integer conversions as undefined behaviour.
    static constexpr double kMaxMagnitude = 1e7;
    // Nor does a signed count, timer or bit set of 32 bits or fewer come near
    // this, so a few steps of arithmetic on one cannot overflow.
    static constexpr int64_t kMaxSigned = 100000000;

    template <StateScalar T>
    [[gnu::always_inline]] void operator()(const char*, T& v) {
        take(&v, sizeof(T));
        if constexpr (std::is_floating_point_v<T>) {
            if (!(v >= -kMaxMagnitude && v <= kMaxMagnitude)) [[unlikely]]
                throw stateError("a number is out of range");
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) <= 4) {
            if (v < -kMaxSigned || v > kMaxSigned) [[unlikely]]
                throw stateError("a number is out of range");
        }
        if constexpr (std::is_same_v<T, bool>) {
            // Any byte but 0 or 1 is not a bool and must not become one.
            uint8_t b;
            std::memcpy(&b, &v, 1);
            if (b > 1) throw stateError("a flag is neither on nor off");
        }
    }
    template <StateScalar T>
    void range(const char* name, T& v, T lo, T hi) {
        (*this)(name, v);
        if (v < lo || v > hi) throw stateError(std::string(name) + " is out of range");
    }
    void text(const char* name, std::string& s);
    size_t count(const char* name, size_t n, size_t max);

    class Scope {
      public:
        Scope(StateReader&, const char*, int64_t = -1) {}
    };
    Scope scope(const char* name, int64_t index = -1) { return Scope(*this, name, index); }

    bool naming() const { return false; }
    bool atEnd() const { return at_ == in_.size(); }

  private:
    [[gnu::always_inline]] void take(void* p, size_t n) {
        if (in_.size() - at_ < n) [[unlikely]]
            throw stateError("the bytes end early");
        std::memcpy(p, in_.data() + at_, n);
        at_ += n;
    }

    std::span<const uint8_t> in_;
    size_t at_ = 0;
};

// The value of a field in saved bytes, as the sync test prints it.
std::string stateFieldValue(const StateField& f, std::span<const uint8_t> bytes);
// The first field whose bytes differ between two states of one layout; none
// when the bytes are equal (or differ only past the layout).
const StateField* firstDifference(const std::vector<StateField>& layout, std::span<const uint8_t> a,
                                  std::span<const uint8_t> b);

}  // namespace kst
