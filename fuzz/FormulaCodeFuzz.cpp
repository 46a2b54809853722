// Formula codes: read, write back, read the written code again (it must
// write the same), calculate, lay out and edit, never crash.
#include "FixedCanvas.h"
#include "Formula.h"
#include "FormulaError.h"
#include "FormulaKeys.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TFormula f;
    f.SetFormulaText(text);
    const std::string code = f.Root().GetCode();
    TFormula g;
    g.SetFormulaText(code);
    if (g.Root().GetCode() != code) std::abort();
    try {
        f.Calculate();
    } catch (const EFormulaError&) {
    }
    TFixedCanvas canvas;
    f.EditMode = true;
    f.Measure(canvas);
    f.Paint(canvas, 0, 0);
    // A few edits driven by the input's last bytes.
    for (std::size_t i = size > 16 ? size - 16 : 0; i < size; ++i) {
        const unsigned char c = data[i];
        if (c < 8)
            f.InsertTerm(c == 1 ? 0 : c, 2);
        else if (c < 16)
            f.KeyDown(c == 8 ? vkBack : c == 9 ? vkDelete : c == 10 ? vkLeft : vkRight);
        else
            FormulaKeyPress(f, char(c));
        f.Measure(canvas);
    }
    canvas.Calls.clear();
    f.Paint(canvas, 0, 0);
    f.PaintCursor(canvas);
    f.ClickAt(5, 5, canvas);
    f.TypeChar('x');
    return 0;
}
