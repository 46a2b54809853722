// The lab-file reader over any bytes: the first byte chooses the order of
// the reads (integers and reals across lines, tokens, whole lines, index
// lines), the rest is the file. Every read either returns or throws
// ELabError; a message always names its line.
#include "Errors.h"
#include "LabFileReader.h"
#include "TextFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned plan = data[0];
    const auto lines = SplitLines(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    TLabFileReader in(lines, (plan & 1) ? "fuzz.lab" : "", (plan & 2) ? TFileKind::Task : TFileKind::Lab);
    try {
        for (unsigned step = 0; step < 64 && !in.AtEnd(); ++step) {
            switch (((plan >> 2) + step) & 7) {
            case 0:
                (void)in.Int("n", -1000, 1000);
                break;
            case 1:
                (void)in.Real("x", -1e300, 1e300);
                break;
            case 2:
                (void)in.ToInt(in.Token(), "t", 0, 255);
                break;
            case 3:
                (void)in.ToReal(in.Token(), "r", -1, 1);
                break;
            case 4:
                (void)in.Line("l");
                break;
            case 5:
                (void)in.LineInts("i");
                break;
            case 6:
                (void)in.LineInt("c", 0, 1 << 30);
                break;
            default:
                in.EndLine();
                break;
            }
        }
    } catch (const ELabError& e) {
        if (std::string(e.what()).find(", строка ") == std::string::npos) std::abort();
    }
    return 0;
}
