/*
 * Converts between the host's pads event JSON and PadReport. Writing emits every field and adds
 * the hat only when it is known. Reading keeps only what fits each field's type and bounds, and
 * skips whole elements that have no usable number. padIdentity builds the identity text that the
 * pad layer stores for each pad and that padUsbIds can read back.
 */
#include "core/pad_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace kst {

using nlohmann::json;

json padReportsToJson(const std::vector<PadReport>& reports) {
    json out = json::array();
    for (const PadReport& r : reports) {
        json e = {{"number", r.number},
                  {"name", r.name},
                  {"vendor", r.vendor ? json(*r.vendor) : json(nullptr)},
                  {"product", r.product ? json(*r.product) : json(nullptr)},
                  {"mapping", r.mapping},
                  {"buttons", r.buttons},
                  {"pressed", r.pressed},
                  {"axes", r.axes}};
        // A known hat is written as its index, or as null when the pad is known to have none; an
        // unknown hat leaves the key out, and reading maps that back to hatKnown false.
        if (r.hatKnown) e["hat"] = r.hat ? json(*r.hat) : json(nullptr);
        out.push_back(std::move(e));
    }
    return out;
}

namespace {

double finiteOrZero(const json& v) {
    // Non-numbers, including null and strings, read as 0, and so do non-finite numbers.
    if (!v.is_number()) return 0;
    const double d = v.get<double>();
    return std::isfinite(d) ? d : 0;
}

std::optional<uint16_t> usbId(const json& e, const char* key) {
    auto it = e.find(key);
    // Only integers in 0..0xFFFF count; a float such as 1356.0, or a negative value, gives no id.
    if (it == e.end() || !it->is_number_integer()) return std::nullopt;
    const auto v = it->get<int64_t>();
    if (v < 0 || v > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(v);
}

std::vector<double> numbers(const json& e, const char* key, size_t max, double lo, double hi) {
    std::vector<double> out;
    auto it = e.find(key);
    if (it == e.end() || !it->is_array()) return out;
    for (const json& v : *it) {
        // At most max elements are taken, each clamped: with bounds 0..1, an element 1.7 becomes 1
        // and a string becomes 0. A missing or non-array key gives an empty list.
        if (out.size() == max) break;
        out.push_back(std::clamp(finiteOrZero(v), lo, hi));
    }
    return out;
}

}  // namespace

std::vector<PadReport> padReportsFromJson(const json& payload) {
    std::vector<PadReport> out;
    if (!payload.is_array()) return out;
    std::set<int64_t> seen;
    for (const json& e : payload) {
        // The cap counts accepted reports only, so skipped elements do not use it up.
        if (out.size() == kMaxReportedPads) break;
        if (!e.is_object()) continue;
        auto num = e.find("number");
        // An element without a non-negative integer number is skipped entirely.
        if (num == e.end() || !num->is_number_integer() || num->get<int64_t>() < 0) continue;
        PadReport r;
        r.number = num->get<int64_t>();
        // Only the first element with a given number is kept; later duplicates are dropped even
        // when their other fields differ.
        if (!seen.insert(r.number).second) continue;
        if (auto it = e.find("name"); it != e.end() && it->is_string()) r.name = it->get<std::string>();
        r.vendor = usbId(e, "vendor");
        r.product = usbId(e, "product");
        if (auto it = e.find("mapping"); it != e.end() && it->is_string()) r.mapping = it->get<std::string>();
        r.buttons = numbers(e, "buttons", kMaxPadButtons, 0.0, 1.0);
        // A raw hat rests outside -1..1, so axes keep a little more room.
        r.axes = numbers(e, "axes", kMaxPadAxes, -2.0, 2.0);
        if (auto it = e.find("pressed");
            it != e.end() && it->is_number_integer() && it->get<int64_t>() >= 0) {
            // Only the low 32 bits of pressed are kept, one bit per button.
            r.pressed = static_cast<uint32_t>(it->get<uint64_t>() & 0xFFFFFFFFu);
        }
        // hat must be null or an index into the axes as cut above; anything else leaves hatKnown
        // false, as if the key were absent.
        if (auto it = e.find("hat"); it != e.end()) {
            if (it->is_null()) {
                r.hatKnown = true;
            } else if (it->is_number_integer() && it->get<int64_t>() >= 0 &&
                       it->get<int64_t>() < static_cast<int64_t>(r.axes.size())) {
                r.hatKnown = true;
                r.hat = static_cast<int>(it->get<int64_t>());
            }
        }
        out.push_back(std::move(r));
    }
    return out;
}

std::string padIdentity(const PadReport& report) {
    // Both ids are needed for the suffix; if either is missing, the identity is the name alone,
    // which may be empty.
    if (!report.vendor || !report.product) return report.name;
    char ids[64];
    // %04x gives four lower-case hex digits, which padUsbIds reads back through its "vendor:" and
    // "product:" labels.
    std::snprintf(ids, sizeof ids, " (STANDARD GAMEPAD Vendor: %04x Product: %04x)", *report.vendor,
                  *report.product);
    return report.name + ids;
}

}  // namespace kst
