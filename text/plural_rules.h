#pragma once
// The Unicode CLDR cardinal plural rules of one language, through ICU.
#include <memory>
#include <string>
#include <string_view>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class PluralRules;
U_NAMESPACE_END

namespace kst {

class PluralRules {
  public:
    explicit PluralRules(std::string_view code);
    ~PluralRules();
    PluralRules(PluralRules&&) noexcept;
    PluralRules& operator=(PluralRules&&) noexcept;

    // "zero", "one", "two", "few", "many" or "other".
    std::string select(double n) const;

  private:
    std::unique_ptr<icu::PluralRules> rules_;
};

}  // namespace kst
