// What the driver does the same on every backend, in terms of its other functions.

#include "driver/Driver.h"

#include "core/NumberText.h"
#include "driver/DriverBackend.h"
#include "platform/Seam.h"

namespace ohmira::test {

bool HasToolkitObject(const TControl& control) { return seam::HasObject(control); }

bool SetRegionalDecimalMark(char mark) {
    if (!WriteRegionalDecimalMark(mark)) return false;
    AnnounceRegionalChange();
    return LocaleDecimalMark() == mark;
}

void RestoreRegionalSettings() {
    if (PutBackRegionalSettings()) AnnounceRegionalChange();
}

void PickWithKeyboard(TComboBox& list, int row) {
    Focus(list);
    for (int presses = 0; presses <= list.ItemCount() + 1 && list.ItemIndex() != row; ++presses)
        Press(list.ItemIndex() < row ? Key::Down : Key::Up);
}

}  // namespace ohmira::test
