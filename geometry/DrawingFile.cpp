/*
 * Converts a board to and from its text lines. ReadDrawing takes the key off each line, looks it
 * up in kKindKeys and lets ReadObject read the fields through a TFieldReader, create the object
 * and hand it back for its name and caption. References are list indexes resolved against the
 * objects already on the board, so the order of lines matters in both directions. WriteDrawing
 * therefore puts the objects first and the step line after them, and LoadDrawing clears the board
 * before it reads.
 */
#include "DrawingFile.h"

#include "Circle.h"
#include "FigureLine.h"
#include "GeoBoard.h"
#include "GeoMessages.h"
#include "Measure.h"
#include "Piece.h"
#include "Point.h"
#include "Polygon.h"
#include "TextFile.h"
#include "TextHelpers.h"

#include <climits>

namespace geo {

namespace {
namespace field = gmsg::field;

struct TKindKey {
    TGeoKind Kind;
    const char* Key;
};
// Serves both directions: KindKey looks up the key to write, ReadDrawing the kind to create. A key
// includes its colon because lines are split at blanks alone.
constexpr TKindKey kKindKeys[] = {
    {TGeoKind::Point, "TPoint:"},     {TGeoKind::Line, "TLine:"},         {TGeoKind::Luch, "TLuch:"},
    {TGeoKind::Segment, "TSegment:"}, {TGeoKind::Vector, "TVector:"},     {TGeoKind::Circle, "TCircle:"},
    {TGeoKind::Krug, "TKrug:"},       {TGeoKind::Circle1, "TCircle1:"},   {TGeoKind::Arc, "TArc:"},
    {TGeoKind::Polygon, "TPolygon:"}, {TGeoKind::Distance, "TDistance:"}, {TGeoKind::Angle, "TAngle:"},
    {TGeoKind::Piece, "TPiece:"},
};
// Keys of older files read as another key.
constexpr std::pair<const char*, const char*> kKeyAliases[] = {{"TCircle2:", "TCircle:"}};

constexpr const char* kFormulaKey = "TFormula:";
constexpr const char* kGoToKey = "GoTo:";
constexpr const char* kDisabledKey = "Disabled:";

// The fields of one line, split off one by one at blanks. Every failure
// throws EGeoError with the line number.
class TFieldReader final {
public:
    TFieldReader(TGeoBoard& board, std::size_t line, std::string rest, int base)
        : Board(board), Line(line), Text(std::move(rest)), Rest(Text), Base(base) {}
    // Rest views Text, so the reader is neither copied nor moved.
    TFieldReader(const TFieldReader&) = delete;
    TFieldReader& operator=(const TFieldReader&) = delete;

    // Does not return, so the callers go on without a check after it.
    [[noreturn]] void Fail(const std::string& what) const { throw EGeoError(gmsg::AtLine(Line, what)); }

    // Takes the next field off the front of Rest, so the order of calls must be the order of
    // fields in the line. The name serves the error message alone.
    std::string Token(const char* name) {
        std::string t = SplitToken(Rest, ' ');
        if (t.empty()) Fail(gmsg::MissingField(name));
        return t;
    }

    double Real(const char* name) {
        std::string t = Token(name);
        // Accepts either decimal mark: "2,5" is parsed as "2.5", while t keeps the original
        // spelling for the message.
        std::string normal = t;
        for (char& c : normal)
            if (c == ',') c = '.';
        double v;
        if (!TryStrToFloat(normal, '.', v)) Fail(gmsg::NotANumber(name, t));
        return v;
    }

    long long Int(const char* name, long long min, long long max) {
        const std::string t = Token(name);
        long long v;
        if (!TryStrToInt(t, v)) Fail(gmsg::NotAnInteger(name, t));
        // Both bounds are allowed values. The check is made on the long long, before callers
        // narrow it, so a flags field of 300 fails instead of wrapping to 44.
        if (v < min || v > max) Fail(gmsg::OutOfRange(name, v, min, max));
        return v;
    }

    // An earlier object by index, or none for -1 when optional.
    TGeo* Ref(const char* name, bool optional) {
        const long long v = Int(name, -1, INT_MAX);
        if (v == -1 && optional) return nullptr;
        // With a base of 10, field 3 names Objects[13]. The -1 has to be tested on the value as
        // read, since -1 + 10 = 9 could be a valid index.
        const long long index = v + Base;
        if (v == -1 || index < 0 || index >= static_cast<long long>(Board.Objects.size()))
            Fail(gmsg::NoEarlierObject(name, v));
        // Kept without the base, so that RefAs reports the number as it stands in the file.
        LastIndex = v;
        return Board.Objects[std::size_t(index)].get();
    }

