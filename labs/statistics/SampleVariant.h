#pragma once
// TSampleVariant: how one statistics lab configures the shared sample
// pattern (the table, the statistics block, generation and the plot view).
// The variants are data, declared once in SampleVariant.cpp.
#include <string_view>

// How the statistics read a cell of the sample column.
enum class TCellReading { Decimal, Whole };

// How the plot's vertical scale follows the horizontal one.
enum class TVerticalScale {
    TenTimesSx, // sy = 10 * sx, never stored
    EqualSx,    // sy = sx
    Own         // sy is zoomed and stored on its own
};

// Spacing of the labelled ticks on an axis.
enum class TTickKind {
    Unit,      // every 1, labels in general text
    Tenth,     // every 0.1, labels with one decimal, none at 0
    PowerOfTen // a power of ten chosen from the scale
};

struct TSampleVariant {
    const char* LabCode;
    TCellReading Cells;
    // Fixed rows above the data (the letter row of the correlation lab).
    int HeaderRows;
    // The lab draws samples into the current column.
    bool Generates;
    // Generation empties the rest of the current column below the new sample.
    bool ClearsRestOnGenerate;
    // The lab has a plot view (every lab here but the sample analysis lab).
    bool HasPlot;
    TVerticalScale VerticalScale;
    double InitialSx;
    double InitialSy;
    // The interval [a; b] on the horizontal axis, and whether its ends snap
    // to whole numbers when released.
    bool HasInterval;
    bool SnapInterval;
    TTickKind HorizontalTicks;
    TTickKind VerticalTicks;
    // The up/down buttons step a text with "/" in hundredths.
    bool StepsFractions;
};

// The variant of a lab code ("05" ... "09"); throws ELabError for another.
const TSampleVariant& SampleVariant(std::string_view labCode);
