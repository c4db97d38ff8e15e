// Identity texts of host pads, and what the game reads from any identity:
// USB ids, the name shown, the family.
#include "core/pad_identity.h"

#include <gtest/gtest.h>

#include "core/pad_report.h"

namespace kst {
namespace {

// The identity gains the "(STANDARD GAMEPAD Vendor: … Product: …)" suffix only when both ids are
// present. Each id is written as four zero-padded lowercase hex digits, so vendor 0 still shows as
// 0000 and 0xFFFF as ffff.
TEST(PadIdentity, HostReportIdentity) {
    PadReport r;
    r.name = "Xbox 360 Controller";
    EXPECT_EQ(padIdentity(r), "Xbox 360 Controller");
    r.vendor = 0x45e;
    // A vendor without a product leaves the bare name.
    EXPECT_EQ(padIdentity(r), "Xbox 360 Controller");  // product missing too
    r.product = 0x28e;
    EXPECT_EQ(padIdentity(r), "Xbox 360 Controller (STANDARD GAMEPAD Vendor: 045e Product: 028e)");
    r.vendor = 0;
    r.product = 0xFFFF;
    EXPECT_EQ(padIdentity(r), "Xbox 360 Controller (STANDARD GAMEPAD Vendor: 0000 Product: ffff)");
}

// The table covers three identity forms. The first is a parenthesised "Vendor:/Product:" suffix,
// read in either letter case and with short ids such as "54c". The second is a "vendor-product-"
// prefix of at most four hex digits each, which needs its second dash. The third is a plain name.
// The display name drops the prefix or trailing parenthesised part and trims spaces. The family
// goes by vendor id first (Sony's over a Nintendo word), then by whole words in the name. Anything
// else, including the empty string, reads as XBOX.
TEST(PadIdentity, IdsDisplayNameAndFamily) {
    const struct {
        const char* identity;
        std::optional<uint16_t> vendor, product;
        const char* display;
        PadFamily family;
    } cases[] = {
        {"Generic Pad", std::nullopt, std::nullopt, "Generic Pad", PadFamily::XBOX},
        {"Wireless Controller (STANDARD GAMEPAD Vendor: 054c Product: 0ce6)", 0x54c, 0xce6,
         "Wireless Controller", PadFamily::PLAYSTATION},
        {"054c-09cc-Wireless Controller", 0x54c, 0x9cc, "Wireless Controller", PadFamily::PLAYSTATION},
        {"Xbox 360 Controller (STANDARD GAMEPAD Vendor: 045e Product: 028e)", 0x45e, 0x28e,
         "Xbox 360 Controller", PadFamily::XBOX},
        {"57e-2009-Joy-Con (L)", 0x57e, 0x2009, "Joy-Con", PadFamily::NINTENDO},
        {"Gamepad (VENDOR: 057E PRODUCT: 2009)", 0x57e, 0x2009, "Gamepad", PadFamily::NINTENDO},
        {"Pro Controller", std::nullopt, std::nullopt, "Pro Controller", PadFamily::NINTENDO},
        {"Nintendo Switch Pro Controller", std::nullopt, std::nullopt, "Nintendo Switch Pro Controller",
         PadFamily::NINTENDO},
        {"JoyCon Pair", std::nullopt, std::nullopt, "JoyCon Pair", PadFamily::NINTENDO},
        {"DualSense Wireless Controller", std::nullopt, std::nullopt, "DualSense Wireless Controller",
         PadFamily::PLAYSTATION},
        {"Sony Computer Entertainment Controller", std::nullopt, std::nullopt,
         "Sony Computer Entertainment Controller", PadFamily::PLAYSTATION},
        {"PS4 Controller", std::nullopt, std::nullopt, "PS4 Controller", PadFamily::PLAYSTATION},
        {"Retro-PS3 pad", std::nullopt, std::nullopt, "Retro-PS3 pad", PadFamily::PLAYSTATION},
        {"GPS4 Tracker", std::nullopt, std::nullopt, "GPS4 Tracker", PadFamily::XBOX},  // ps4 not a word
        {"wireless controller", std::nullopt, std::nullopt, "wireless controller", PadFamily::PLAYSTATION},
        {"  Spaced Pad  (x)", std::nullopt, std::nullopt, "Spaced Pad", PadFamily::XBOX},
        // Sony's vendor wins over a Nintendo word.
        {"Pro Controller (Vendor: 54c Product: 1)", 0x54c, 0x1, "Pro Controller", PadFamily::PLAYSTATION},
        // Five hex digits are not an id, and neither is a prefix without its second dash.
        {"12345-1-Pad", std::nullopt, std::nullopt, "12345-1-Pad", PadFamily::XBOX},
        {"054c-09ccPad", std::nullopt, std::nullopt, "054c-09ccPad", PadFamily::XBOX},
        {"", std::nullopt, std::nullopt, "", PadFamily::XBOX},
    };
    // All four reads come from the same identity string, and each failed check prints that string.
    for (const auto& c : cases) {
        const PadUsbIds ids = padUsbIds(c.identity);
        EXPECT_EQ(ids.vendor, c.vendor) << c.identity;
        EXPECT_EQ(ids.product, c.product) << c.identity;
        EXPECT_EQ(padDisplayName(c.identity), c.display) << c.identity;
        EXPECT_EQ(padFamily(c.identity), c.family) << c.identity;
    }
}

}  // namespace
}  // namespace kst