    // Returns nullptr just for an optional -1; an object of another class fails. Classes derived
    // from T are accepted, so a reference read as TFigure may name any figure.
    template <class T> T* RefAs(const char* name, bool optional, const char* expected) {
        TGeo* g = Ref(name, optional);
        if (!g) return nullptr;
        T* t = dynamic_cast<T*>(g);
        if (!t) Fail(gmsg::WrongKind(name, LastIndex, expected));
        return t;
    }

    TPoint* Point(const char* name) { return RefAs<TPoint>(name, false, gmsg::APoint); }

    TFigureLine* Straight(const char* name) {
        auto* f = RefAs<TFigureLine>(name, false, gmsg::AStraight);
        return f;
    }

    TColor Color() { return TColor(Int(field::Color, 0, 0xFFFFFF)); }
    std::uint8_t Flags() { return std::uint8_t(Int(field::Flags, 0, 255)); }

    // After the flags: the name, and the caption after a quote mark.
    void NameAndCaption(TGeo& g) {
        // What is left after the fields is free text and may hold blanks: A "mid point gives the
        // name A and the caption mid point. The first quote mark divides them, and later ones stay
        // in the caption.
        const std::string rest = Trim(Rest);
        const auto quote = rest.find('"');
        if (quote == std::string::npos) {
            g.Name = rest;
        } else {
            g.Name = Trim(std::string_view(rest).substr(0, quote));
            g.Caption = Trim(std::string_view(rest).substr(quote + 1));
        }
    }

