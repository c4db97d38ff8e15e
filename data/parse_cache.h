#pragma once
// Parsed classic files (fighters, scenes) kept by upper-cased file name for the
// whole run. The file store drops an entry when a mod lays a new file of that
// name over the game's, so the next use parses the new bytes.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "data/file_name.h"

namespace kst {

class ParseCacheBase {
  public:
    virtual ~ParseCacheBase() = default;
    virtual bool contains(std::string_view name) const = 0;
    virtual void drop(std::string_view name) = 0;
};

template <class T>
class ParseCache : public ParseCacheBase {
  public:
    std::shared_ptr<const T> find(std::string_view name) const {
        auto it = entries_.find(upperName(name));
        return it == entries_.end() ? nullptr : it->second;
    }

    // The cached parse, or parse() stored under the name. A parse that throws
    // leaves nothing behind.
    template <class Parse>
    std::shared_ptr<const T> getOrParse(std::string_view name, Parse&& parse) {
        std::string key = upperName(name);
        auto it = entries_.find(key);
        if (it != entries_.end()) return it->second;
        auto parsed = std::make_shared<const T>(parse());
        entries_.emplace(std::move(key), parsed);
        return parsed;
    }

    bool contains(std::string_view name) const override { return entries_.contains(upperName(name)); }
    void drop(std::string_view name) override { entries_.erase(upperName(name)); }
    size_t size() const { return entries_.size(); }

  private:
    std::map<std::string, std::shared_ptr<const T>> entries_;
};

}  // namespace kst
