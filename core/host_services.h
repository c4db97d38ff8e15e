#pragma once
// The platform host's named commands and events, as the game sees them: a
// command takes a JSON object of named arguments and answers a JSON result or
// an error text; an event carries a JSON payload. Answers and events arrive on
// the game thread. Gamepads use `pads_start`, `pads_rumble` and the `pads` event;
// other services add their routes beside them. `save_file` takes raw bytes, so it
// has a call of its own.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace kst {

using Json = nlohmann::json;

// A command's answer: its result, or the error text when it failed.
struct HostAnswer {
    Json result;
    std::optional<std::string> error;
};

class HostServices {
  public:
    using Reply = std::function<void(const HostAnswer&)>;
    using EventListener = std::function<void(const Json&)>;

    virtual ~HostServices() = default;

    // Runs a command; `reply` is called once with its answer, possibly before
    // `call` returns. An unknown command or a bad argument is an error answer.
    virtual void call(std::string_view command, const Json& args, Reply reply) = 0;
    // `save_file`: writes `bytes` under the cleaned `name` into the game's folder in
    // Downloads; the answer is the file's full path. A host that cannot save answers
    // "not the desktop app".
    virtual void saveFile(std::string name, std::vector<uint8_t> bytes, Reply reply);
    // Once per static tick on the game thread: the host delivers what it has
    // gathered (pad reports, finished saves) as answers and events.
    virtual void update() {}

    // Hears the named event until `unlisten` with the returned token.
    int listen(std::string_view event, EventListener listener);
    void unlisten(int token);

  protected:
    // Hands a payload to the event's listeners, in the order they listened.
    void emit(std::string_view event, const Json& payload);

  private:
    struct Entry {
        int token;
        std::string event;
        EventListener listener;
    };
    std::vector<Entry> listeners_;
    int nextToken_ = 0;
};

// Commands by name. A handler throws kst::Error with the answer's error text.
class HostRoutes {
  public:
    using Handler = std::function<Json(const Json& args)>;
    void add(std::string name, Handler handler) { handlers_[std::move(name)] = std::move(handler); }
    HostAnswer answer(std::string_view command, const Json& args) const;

  private:
    std::map<std::string, Handler, std::less<>> handlers_;
};

// The `save_file` command called with JSON arguments instead of the file's bytes.
inline constexpr const char* kSaveFileNeedsBytes = "expected the file's bytes";

// Argument readers for handlers: each throws "missing or mistyped argument: NAME".
int64_t unsignedArg(const Json& args, std::string_view name);
double numberArg(const Json& args, std::string_view name);

// The arguments of `pads_rumble`: strengths 0..1 and a duration in ms.
struct PadRumbleArgs {
    int64_t number = 0;
    double strong = 0;
    double weak = 0;
    double ms = 0;
};
PadRumbleArgs padRumbleArgs(const Json& args);

class FileSaver;

// No platform behind it: no pad reader (`pads_start` answers false), no system
// languages, and files are saved only when given a Downloads folder; commands are
// still checked as a real host checks them.
class NullHostServices : public HostServices {
  public:
    explicit NullHostServices(std::optional<std::filesystem::path> downloads = std::nullopt);
    ~NullHostServices() override;
    void call(std::string_view command, const Json& args, Reply reply) override;
    void saveFile(std::string name, std::vector<uint8_t> bytes, Reply reply) override;
    void update() override;

  private:
    HostRoutes routes_;
    std::unique_ptr<FileSaver> saver_;
};

}  // namespace kst
