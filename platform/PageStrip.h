#pragma once

// The strip of a page control's tabs, the same on every backend: which page a key moves to, and
// how a toolkit's tabs follow the model's pages.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace ohmira {

// The page a key moves to from the active one of `count` pages (none: -1). Previous and Next
// wrap around at either end, as a tab strip's arrows and Ctrl+Tab do.
//
//   Next from 3 of 4 -> 0     Previous from 0 of 4 -> 3     First -> 0     Last -> 3
//   any step of 0 pages -> -1
enum class PageStep { Previous, Next, First, Last };
int SteppedPage(int active, int count, PageStep step);

// What a toolkit's tabs do to stand for the pages again: pages only come at the end and go
// from anywhere, so the tabs whose page is gone are removed (their indices, the highest first,
// so that each stays valid as the ones before it go), then the pages that have no tab yet are
// added at the end, in order (their indices in the pages).
//
//   tabs for A B C, pages A C D -> remove 1, add 2 (D)     no tabs, pages A B -> add 0, 1
//   tabs for A B, pages A B -> nothing                     tabs for A B, pages B -> remove 0
struct TabEdits {
    std::vector<int> removed;
    std::vector<std::size_t> added;
};
template <typename Page>
TabEdits MatchTabs(const std::vector<Page>& tabs, const std::vector<Page>& pages) {
    TabEdits edits;
    std::size_t kept = 0;
    for (std::size_t i = tabs.size(); i-- > 0;) {
        if (std::find(pages.begin(), pages.end(), tabs[i]) == pages.end()) {
            edits.removed.push_back(static_cast<int>(i));
        } else {
            ++kept;
        }
    }
    for (std::size_t i = kept; i < pages.size(); ++i) edits.added.push_back(i);
    return edits;
}

}  // namespace ohmira
