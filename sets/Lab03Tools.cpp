#include "Lab03Tools.h"

#include "Cp1251.h"

#include <algorithm>

using namespace lab03;

namespace {
const char* const kCaptionName = "Введите имя:";
const char* const kCaptionCount = "Введите количество:";

// Names and labels are single tokens in the lab file.
std::string OneToken(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t'; });
    return text;
}

// A leading "_" marks a count box in the lab file, so an element's label
// does without it.
std::string ElementLabel(const std::string& text, bool isCount) {
    std::string label = OneToken(text);
    if (!isCount) label.erase(0, std::min(label.find_first_not_of('_'), label.size()));
    return label;
}

class TLab03Tool : public TTool {
public:
    TLab03Tool(const TToolInfo& info, TLab03Tools& owner) : TTool(info), Owner(owner) {}
    // After a move, with what lies under the mouse noted.
    virtual void Hovered() {}

protected:
    TLab03Model& Model() { return Owner.Model; }
    double WorldX(int x) const { return Owner.Model.View().ToWorldX(x); }
    double WorldY(int y) const { return Owner.Model.View().ToWorldY(y); }
    TLab03Tools& Owner;
};

// Left button: drags the element or set under the press, else everything;
// right button: sizes the set under the press.
class THandTool final : public TLab03Tool {
public:
    using TLab03Tool::TLab03Tool;
    void Press(const TMouse& m) override {
        if (m.Button == TMouseButton::Left || m.Button == TMouseButton::Right)
            Model().BeginDrag(m.X, m.Y, m.Button == TMouseButton::Right);
    }
    void Move(const TMouse& m) override {
        if (m.Held(ssLeft | ssRight)) Model().DragTo(m.X, m.Y);
    }
    void Release(const TMouse&) override { Model().EndDrag(); }
    void Leave() override { Model().EndDrag(); }
    void Hovered() override {
        FCursor = Owner.ElementUnder >= 0 ? kCursorOverElement
                  : Owner.SetUnder >= 0   ? crHandPoint
                                          : crDefault;
    }
};

// A press outside every set names a new one; inside a set renames it.
class TSetTool final : public TLab03Tool {
public:
    using TLab03Tool::TLab03Tool;
    void Press(const TMouse& m) override {
        if (m.Button != TMouseButton::Left) return;
        auto& sets = Model().Sets;
        if (Owner.SetUnder < 0) {
            std::string text;
            if (!Owner.AskText(kCaptionName, text)) return;
            const std::string name = UpperCase1251(OneToken(text));
            if (!name.empty()) Model().AddSet(name, WorldX(m.X), WorldY(m.Y));
            return;
        }
        std::string text = sets[std::size_t(Owner.SetUnder)].Name;
        if (!Owner.AskText(kCaptionName, text)) return;
        const std::string name = OneToken(text);
        if (!name.empty()) sets[std::size_t(Owner.SetUnder)].Name = name;
    }
};

// A press away from elements places an element (or a count box); on one
// edits its label.
class TElementTool final : public TLab03Tool {
public:
    using TLab03Tool::TLab03Tool;
    void Press(const TMouse& m) override {
        if (m.Button != TMouseButton::Left) return;
        if (Owner.ElementUnder >= 0) {
            EditLabel(Model().Elements[std::size_t(Owner.ElementUnder)]);
            return;
        }
        const bool isCount = Info.Id == toCount;
        std::string text;
        if (!Owner.AskText(isCount ? kCaptionCount : kCaptionName, text)) return;
        const std::string label = ElementLabel(text, isCount);
        if (!label.empty()) Model().AddElement(label, WorldX(m.X), WorldY(m.Y), isCount);
    }

private:
    void EditLabel(TOutCome& e) {
        std::string text = e.Label;
        if (!Owner.AskText(e.IsCount ? kCaptionCount : kCaptionName, text)) return;
        // An empty label would leave a line the lab file cannot read back.
        const std::string label = ElementLabel(text, e.IsCount);
        if (!label.empty()) e.Label = label;
    }
};

// A press adds the region under it to the current part or takes it out.
class TFillTool final : public TLab03Tool {
public:
    using TLab03Tool::TLab03Tool;
    void Press(const TMouse& m) override {
        if (m.Button == TMouseButton::Left && Model().HasParts()) Model().ToggleRegion(Owner.CodeUnder);
    }
};

// A press deletes the element under it, else the set.
class TEraserTool final : public TLab03Tool {
public:
    using TLab03Tool::TLab03Tool;
    void Press(const TMouse& m) override {
        if (m.Button == TMouseButton::Left) Model().EraseAt(m.X, m.Y);
    }
    void Hovered() override {
        FCursor = Owner.ElementUnder >= 0 || Owner.SetUnder >= 0 ? kCursorErase : crDefault;
    }
};

template <class T> std::unique_ptr<TTool> Make(const TToolInfo& info, TLab03Tools& owner) {
    return std::make_unique<T>(info, owner);
}

// The tools in bar order, with their cursors and hints.
struct TToolRow {
    TToolInfo Info;
    std::unique_ptr<TTool> (*Create)(const TToolInfo&, TLab03Tools&);
};
const TToolRow kTools[] = {
    {{toHand, crDefault, "\"Рука\""}, Make<THandTool>},
    {{toSet, 21, "Множество"}, Make<TSetTool>},
    {{toElement, 21, "Элемент"}, Make<TElementTool>},
    {{toCount, 21, "Количество элементов"}, Make<TElementTool>},
    {{toEraser, crDefault, "\"Ластик\""}, Make<TEraserTool>},
    {{toFill, 19, "\"Заливка\""}, Make<TFillTool>},
};
} // namespace

TLab03Tools::TLab03Tools(TLab03Model& model, TAskText askText) : Model(model), AskText(std::move(askText)) {
    for (const auto& row : kTools)
        Table.Add(row.Create(row.Info, *this));
}

void TLab03Tools::Track(int x, int y) {
    const double wx = Model.View().ToWorldX(x), wy = Model.View().ToWorldY(y);
    ElementUnder = Model.ElementAt(x, y);
    CodeUnder = Model.RegionCodeAt(wx, wy);
    SetUnder = Model.SetAt(wx, wy);
}

void TLab03Tools::Forget() {
    ElementUnder = SetUnder = -1;
    CodeUnder.clear();
}

void TLab03Tools::Press(const TMouse& m) {
    Track(m.X, m.Y);
    Table.Press(m);
    Track(m.X, m.Y);
}

void TLab03Tools::Move(const TMouse& m) {
    Table.Move(m);
    Track(m.X, m.Y);
    static_cast<TLab03Tool&>(Table.Current()).Hovered();
}

void TLab03Tools::Release(const TMouse& m) {
    Table.Release(m);
}
