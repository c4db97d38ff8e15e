// The command and event plumbing every host shares, checked on the null host.
#include "core/host_services.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kst {
namespace {

using nlohmann::json;

// Both fields start as "no answer", so a command whose callback does not fire fails every check;
// got is returned right after call, so only an answer given during call is seen.
HostAnswer ask(HostServices& host, std::string_view command, const json& args) {
    HostAnswer got{"no answer", "no answer"};
    host.call(command, args, [&got](const HostAnswer& a) { got = a; });
    return got;
}

TEST(HostServices, NullHostCommands) {
    NullHostServices host;
    // A well-formed rumble request: number, strong, weak and ms are all present and of the
    // expected types.
    const json rumble = {{"number", 3}, {"strong", 0.5}, {"weak", 0.25}, {"ms", 100}};
    const struct {
        const char* command;
        json args;
        json result;
        std::optional<std::string> error;
    } cases[] = {
        {"pads_start", json::object(), false, std::nullopt},
        {"pads_rumble", rumble, nullptr, std::nullopt},
        {"pads_rumble",
         {{"number", 3}, {"strong", 0.5}, {"weak", 0.25}},
         nullptr,
         "missing or mistyped argument: ms"},
        {"pads_rumble",
         {{"number", -1}, {"strong", 0.5}, {"weak", 0.25}, {"ms", 1}},
         nullptr,
         "missing or mistyped argument: number"},
        {"pads_rumble",
         {{"number", "3"}, {"strong", 0.5}, {"weak", 0.25}, {"ms", 1}},
         nullptr,
         "missing or mistyped argument: number"},
        {"pads_rumble",
         {{"number", 3}, {"strong", true}, {"weak", 0.25}, {"ms", 1}},
         nullptr,
         "missing or mistyped argument: strong"},
        {"pads_rumble", json::array(), nullptr, "missing or mistyped argument: number"},
        {"os_languages", json::object(), json::array(), std::nullopt},
        {"save_file", {{"name", "x.png"}}, nullptr, "expected the file's bytes"},
        {"lan_scan", json::object(), nullptr, "unknown command: lan_scan"},
    };
    // A negative number, the string "3" or a boolean strength is refused, not coerced; an array in
    // place of an object is reported against number. Each failure answers null with an error.
    for (const auto& c : cases) {
        const HostAnswer a = ask(host, c.command, c.args);
        EXPECT_EQ(a.result, c.result) << c.command << " " << c.args.dump();
        EXPECT_EQ(a.error, c.error) << c.command << " " << c.args.dump();
    }
}

// padRumbleArgs clamps instead of refusing: strong and weak go into 0..1, ms into 0..10000, and a
// NaN strong or ms becomes 0.
TEST(HostServices, RumbleArgumentsAreClamped) {
    const struct {
        json in;
        double strong, weak, ms;
    } cases[] = {
        {{{"number", 1}, {"strong", 2}, {"weak", -1}, {"ms", 20000}}, 1, 0, 10000},
        {{{"number", 1}, {"strong", 0.5}, {"weak", 0.25}, {"ms", -5}}, 0.5, 0.25, 0},
        {{{"number", 1}, {"strong", NAN}, {"weak", 1}, {"ms", NAN}}, 0, 1, 0},
    };
    for (const auto& c : cases) {
        const PadRumbleArgs a = padRumbleArgs(c.in);
        EXPECT_EQ(a.number, 1);
        EXPECT_EQ(a.strong, c.strong) << c.in.dump();
        EXPECT_EQ(a.weak, c.weak) << c.in.dump();
        EXPECT_EQ(a.ms, c.ms) << c.in.dump();
    }
}

// A host that sends events on demand.
class EventHost : public NullHostServices {
  public:
    // Lets a test raise an event through emit, as a real host would.
    void send(std::string_view event, const json& payload) { emit(event, payload); }
};

TEST(HostServices, EventsReachTheirListeners) {
    EventHost host;
    std::vector<std::string> heard;
    int second = 0;
    // Listeners for the same event run in the order they were added; listen returns an id that
    // unlisten takes.
    host.listen("pads", [&](const json& p) { heard.push_back("first " + p.dump()); });
    // second is captured by reference and is set when listen returns, before any event is sent, so
    // the callback removes itself.
    second = host.listen("pads", [&](const json& p) {
        heard.push_back("second " + p.dump());
        // Leaving while hearing it: the others still hear this event.
        host.unlisten(second);
    });
    host.listen("lan:open", [&](const json&) { heard.push_back("lan"); });
    host.listen("pads", [&](const json& p) { heard.push_back("third " + p.dump()); });
    // Event 1 reaches all three pads listeners although the second one removes itself midway;
    // event 2 skips it, and the lan:open listener hears neither.
    host.send("pads", 1);
    host.send("pads", 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1", "third 1", "first 2", "third 2"}));
}

}  // namespace
}  // namespace kst
