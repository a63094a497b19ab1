/*
 * Searches upward for the first scale at which a form's texts fit, bounds it by the screen's room
 * and works out how much taller each container must be. FitTexts keeps one box per item, in item
 * order; Places rebuilds them from the design whenever the scale changes, and Fits judges them.
 * Text needs stay in measured pixels while the places grow, which is why a larger scale can cure a
 * shortage.
 */
#include "platform/TextFit.h"

#include <algorithm>

namespace ohmira {

int FittedLength(int length, int dpi, int scale) {
    // The first factor is widened so that the whole product is computed in 64 bits. A length of
    // 317 at 96 DPI and scale 18 gives 547776; plus 768, divided by 1536, that is 357.
    const long long product = static_cast<long long>(length) * dpi * scale;
    constexpr long long kUnit = 96LL * kDesignedScale;
    // Rounded to the nearest, halves away from zero, as the system's MulDiv.
    return static_cast<int>(product >= 0 ? (product + kUnit / 2) / kUnit
                                         : (product - kUnit / 2) / kUnit);
}

Box FittedBox(const Box& designed, int dpi, int scale) {
    // The edges are scaled and the size taken between them, so boxes that touch in the design
    // still touch. At 96 DPI and scale 24, a box at 1 that is 1 wide runs from 2 to 3, while its
    // width scaled alone would round to 2.
    const int left = FittedLength(designed.left, dpi, scale);
    const int top = FittedLength(designed.top, dpi, scale);
    return {left, top, FittedLength(designed.Right(), dpi, scale) - left,
            FittedLength(designed.Bottom(), dpi, scale) - top};
}

bool FitOutcome::Designed() const {
    return scale == kDesignedScale && fontScale == kDesignedScale &&
           std::all_of(taller.begin(), taller.end(), [](int t) { return t == 0; });
}

namespace {

bool Overlap(const Box& a, const Box& b, int tolerance) {
    const int width = std::min(a.Right(), b.Right()) - std::max(a.left, b.left);
    const int height = std::min(a.Bottom(), b.Bottom()) - std::max(a.top, b.top);
    return width > tolerance && height > tolerance;
}

// Where each item stands at the scale: its scaled place, a line's grown to its text.
std::vector<Box> Places(const FitProblem& problem, int scale) {
    const auto& items = problem.items;
    std::vector<Box> places(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        places[i] = FittedBox(items[i].designed, problem.dpi, scale);
    // A second pass, because a line may name an item later in the list, whose box must be scaled
    // first. The vector has its full size already, so pointers into it stay valid.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const FitItem& item = items[i];
        if (item.kind != FitItem::Kind::Line) continue;
        LabelLook look;
        look.text = item.needs;
        look.rightAligned = item.rightAligned;
        // Boxes are relative to their container, so one from another group would give a
        // meaningless position.
        if (item.names >= 0 && items[static_cast<std::size_t>(item.names)].group == item.group)
            look.named = &places[static_cast<std::size_t>(item.names)];
        places[i] = FitLabel(places[i], look);
    }
    return places;
}

bool Fits(const FitProblem& problem, int scale, const std::vector<Box>& places) {
    const auto& items = problem.items;
    const int tolerance = FittedLength(kFitTolerance, problem.dpi, scale);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const FitItem& item = items[i];
        const Box& place = places[i];
        switch (item.kind) {
            case FitItem::Kind::Paragraph:
                if (item.heightAt && item.heightAt(place.width) > place.height) return false;
                break;
            case FitItem::Kind::Inside: {
                // What the layout itself leaves its own font short of is no shortage.
                const Box designed = FittedBox(item.designed, problem.dpi, kDesignedScale);
                // Taken at the designed scale, so this allowance stays fixed while the place
                // grows.
                const int shortWidth = std::max(0, item.designedNeeds.width - designed.width);
                const int shortHeight = std::max(0, item.designedNeeds.height - designed.height);
                if (item.needs.width - shortWidth > place.width ||
                    item.needs.height - shortHeight > place.height)
                    return false;
                break;
            }
            case FitItem::Kind::Line: {
                const FitGroup& group = problem.groups[static_cast<std::size_t>(item.group)];
                const int width =
                    FittedLength(group.designed.width, problem.dpi, scale) - group.sideChrome;
                // Only the sides are checked; contents reaching too low are answered by the
                // outcome's taller.
                if (place.left < -tolerance || place.Right() > width + tolerance) return false;
                for (std::size_t j = 0; j < items.size(); ++j) {
                    if (j == i || items[j].group != item.group) continue;
                    if (Overlap(place, places[j], tolerance)) return false;
                }
                break;
            }
            case FitItem::Kind::Solid:
                break;
        }
    }
    return true;
}

}  // namespace

FitOutcome FitTexts(const FitProblem& problem) {
    FitOutcome outcome;
    std::vector<Box> places = Places(problem, kDesignedScale);
    // The boxes must match outcome.scale at each test. The search stops at kLargestScale even if a
    // text still does not fit.
    while (outcome.scale < kLargestScale && !Fits(problem, outcome.scale, places)) {
        ++outcome.scale;
        places = Places(problem, outcome.scale);
    }
    // A form larger than its room takes the room, its fonts in proportion; never smaller than
    // the layout itself.
    if (!problem.groups.empty() && problem.room.width > 0 && problem.room.height > 0) {
        const Extent client = problem.groups.front().designed;
        int bounded = outcome.scale;
        while (bounded > kDesignedScale &&
               (FittedLength(client.width, problem.dpi, bounded) > problem.room.width ||
                FittedLength(client.height, problem.dpi, bounded) > problem.room.height))
            --bounded;
        if (bounded < outcome.scale) {
            // Integer division rounds down, so fonts shrink at least as much as the places: 20 out
            // of 24 gives 320 / 24 = 13.
            outcome.fontScale = std::max(1, kDesignedScale * bounded / outcome.scale);
            outcome.scale = bounded;
            places = Places(problem, outcome.scale);
        }
    }
    // What each container's contents miss of its height below its own parts.
    outcome.taller.assign(problem.groups.size(), 0);
    for (std::size_t g = 0; g < problem.groups.size(); ++g) {
        const FitGroup& group = problem.groups[g];
        const int client =
            FittedLength(group.designed.height, problem.dpi, outcome.scale) - group.chrome;
        int bottom = 0;
        for (std::size_t i = 0; i < problem.items.size(); ++i)
            if (problem.items[i].group == static_cast<int>(g))
                bottom = std::max(bottom, places[i].Bottom());
        // Counted from this group's own items alone: what one container gains is not added to
        // another here.
        outcome.taller[g] = std::max(0, bottom - client);
    }
    return outcome;
}

}  // namespace ohmira
