#include "platform/web/Seam.h"

#include "platform/web/View.h"

namespace ohmira {

int seam::ElementOf(const TControl& control) {
    Realize(control.impl());
    return ohmira::ElementOf(control.impl());
}

bool seam::IsTypedList(const TControl& control) {
    const ControlModel& model = control.impl();
    return model.kind == ControlKind::List && static_cast<const ListModel&>(model).Typed();
}

int seam::ShownForm() {
    for (const FormModel* form : Forms()) {
        if (form->Visible() && form->Made()) return ohmira::ElementOf(*form);
    }
    return 0;
}

void seam::Pump() { ohmira::Pump(); }

void seam::WaitAndPump(int milliseconds) { ohmira::WaitAndPump(milliseconds); }

void seam::Every(int milliseconds, std::function<bool()> tick) {
    StartTicks(milliseconds, std::move(tick));
}

}  // namespace ohmira