    std::string_view RestText() const { return Rest; }

private:
    TGeoBoard& Board;
    std::size_t Line;
    // Must stay declared before Rest: members are initialised in declaration order, and Rest views
    // this string.
    std::string Text;      // the line's fields
    std::string_view Rest; // the fields not read yet, trimmed
    int Base;
    long long LastIndex = 0;
};

TTransform ReadTransform(TFieldReader& r) {
    TTransform t;
    // Read without bounds so that a bad kind gets its own message, and checked before the cast,
    // which would turn 256 into 0.
    const long long kind = r.Int(field::TransformKind, LLONG_MIN, LLONG_MAX);
    if (kind < tkNone || kind > tkTranslation) r.Fail(gmsg::UnknownTransform(kind));
    t.Kind = std::uint8_t(kind);
    switch (t.Kind) {
    case tkRotation:
        t.Object = r.Point(field::TransformCenter);
        t.Param = r.Real(field::TransformAngle);
        // The measure is optional, but its field is not: -1 stands for none, and the angle before
        // it is read in both cases.
        t.Measure = r.RefAs<TMeasure>(field::AngleMeasure, true, gmsg::AMeasure);
        break;
    case tkReflection:
        t.Object = r.Straight(field::Axis);
        break;
    case tkHomothety:
        t.Object = r.Point(field::TransformCenter);
        t.Param = r.Real(field::Factor);
        break;
    case tkTranslation:
        t.Object = r.RefAs<TVector>(field::Vector, false, gmsg::AVector);
        break;
    // tkNone has no further fields.
    default:
        break;
    }
    return t;
}

// The colour and flags that follow a figure's defining fields, then the
// figure made of them.
template <class T, class... A> TFigure* MakeFigure(TGeoBoard& board, TFieldReader& r, A... args) {
    // Read before Create because either field can throw, and assigned after it because the
    // constructor sets a colour of its own.
    const TColor color = r.Color();
    const std::uint8_t flags = r.Flags();
    T* figure = board.Create<T>(args...);
    figure->Color = color;
    figure->Flags = flags;
    return figure;
}

// The flags that follow a measure's points, then the measure.
template <class T, class... A> TGeo* MakeMeasure(TGeoBoard& board, TFieldReader& r, A... args) {
    const std::uint8_t flags = r.Flags();
    T* measure = board.Create<T>(args...);
    measure->Flags = flags;
    return measure;
}

TGeo* ReadPoint(TGeoBoard& board, TFieldReader& r) {
    const double x = r.Real(field::X), y = r.Real(field::Y);
    TFigure* first = r.RefAs<TFigure>(field::First, true, gmsg::AFigure);
    TFigure* second = r.RefAs<TFigure>(field::Second, true, gmsg::AFigure);
    const int branch = int(r.Int(field::Branch, INT_MIN, INT_MAX));
    TPoint* source = r.RefAs<TPoint>(field::Source, true, gmsg::APoint);
    const TTransform t = ReadTransform(r);
    const std::uint8_t flags = r.Flags();
    // The constructor takes the second figure before the first, the reverse of their order in the
    // line.
    TPoint* p = board.Create<TPoint>(branch, second, first, x, y);
    p->Source = source;
    p->Transform = t;
    p->Flags = flags;
    return p;
}

// Every field is read before the object is made, so a line that does not
// read leaves nothing behind. Returns nullptr for a piece, which has no name.
TGeo* ReadObject(TGeoBoard& board, TGeoKind kind, TFieldReader& r) {
    switch (kind) {
    case TGeoKind::Point:
        return ReadPoint(board, r);
    case TGeoKind::Line:
    case TGeoKind::Luch:
    case TGeoKind::Segment:
    case TGeoKind::Vector: {
        // Each reference is read in its own statement: the evaluation order of function arguments
        // is unspecified, and calls made inside an argument list could swap the two points.
        TPoint* p1 = r.Point(field::P1);
        TPoint* p2 = r.Point(field::P2);
        if (kind == TGeoKind::Line) return MakeFigure<TLine>(board, r, p1, p2);
        if (kind == TGeoKind::Luch) return MakeFigure<TLuch>(board, r, p1, p2);
        if (kind == TGeoKind::Segment) return MakeFigure<TSegment>(board, r, p1, p2);
        return MakeFigure<TVector>(board, r, p1, p2);
    }
    case TGeoKind::Circle:
    case TGeoKind::Krug: {
        TPoint* c = r.Point(field::Center);
        TPoint* rim = r.Point(field::Rim);
        if (kind == TGeoKind::Circle) return MakeFigure<TCircle>(board, r, c, rim);
        return MakeFigure<TKrug>(board, r, c, rim);
    }
    case TGeoKind::Circle1: {
        TPoint* c = r.Point(field::Center);
        const double radius = r.Real(field::Radius);
        return MakeFigure<TCircle1>(board, r, radius, c);
    }
    case TGeoKind::Arc: {
        TPoint* c = r.Point(field::Center);
        TPoint* s = r.Point(field::ArcStart);
        TPoint* e = r.Point(field::ArcEnd);
        return MakeFigure<TArc>(board, r, c, s, e);
    }
    case TGeoKind::Polygon: {
        // The count is not used to reserve memory. If it exceeds the vertices present, the loop
        // stops with an error at the first field that is missing or is no point.
        const long long n = r.Int(field::VertexCount, 0, INT_MAX);
        std::vector<TPoint*> vertices;
        for (long long i = 0; i < n; ++i)
            vertices.push_back(r.Point(field::Vertex));
        // The polygon is created empty once the vertices, colour and flags have been read, then
        // filled in the order of the line.
        auto* poly = static_cast<TPolygon*>(MakeFigure<TPolygon>(board, r));
        for (TPoint* v : vertices)
            poly->AddVertex(v);
        return poly;
    }
    case TGeoKind::Distance: {
        TPoint* a = r.Point(field::P1);
        TPoint* b = r.Point(field::P2);
        return MakeMeasure<TDistance>(board, r, a, b);
    }
    case TGeoKind::Angle: {
        TPoint* a = r.Point(field::Side1);
        TPoint* v = r.Point(field::AngleVertex);
        TPoint* b = r.Point(field::Side2);
        return MakeMeasure<TAngle>(board, r, a, v, b);
    }
    case TGeoKind::Piece: {
        const std::string code = r.Token(field::Code);
        // Token has already refused an empty code, so at least one digit is present here; "0110"
        // passes and "012" fails.
        if (code.find_first_not_of("01") != std::string::npos) r.Fail(gmsg::BadRegionCode(code));
        MakeFigure<TPiece>(board, r, code);
        return nullptr;
    }
    }
    return nullptr;
}
} // namespace

const char* KindKey(TGeoKind kind) {
    // A kind without a table entry gives an empty key.
    for (const auto& k : kKindKeys)
        if (k.Kind == kind) return k.Key;
    return "";
}

std::string FormatDrawingNumber(double value) {
    // Fifteen digits keep short decimals such as 0.1 unchanged, but a value like 1/3 may come back
    // different in its last bits.
    return FormatGeneral(value, '.', 15);
}

std::string NameAndCaption(const TGeo& object) {
    std::string s = ' ' + object.Name;
    // The quote mark is not closed, as the caption runs to the end of the line.
    if (!object.Caption.empty()) s += " \"" + object.Caption;
    return s;
}

std::string RefText(const TGeo* object) {
    return std::to_string(object ? object->Board->IndexOf(object) : -1);
}

void ReadDrawing(TGeoBoard& board, const std::vector<std::string>& lines, int indexBase) {
    if (lines.empty()) throw EGeoError(gmsg::AtLine(1, gmsg::NoHeader));
    {
        TFieldReader h(board, 1, lines[0], indexBase);
        const double scale = h.Real(field::Scale);
        // Written as a negation so that NaN is refused along with zero and negative values; the
        // scale is a divisor below.
        if (!(scale > 0)) h.Fail(gmsg::BadScale);
        const double cx = h.Real(field::CenterX), cy = h.Real(field::CenterY);
        const long long grid = h.Int(field::Grid, LLONG_MIN, LLONG_MAX);
        // The header's last field. The board is changed only after all five have been read, so a
        // bad header leaves its view as it was.
        const long long axes = h.Int(field::Axes, LLONG_MIN, LLONG_MAX);
        // Direct, without the grid step that SetScale would choose.
        board.View.SetScale(scale);
        board.View.SetCenter(cx, cy);
        // Has to follow SetScale, as it uses the new scale: at 20 the tolerance is 0.5.
        board.PickTolerance = 10 / board.Scale();
        // Integers other than 1 are accepted and mean off.
        board.ShowGrid = grid == 1;
        board.ShowAxes = axes == 1;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string rest = lines[i];
        std::string key = SplitToken(rest, ' ');
        // Aliases are replaced before the key is compared with anything, so the code below sees
        // current keys alone.
        for (const auto& [alias, real] : kKeyAliases)
            if (key == alias) key = real;
        // The reader gets its own copy of the fields, which leaves rest intact for the formula and
        // disabled branches. Line numbers in messages count from 1, hence i + 1.
        TFieldReader r(board, i + 1, rest, indexBase);
        if (key == kFormulaKey) {
            auto formula = std::make_unique<TFormula>();
            formula->SetFormulaText(SplitToken(rest, ' '));
            board.Formulas.push_back(std::move(formula));
        } else if (key == kGoToKey) {
            // Moves the construction as it stands now, so this line belongs after the objects it
            // steps through.
            board.StepNumber = int(r.Int(field::Step, INT_MIN, INT_MAX));
            board.GoToStep(board.StepNumber);
        } else if (key == kDisabledKey) {
            // Several such lines add up, each with a blank on both sides; WriteDrawing trims the
            // outer blanks.
            board.DisabledText += ' ' + rest + ' ';
        } else {
            for (const auto& k : kKindKeys)
                if (key == k.Key) {
                    // ReadObject has consumed the fixed fields by now, so the reader is left with
                    // the name and caption. A piece gives nullptr and its remaining text is
                    // ignored.
                    if (TGeo* made = ReadObject(board, k.Kind, r)) r.NameAndCaption(*made);
                    break;
                }
        }
    }
}

std::vector<std::string> WriteDrawing(const TGeoBoard& board) {
    std::vector<std::string> lines;
    lines.push_back(FormatDrawingNumber(board.Scale()) + ' ' + FormatDrawingNumber(board.CenterX()) + ' ' +
                    FormatDrawingNumber(board.CenterY()) + ' ' + BoolToDigit(board.ShowGrid) + ' ' +
                    BoolToDigit(board.ShowAxes));
    // List order makes the position of an object among these lines equal to the index that
    // references use.
    for (const auto& object : board.Objects)
        lines.push_back(object->WriteLine());
    // The steps not shown follow in construction order, so that the step
    // line moves the construction back to where it is now.
    for (auto it = board.RedoStack.rbegin(); it != board.RedoStack.rend(); ++it)
        lines.push_back((*it)->WriteLine());
    for (const auto& formula : board.Formulas)
        lines.push_back(std::string(kFormulaKey) + ' ' + formula->FormulaText());
    // A negative step number writes no line, and reading then moves nothing.
    if (board.StepNumber >= 0)
        lines.push_back(std::string(kGoToKey) + ' ' + std::to_string(board.StepNumber));
    if (!board.DisabledText.empty())
        lines.push_back(std::string(kDisabledKey) + ' ' + Trim(board.DisabledText));
    return lines;
}

void LoadDrawing(TGeoBoard& board, const std::string& path) {
    // Comes before the file is opened, so the old drawing is gone even when reading throws.
    board.Clear();
    ReadDrawing(board, ReadTextLines(path));
    board.FileName = path;
    // Counted after reading, when a step line has already moved the construction; the count is
    // that of the list at this point.
    board.ProtectedCount = int(board.Objects.size());
    board.RedrawAll();
}

void SaveDrawing(const TGeoBoard& board, const std::string& path) {
    // The lines are complete before WriteTextLines is called, so an exception while building them
    // leaves the file untouched.
    WriteTextLines(path, WriteDrawing(board));
}

} // namespace geo
