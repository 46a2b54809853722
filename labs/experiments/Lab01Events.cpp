/*
 * Keeps the model's events and its condition, both described by outcome strings. An event holds
 * its favourable outcomes in two forms, a list of strings and one flag per row of OutcomeList, so
 * that after a trial UpdateEvents needs only the last outcome's row. Row numbers are turned into
 * strings and go through SetFavourable, which fills both forms together. The outcome list must be
 * built before events are added, because the flags take their size from it.
 */
#include "Lab01Model.h"

#include "Cp1251.h"
#include "Enumerators.h"
#include "Errors.h"
#include "Lab01Messages.h"
#include "LabFileReader.h"
#include "ObjectCodes.h"
#include "RandomCodes.h"
#include "TextFile.h"
#include "TextHelpers.h"
#include "Workbook.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace lab01;

// ---------------------------------------------------------------- events

// Out of the trial loop's unit: a series without events does not pay for
// the events' loop in its registers.
void TLab01Model::UpdateEvents() {
    // LastOutcomeRow counts from 1 and is 0 for an outcome outside the list. A value of 3 tests
    // flag 2, while 0 gives row -1, for which the test is false for every event.
    const int row = LastOutcomeRow - 1;
    Events.Record(Trials, [row](const TEvent& ev) { return row >= 0 && ev.RowFlags[std::size_t(row)] != 0; });
}

int TLab01Model::AddEvent(const std::string& name) {
    const int i = Events.Add(name);
    Events.Event(i).RowFlags.assign(OutcomeList.size(), 0);
    return i;
}

void TLab01Model::RenameEvent(int i, const std::string& name) {
    Events.Event(i).Name = name;
}

void TLab01Model::SetEventFormula(int i, const std::string& text) {
    Events.Event(i).FormulaText = text;
}

void TLab01Model::SetFavourable(int i, const std::vector<std::string>& outcomes) {
    // The old selection is dropped before the new one is read, so the argument must not be this
    // event's own Favourable list. Outcomes missing from the list are skipped in both forms, which
    // keeps strings and flags in step.
    auto& ev = Events.Event(i);
    ev.Favourable.clear();
    std::fill(ev.RowFlags.begin(), ev.RowFlags.end(), 0);
    for (const auto& o : outcomes) {
        const int row = FindOutcome(o);
        if (row < 0) continue;
        ev.Favourable.push_back(o);
        ev.RowFlags[std::size_t(row)] = 1;
    }
}

void TLab01Model::SetFavourableRows(int i, const std::vector<int>& rows) {
    std::vector<std::string> outcomes;
    outcomes.reserve(rows.size());
    for (int r : rows)
        if (r >= 0 && r < int(OutcomeList.size())) outcomes.push_back(OutcomeList[std::size_t(r)]);
    SetFavourable(i, outcomes);
}

void TLab01Model::DeleteEvent(int i) {
    Events.Remove(i);
}

bool TLab01Model::IsFavourable(int i, int row) const {
    if (i < 0 || i >= EventCount() || row < 0 || row >= int(OutcomeList.size())) return false;
    return Events[std::size_t(i)]->RowFlags[std::size_t(row)] != 0;
}

std::string TLab01Model::FavourableText(int i) const {
    std::string s = "= {";
    if (i >= 0 && i < EventCount()) {
        bool first = true;
        for (const auto& o : Events[std::size_t(i)]->Favourable) {
            // The length is tested before an outcome is added, so the text can pass 1000 bytes by
            // one outcome.
            if (s.size() > 1000) break;
            if (!first) s += "; ";
            s += OutcomeText(o);
            first = false;
        }
    }
    return s + "}";
}

std::string TLab01Model::EventFrequencyText(int i) const {
    return Events.FrequencyText(i, Trials, 3);
}

bool TLab01Model::MaskMatches(const std::string& outcomeText, const std::string& mask) {
    // Blanks put between the mask's characters let both texts be compared token by token. The mask
    // "1*" becomes "1 * " and fits "1 2". Whichever text runs out first ends the comparison as a
    // match, so "1" also fits "1 2" and an empty mask fits everything.
    std::string spaced;
    for (char c : mask) {
        spaced += c;
        spaced += ' ';
    }
    std::string item = outcomeText;
    for (;;) {
        if (Trim(spaced).empty() || Trim(item).empty()) return true;
        const std::string m = SplitToken(spaced, ' ');
        const std::string s = SplitToken(item, ' ');
        if (m != "*" && m != s) return false;
    }
}

std::string TLab01Model::MaskInSymbols(const std::string& mask) const {
    // A mask character that no outcome symbol has is read as the symbol it
    // was surely meant for: its other case, or the Cyrillic letter that a
    // Latin one looks like (an English keyboard layout types "O" for "О").
    std::string symbols;
    for (int k = 1; k <= int(KindList.size()); ++k)
        symbols += KindSymbol(k);
    // The two strings run in parallel, one byte per letter after the conversion to 1251: Latin "H"
    // at index 4 finds the Cyrillic letter at index 4.
    static const std::string latin = "ABCEHKMOPTXYaceopxy";
    static const std::string cyrillic = Win1251("АВСЕНКМОРТХУасеорху");
    auto has = [&](char c) { return symbols.find(c) != std::string::npos; };
    std::string out = mask;
    for (char& c : out) {
        if (c == '*' || c == ' ' || has(c)) continue;
        const auto l = latin.find(c);
        const char look = l == std::string::npos ? c : cyrillic[l];
        // The look-alike is tried before the typed letter's own cases. If only a small Cyrillic
        // "а" is a symbol, a Latin "A" gets there through the look-alike's lower case. With no
        // candidate found the character stays as typed.
        for (char candidate :
             {look, UpperCase1251(std::string(1, look))[0], LowerCase1251(std::string(1, look))[0],
              UpperCase1251(std::string(1, c))[0], LowerCase1251(std::string(1, c))[0]})
            if (has(candidate)) {
                c = candidate;
                break;
            }
    }
    return out;
}

std::vector<bool> TLab01Model::MaskSelection(const std::string& mask) const {
    const std::string m = MaskInSymbols(mask);
    std::vector<bool> sel(OutcomeList.size());
    for (std::size_t i = 0; i < OutcomeList.size(); ++i)
        sel[i] = MaskMatches(OutcomeText(OutcomeList[i]), m);
    return sel;
}

// ---------------------------------------------------------------- condition

void TLab01Model::SetCondition(const std::string& name, const std::vector<std::string>& outcomes) {
    CondName = name;
    CondOutcomes = outcomes;
    // RunDrawnTrial looks each draw up in this set, while the list keeps the given order for Save.
    CondSet = std::unordered_set<std::string>(outcomes.begin(), outcomes.end());
    // The cached answer belongs to the old outcomes and must be worked out again.
    CondReachable.reset();
}

void TLab01Model::SetConditionFromEvent(int i) {
    // Trials drawn under the former condition must not be counted together with those under the
    // new one. An index outside the events then sets an empty name and list.
    ResetRun();
    if (i >= 0 && i < EventCount())
        SetCondition(Events[std::size_t(i)]->Name, Events[std::size_t(i)]->Favourable);
    else
        SetCondition({}, {});
}
