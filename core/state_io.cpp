/*
 * Out-of-line parts of the state writer and reader, and two helpers that read saved bytes through
 * a layout. Text and counts are stored as a 32-bit number ahead of their data, so the reader can
 * check them against the bytes left or a limit before using them. stateFieldValue prints one field
 * from raw bytes, and firstDifference finds the first field where two byte arrays disagree.
 */
#include "core/state_io.h"

#include <algorithm>
#include <cstdio>

namespace kst {

Error stateError(const std::string& why) {
    return Error("The match state could not be restored: " + why);
}

void StateWriter::noteField(const char* name, size_t size, char type) {
    layout_->push_back(
        StateField{path_ + name, static_cast<uint32_t>(at_), static_cast<uint32_t>(size), type});
}

void StateWriter::text(const char* name, const std::string& s) {
    const auto n = static_cast<uint32_t>(s.size());
    if (layout_) {
        // The entry spans the 4-byte length as well as the characters, which is why
        // stateFieldValue skips 4 bytes when printing text.
        layout_->push_back(StateField{path_ + name, static_cast<uint32_t>(at_),
                                      static_cast<uint32_t>(sizeof n + s.size()), 's'});
    }
    put(&n, sizeof n);
    put(s.data(), s.size());
}

size_t StateWriter::count(const char* name, size_t n, size_t) {
    const auto c = static_cast<uint32_t>(n);
    (*this)(name, c);
    return n;
}

StateWriter::Scope::Scope(StateWriter& w, const char* name, int64_t index) : w_(w) {
    if (!w_.layout_) return;
    // The path is only built when naming; the destructor cuts it back to this length, so nested
    // scopes unwind in order.
    keep_ = w_.path_.size();
    w_.path_ += name;
    if (index >= 0) w_.path_ += "[" + std::to_string(index) + "]";
    w_.path_ += '.';
}

StateWriter::Scope::~Scope() {
    if (w_.layout_) w_.path_.resize(keep_);
}

void StateReader::text(const char* name, std::string& s) {
    uint32_t n = 0;
    (*this)(name, n);
    // Comparing n with the bytes left, rather than at_ + n with the size, cannot overflow for any
    // n.
    if (n > in_.size() - at_) throw stateError(std::string(name) + " ends past the bytes");
    s.assign(reinterpret_cast<const char*>(in_.data() + at_), n);
    at_ += n;
}

size_t StateReader::count(const char* name, size_t, size_t max) {
    uint32_t c = 0;
    (*this)(name, c);
    if (c > max) throw stateError(std::string("too many ") + name);
    return c;
}

std::string stateFieldValue(const StateField& f, std::span<const uint8_t> bytes) {
    if (f.offset > bytes.size() || bytes.size() - f.offset < f.size) return "?";
    const uint8_t* p = bytes.data() + f.offset;
    if (f.type == 's') {
        return "\"" + std::string(reinterpret_cast<const char*>(p) + 4, f.size - 4) + "\"";
    }
    if (f.type == 'f') {
        char buf[40];
        if (f.size == sizeof(double)) {
            double d;
            std::memcpy(&d, p, sizeof d);
            std::snprintf(buf, sizeof buf, "%.17g", d);
        } else {
            float v;
            std::memcpy(&v, p, sizeof v);
            std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
        }
        return buf;
    }
    uint64_t u = 0;
    std::memcpy(&u, p, std::min<size_t>(f.size, sizeof u));
    // Sign-extends a signed field narrower than 8 bytes: a 2-byte field holding 0xFFFE has its top
    // bit set, so ones fill the upper 48 bits and it prints as -2.
    if (f.type == 'i' && f.size < 8 && (u >> (f.size * 8 - 1)) & 1) u |= ~uint64_t{0} << (f.size * 8);
    return f.type == 'i' ? std::to_string(static_cast<int64_t>(u)) : std::to_string(u);
}

const StateField* firstDifference(const std::vector<StateField>& layout, std::span<const uint8_t> a,
                                  std::span<const uint8_t> b) {
    for (const StateField& f : layout) {
        const bool inA = f.offset + f.size <= a.size(), inB = f.offset + f.size <= b.size();
        if (!inA || !inB) return &f;
        if (std::memcmp(a.data() + f.offset, b.data() + f.offset, f.size) != 0) return &f;
    }
    return nullptr;
}

}  // namespace kst
