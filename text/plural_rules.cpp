/*
 * Wraps ICU's cardinal plural rules for one language code and maps a number to its CLDR category
 * name.
 */
#include "text/plural_rules.h"

#include <unicode/plurrule.h>

namespace kst {

PluralRules::PluralRules(std::string_view code) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale(std::string(code).c_str());
    rules_.reset(icu::PluralRules::forLocale(locale, status));
    // After a failure the rules are dropped, and select answers "other" for every number.
    if (U_FAILURE(status)) rules_.reset();
}

PluralRules::~PluralRules() = default;
PluralRules::PluralRules(PluralRules&&) noexcept = default;
PluralRules& PluralRules::operator=(PluralRules&&) noexcept = default;

std::string PluralRules::select(double n) const {
    if (!rules_) return "other";
    std::string out;
    rules_->select(n).toUTF8String(out);
    return out;
}

}  // namespace kst
