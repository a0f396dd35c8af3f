/*
 * Supplies the Auto Test Variables dialog with its list contents and selections, and stores the
 * dialog's values into TestState. A list step (ComputeLRFineSteps, ComputeTFCoarseSteps) sets each
 * move list's grid, and KnifeMoveItems and PlatformMoveItems build the items on it. KnifeMoveList
 * and PlatformMoveList find the selected item through the index functions and, through
 * WithOwnItem, add an item for a value that lies off the grid. ChainAfter and the two gap
 * functions give the sliders' new ranges and values. StoreAutoTestValues checks every value before
 * it writes any of them.
 */
#include "autotest/AutoTestVars.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include "autotest/AutoTest.h"
#include "autotest/MoveSizes.h"
#include "core/NumberText.h"

namespace {

// Turns the knife distances, which are held in inches, into the millimetres shown when the test
// runs metric.
constexpr double kMillimetresPerInch = 25.4;

// Whole steps of `travel` at `stepSize`, at least 1. The division is left out
// when the step size is not a positive number.
int32_t ListSteps(double travel, double stepSize) {
    // A zero, negative, NaN or infinite step size gives 1, so the lists built from the result
    // always have a nonzero step. Example: stepSize 0.00001 gives 0.00003125 / 0.00001 = 3.125,
    // which rounds to 3. stepSize 0.001 gives 0.03125, which rounds to 0 and is raised to 1.
    if (!(std::isfinite(stepSize) && stepSize > 0)) return 1;
    return std::max<int32_t>(1, RoundToLong(travel / stepSize));
}

// Clamps a 64-bit product to the int32 range, so a large fineSteps times an item number gives the
// largest int32 instead of wrapping round.
int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// A knife list's text of a distance in inches: to 6 decimals, in millimetres
// when the unit mark says so.
QString KnifeDistanceText(double inches, bool metric, const QString& units) {
    // The distance is rounded halves-to-even to 6 decimals, then the unit mark is appended as
    // given.
    return NumText(RoundHalfEven(metric ? inches * kMillimetresPerInch : inches, 6)) + units;
}

// The list with the value's own item when no item carries it (see MoveList).
MoveList WithOwnItem(std::vector<ListItem> items, int selected, int32_t value,
                     const QString& text) {
    // No item is added for values below one half step, or when the selected item already carries
    // the value.
    if (value < 1 || (selected >= 0 && items[selected].data == value))
        return {std::move(items), selected};
    // Inserts before the first item with larger data, so ascending item data stay ascending. A
    // value past the last item lands at the end. Example: data 4, 8, 12 and value 6 give data 4,
    // 6, 8, 12, with the new item selected at index 1.
    const auto place = std::find_if(items.begin(), items.end(),
                                    [value](const ListItem& item) { return item.data > value; });
    const int index = static_cast<int>(place - items.begin());
    items.insert(place, {text, value});
    return {std::move(items), index};
}

// Linear search: the first item carrying the value, or -1.
int ItemWithData(int32_t value, const std::vector<ListItem>& items) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].data == value) return static_cast<int>(i);
    return -1;
}

// value \ listStep - 1 ("\" truncates toward zero), -1 when it falls outside the
// list. When the formula's item carries another number and some item carries the
// value itself (odd platform steps, whose item data follow the halves-to-even
// rule), that item is chosen, so the list shows what the variable holds.
int IndexByListStep(int32_t value, int64_t listStep, const std::vector<ListItem>& items) {
    // Example: listStep 4 and value 9 give 9 / 4 - 1 = 1, the item with data 8. No item carries 9,
    // so index 1 is returned and WithOwnItem then adds a 9. A value of 0 gives -1, and -3 gives 0
    // - 1 = -1, so nothing is selected.
    const int64_t index = value / listStep - 1;
    if (index < 0 || index >= static_cast<int64_t>(items.size())) return -1;
    if (items[index].data != value) {
        const int exact = ItemWithData(value, items);
        if (exact >= 0) return exact;
    }
    return static_cast<int>(index);
}

}  // namespace

int32_t ComputeLRFineSteps(double lrStepSize) {
    return ListSteps(kLRFineTravel, lrStepSize);
}

int32_t ComputeTFCoarseSteps(double stepSize) {
    return ListSteps(kTFCoarseTravel, stepSize);
}

std::vector<ListItem> MarginItems() {
    std::vector<ListItem> items;
    for (int i = 0; i < kMarginItems; ++i) items.push_back({QString::number(i), i});
    return items;
}

std::vector<ListItem> KnifeMoveItems(double lrStepSize, int32_t fineSteps, bool metric,
                                     const QString& units) {
    std::vector<ListItem> items;
    for (int i = 0; i < kMoveItems; ++i)
        items.push_back({KnifeDistanceText((i + 1) * lrStepSize * fineSteps, metric, units),
                         Saturated(static_cast<int64_t>(i + 1) * fineSteps)});
    return items;
}

std::vector<ListItem> PlatformMoveItems(double stepSize, int32_t coarseSteps, int count) {
    std::vector<ListItem> items;
    for (int i = 0; i < count; ++i) {
        // Example: stepSize 0.0005 gives coarseSteps 2. Item 0 is then 2 x 0.5 x 0.0005 = 0.0005
        // inch, and its data is 1 half step.
        const double distance = coarseSteps * 0.5 * stepSize * (i + 1);
        items.push_back({NumText(RoundHalfEven(distance, 4)),
                         RoundToLong(static_cast<double>(coarseSteps) * (i + 1) * 0.5)});
    }
    return items;
}

