/*
 * Routes host commands by name to JSON handlers and keeps event listeners under numbered tokens. A
 * handler that throws kst::Error becomes an error answer. The argument readers turn a missing or
 * mistyped value into that same kind of error. NullHostServices answers its four routes with no
 * platform behind them. It saves files only through a FileSaver made for a given Downloads folder,
 * and it hands finished saves over in update.
 */
#include "core/host_services.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "core/file_saver.h"

namespace kst {

int HostServices::listen(std::string_view event, EventListener listener) {
    // Tokens count up from 1, so no two listeners share one, and unlisten with an unknown token
    // removes nothing.
    listeners_.push_back({++nextToken_, std::string(event), std::move(listener)});
    return nextToken_;
}

void HostServices::unlisten(int token) {
    std::erase_if(listeners_, [token](const Entry& e) { return e.token == token; });
}

void HostServices::saveFile(std::string, std::vector<uint8_t>, Reply reply) {
    reply({nullptr, "not the desktop app"});
}

void HostServices::emit(std::string_view event, const Json& payload) {
    // A listener may stop listening while it hears the event.
    const std::vector<Entry> now = listeners_;
    for (const Entry& e : now) {
        if (e.event == event) e.listener(payload);
    }
}

HostAnswer HostRoutes::answer(std::string_view command, const Json& args) const {
    auto it = handlers_.find(command);
    if (it == handlers_.end()) return {nullptr, "unknown command: " + std::string(command)};
    try {
        // Only kst::Error becomes an error answer; any other exception passes out to the caller.
        return {it->second(args), std::nullopt};
    } catch (const Error& e) {
        return {nullptr, std::string(e.what())};
    }
}

namespace {

const Json& argument(const Json& args, std::string_view name) {
    static const Json missing;
    if (!args.is_object()) return missing;
    auto it = args.find(name);
    // A non-object `args` or an absent name yields a shared null Json, which fails every type
    // check the readers make.
    return it == args.end() ? missing : *it;
}

[[noreturn]] void badArgument(std::string_view name) {
    throw Error("missing or mistyped argument: " + std::string(name));
}

// NaN counts as the lower bound: a strength nobody can read is no strength.
double clampFinite(double v, double lo, double hi) {
    if (std::isnan(v)) return lo;
    return std::clamp(v, lo, hi);
}

}  // namespace

int64_t unsignedArg(const Json& args, std::string_view name) {
    const Json& v = argument(args, name);
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        // Accepts only non-negative integers that fit int64: 3 gives 3, while -1, 2.5 and 2^64-1
        // all throw.
        if (u <= static_cast<uint64_t>(INT64_MAX)) return static_cast<int64_t>(u);
    } else if (v.is_number_integer() && v.get<int64_t>() >= 0) {
        return v.get<int64_t>();
    }
    badArgument(name);
}

double numberArg(const Json& args, std::string_view name) {
    const Json& v = argument(args, name);
    // Integers pass too and are read as doubles, so 5 gives 5.0.
    if (!v.is_number()) badArgument(name);
    return v.get<double>();
}

PadRumbleArgs padRumbleArgs(const Json& args) {
    PadRumbleArgs a;
    a.number = unsignedArg(args, "number");
    // Values are clamped into range, so a strong of 1.7 becomes 1, and a NaN becomes 0.
    a.strong = clampFinite(numberArg(args, "strong"), 0.0, 1.0);
    a.weak = clampFinite(numberArg(args, "weak"), 0.0, 1.0);
    a.ms = clampFinite(numberArg(args, "ms"), 0.0, 10000.0);
    return a;
}

NullHostServices::NullHostServices(std::optional<std::filesystem::path> downloads) {
    // The saver asks this callback for its folder; the lambda captures its own copy of the path.
    if (downloads) saver_ = std::make_unique<FileSaver>([folder = *downloads] { return folder; });
    routes_.add("save_file", [](const Json&) -> Json { throw Error(kSaveFileNeedsBytes); });
    routes_.add("os_languages", [](const Json&) { return Json::array(); });
    routes_.add("pads_start", [](const Json&) { return Json(false); });
    routes_.add("pads_rumble", [](const Json& args) {
        // The arguments are checked and then dropped, so a malformed call still gets an error
        // answer while a well-formed one does nothing.
        padRumbleArgs(args);
        return Json(nullptr);
    });
}

NullHostServices::~NullHostServices() = default;

void NullHostServices::call(std::string_view command, const Json& args, Reply reply) {
    reply(routes_.answer(command, args));
}

void NullHostServices::saveFile(std::string name, std::vector<uint8_t> bytes, Reply reply) {
    // Without a Downloads folder, the call falls back to the base answer "not the desktop app".
    if (!saver_) return HostServices::saveFile(std::move(name), std::move(bytes), std::move(reply));
    saver_->save(std::move(name), std::move(bytes), std::move(reply));
}

void NullHostServices::update() {
    // Saves the saver has finished are handed over here, once per call, on the thread that calls
    // update.
    if (saver_) saver_->deliver();
}

}  // namespace kst
