/*
 * Turns the fixed travels of the automated test into whole half-step counts for the knife and the
 * platform, and judges whether a step size or a move lies within what a tester's drive can do. The
 * Fit functions check, before derivation, that the rounded counts stay inside int32. The Derive
 * functions write the counts into TestState fields. The Problem functions build the messages that
 * name each limit.
 */
#include "autotest/MoveSizes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/NumberText.h"

namespace {

bool UsableStep(double stepSize) {
    return std::isfinite(stepSize) && stepSize > 0;
}

bool MoveFits(double travel, double stepSize) {
    if (!UsableStep(stepSize)) return false;
    // Example: LRLgTravel 0.00075 at a step size of 1e-12 gives 7.5e8 half steps, which fits. At
    // 1e-15 it gives 7.5e11, which is past the int32 maximum, so MoveFits returns false.
    const double steps = RoundHalfEven(travel / stepSize);
    return std::isfinite(steps) && steps <= std::numeric_limits<int32_t>::max();
}

}  // namespace

bool HalfStepUsable(double halfStepInches) {
    // Works on the magnitude, so a negative half step is judged like a positive one. NaN and
    // infinity fail the isfinite test. A half step of 0.0000025 gives the smallest full step
    // accepted.
    const double fullStep = std::abs(halfStepInches) * 2;
    return std::isfinite(fullStep) && fullStep >= kMinFullStepInches &&
           fullStep <= kMaxTravelInches;
}

QString HalfStepProblem(const QString& what, double halfStepInches) {
    if (HalfStepUsable(halfStepInches)) return QString();
    return QStringLiteral(
               "%1 is %2 inch per half step; a tester's full step is %3 to %4 inches (half "
               "steps of %5 to %6 inch).")
        .arg(what, NumText(halfStepInches), NumText(kMinFullStepInches), NumText(kMaxTravelInches),
             NumText(kMinFullStepInches / 2), NumText(kMaxTravelInches / 2));
}

QString MoveSizeProblem(const QString& name, int64_t halfSteps) {
    // A count equal to kMaxMoveHalfSteps, 1600000, is still accepted.
    if (halfSteps <= kMaxMoveHalfSteps) return QString();
    return QStringLiteral(
               "%1 is %2 half steps; no tester travels that far: a move is at most %3 half "
               "steps (%4 inches at the finest full step of %5 inch).")
        .arg(name, QString::number(halfSteps), QString::number(kMaxMoveHalfSteps),
             NumText(kMaxTravelInches), NumText(kMinFullStepInches));
}

int32_t MoveHalfSteps(double travel, double stepSize) {
    if (!UsableStep(stepSize)) return 0;
    // Example: kLRSmTravel 0.000125 at a step size of 0.001 gives 0.125, which rounds to 0 and is
    // raised to 1 half step.
    return std::max<int32_t>(1, RoundToLong(travel / stepSize));
}

bool KnifeMovesFit(double lrStepSize) {
    return MoveFits(kLRSmTravel, lrStepSize) && MoveFits(kLRLgTravel, lrStepSize);
}

bool PlatformMovesFit(double stepSize) {
    return MoveFits(kTFOblateTravel, stepSize) && MoveFits(kTFRoughTravel, stepSize) &&
           MoveFits(kTFFinalTravel, stepSize);
}

void DeriveKnifeMoves(TestState& s) {
    s.LRLgMove = MoveHalfSteps(kLRLgTravel, s.LRStepSize);
    s.LRSmMove = MoveHalfSteps(kLRSmTravel, s.LRStepSize);
}

void DerivePlatformMoves(TestState& s) {
    s.TFOblateMove = MoveHalfSteps(kTFOblateTravel, s.StepSize);
    s.TFRoughMove = MoveHalfSteps(kTFRoughTravel, s.StepSize);
    s.TFFinalMoves = MoveHalfSteps(kTFFinalTravel, s.StepSize);
}

void DeriveMoveSizes(TestState& s) {
    // The order here is LRSmMove before LRLgMove, the reverse of DeriveKnifeMoves. Each value
    // depends only on LRStepSize, so the results are the same either way.
    s.LRSmMove = MoveHalfSteps(kLRSmTravel, s.LRStepSize);
    s.LRLgMove = MoveHalfSteps(kLRLgTravel, s.LRStepSize);
    DerivePlatformMoves(s);
}

bool DeriveUnsetMoveSizes(TestState& s) {
    // Only LRLgMove is tested. When it is nonzero, nothing is derived, even if the other four
    // sizes are 0.
    if (s.LRLgMove != 0) return false;
    DeriveMoveSizes(s);
    return true;
}
