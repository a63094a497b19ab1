#include "platform/web/Seam.h"

#include "platform/web/ControlImpl.h"

namespace ohmira {

int seam::ElementOf(const TControl& control) { return control.impl().element; }

bool seam::IsTypedList(const TControl& control) {
    const auto* list = dynamic_cast<const ListImpl*>(&control.impl());
    return list != nullptr && list->Typed();
}

int seam::ShownForm() {
    for (const FormImpl* form : LiveForms()) {
        if (form->shown) return form->element;
    }
    return 0;
}

void seam::Pump() { ohmira::Pump(); }

void seam::WaitAndPump(int milliseconds) { ohmira::WaitAndPump(milliseconds); }

void seam::Every(int milliseconds, std::function<bool()> tick) {
    StartTicks(milliseconds, std::move(tick));
}

}  // namespace ohmira
