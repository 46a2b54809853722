/*
 * Holds the settings of the five labs as one constant table and finds a lab's row by its code.
 * Code elsewhere branches on the fields of the row, so a lab's behaviour is changed by editing its
 * entry.
 */
#include "SampleVariant.h"

#include "Errors.h"

#include <array>
#include <string>

namespace {
using enum TCellReading;
using enum TVerticalScale;
using enum TTickKind;

// clang-format off
const std::array<TSampleVariant, 5> kVariants = {{
    // code  cells    hdr gen   clear  plot   vertical    sx   sy    intvl  snap   h-ticks v-ticks     fractions
    {"05",   Decimal, 0,  true,  true,  true,  TenTimesSx, 100, 1000, true,  false, Unit,   Tenth,      false},
    {"06",   Decimal, 0,  true,  true,  true,  EqualSx,    100, 100,  true,  false, Unit,   Unit,       false},
    {"07",   Whole,   0,  true,  false, true,  Own,        100, 1000, true,  true,  Unit,   Tenth,      true},
    {"08",   Decimal, 0,  false, false, false, EqualSx,    100, 100,  false, false, Unit,   Unit,       false},
    {"09",   Whole,   1,  false, false, true,  Own,        100, 1000, false, false, PowerOfTen, PowerOfTen, false},
}};
// clang-format on
} // namespace

// The reference points into the static table and stays valid while the program runs. Codes must
// match in full, leading zero included: "07" is found, "7" throws.
const TSampleVariant& SampleVariant(std::string_view labCode) {
    for (const auto& v : kVariants)
        if (labCode == v.LabCode) return v;
    throw ELabError("Лаборатория «" + std::string(labCode) + "» не строится на таблице выборки");
}
