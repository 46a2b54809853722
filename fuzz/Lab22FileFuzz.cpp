// The two-dice lab file over arbitrary bytes: it reads or fails with
// ELabError and keeps the dice it had; a file it reads writes back to lines
// that read to the same dice.
#include "Errors.h"
#include "Lab22Model.h"
#include "TextFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TLab22Model model;
    const auto blank = model.SaveLines("22");
    try {
        model.LoadLines(SplitLines(bytes));
    } catch (const ELabError&) {
        if (model.SaveLines("22") != blank) __builtin_trap();
        return 0;
    }
    const auto saved = model.SaveLines("22");
    TLab22Model again;
    again.LoadLines(saved);
    if (again.SaveLines("22") != saved) __builtin_trap();
    return 0;
}