MoveList KnifeMoveList(int32_t value, double lrStepSize, int32_t fineSteps, bool metric,
                       const QString& units) {
    std::vector<ListItem> items = KnifeMoveItems(lrStepSize, fineSteps, metric, units);
    // The selection is found on the plain list first. Only then may WithOwnItem insert, so the
    // formula index is computed against the unaltered grid.
    const int selected = KnifeMoveIndex(value, fineSteps, items);
    return WithOwnItem(std::move(items), selected, value,
                       KnifeDistanceText(value * lrStepSize, metric, units));
}

MoveList PlatformMoveList(int32_t value, double stepSize, int32_t coarseSteps, int count) {
    std::vector<ListItem> items = PlatformMoveItems(stepSize, coarseSteps, count);
    const int selected = PlatformMoveIndex(value, coarseSteps, items);
    // The added item's text has 6 decimals and no unit mark, while the regular platform items show
    // 4 decimals.
    return WithOwnItem(std::move(items), selected, value,
                       NumText(RoundHalfEven(value * stepSize, 6)));
}

int MarginIndex(int32_t value) {
    // The item index equals the value for margins 0 to 30. Anything else selects nothing.
    return value >= 0 && value < kMarginItems ? value : -1;
}

int KnifeMoveIndex(int32_t value, int32_t fineSteps, const std::vector<ListItem>& items) {
    // A fineSteps below 1 is treated as 1, so the division never sees 0.
    return IndexByListStep(value, std::max<int32_t>(1, fineSteps), items);
}

int PlatformMoveIndex(int32_t value, int32_t coarseSteps, const std::vector<ListItem>& items) {
    // The divisor is half of coarseSteps, because the platform list steps by half of the coarse
    // travel.
    const int32_t half = RoundToLong(coarseSteps * 0.5);
    if (half >= 1) return IndexByListStep(value, half, items);

    // Half of one step rounds to 0: the item nearest the value, the first of equals.
    // Values below the first step or past the last item select nothing, as above.
    if (items.empty() || value < 1 || value > items.back().data) return -1;
    // A strict < keeps the earliest item when two items are equally near the value.
    int best = 0;
    for (size_t i = 1; i < items.size(); ++i)
        if (std::llabs(static_cast<int64_t>(items[i].data) - value) <
            std::llabs(static_cast<int64_t>(items[best].data) - value))
            best = static_cast<int>(i);
    return best;
}

SliderSpan ChainAfter(int32_t lowerValue, SliderSpan next) {
    // Example: lowerValue 4 and next {1, 28, 3} give {5, 28, 5}. lowerValue 28 with maximum 28
    // gives minimum 29, and the maximum is raised to 29, so the range is never inverted.
    next.minimum = lowerValue + 1;
    if (next.maximum < next.minimum) next.maximum = next.minimum;
    if (next.value < next.minimum) next.value = next.minimum;
    return next;
}

std::optional<int32_t> MinAfterMaxMoved(int32_t max, int32_t min) {
    // The clamp can leave the two sliders closer than kIntensityGap at the range's ends.
    // StoreAutoTestValues checks the window again for that reason.
    if (max - min >= kIntensityGap) return std::nullopt;
    return std::clamp(max - kIntensityGap, kIntensityLowest, kIntensityHighest);
}

std::optional<int32_t> MaxAfterMinMoved(int32_t max, int32_t min) {
    if (max - min >= kIntensityGap) return std::nullopt;
    return std::clamp(min + kIntensityGap, kIntensityLowest, kIntensityHighest);
}

QString StoreAutoTestValues(TestState& s, const AutoTestControlValues& v) {
    // Checked first, so a refused window leaves every variable of s as it was.
    if (QString problem = IntensityWindowProblem(v.sldMax, v.sldmin); !problem.isEmpty())
        return problem;
    // Binds each move's name, its list selection and its TestState field. One table then serves
    // both the check loop and the store loop.
    struct Move {
        const char* name;
        const std::optional<int32_t>& item;
        int32_t& target;
    };
    const Move moves[] = {{"LRLgMove", v.cmbLrLgMove, s.LRLgMove},
                          {"LRSmMove", v.cmbLrSmMove, s.LRSmMove},
                          {"TFOblateMove", v.cmbTfOblateMove, s.TFOblateMove},
                          {"TFRoughMove", v.CmbTfRoughMove, s.TFRoughMove},
                          {"TFFinalMoves", v.cmbTfFinalMove, s.TFFinalMoves}};
    // All five moves are checked before anything is assigned, so one move that is too long stores
    // none of the thirteen values.
    for (const Move& m : moves)
        if (m.item)
            if (QString far = MoveSizeProblem(QLatin1String(m.name), *m.item); !far.isEmpty())
                return far;
    // A margin list without a selection keeps the variable's old value.
    auto margin = [](const std::optional<int32_t>& item, int32_t& target) {
        if (item) target = *item;
    };
    // The five slider values are always stored, because a slider always has a value.
    s.Min = v.sldmin;
    s.Max = v.sldMax;
    s.LRMinFrames = v.SldLRminFrames;
    s.TFRoughFrames = v.SldTFRoughFrames;
    s.TFFinalFrames = v.sldTfFinalFrames;
    margin(v.cmbLrDelta, s.LRDelta);
    margin(v.cmbTfOblateDelta, s.TFOblatedelta);
    margin(v.CmbTfRoughDelta, s.TFRoughDelta);
    // A selected move of 0 half steps or fewer is not stored, so a move variable keeps a usable
    // size.
    for (const Move& m : moves)
        if (m.item && *m.item >= 1) m.target = *m.item;
    return QString();
}

void ResetAutoTestVariables(TestState& s) {
    // The defaults are assigned first. The five move sizes are then derived from the step sizes s
    // holds at that point.
    AssignAutoTestDefaults(s);
    DeriveMoveSizes(s);
}
