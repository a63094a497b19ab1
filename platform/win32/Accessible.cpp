// What a screen reader is told beyond what the system reads from the windows: a field's or
// list's unit as its description, a label that stands for an address as a link with its action
// (through the Active Accessibility annotations), and the results the program announces (UI
// Automation's notification). Both are loaded when first needed, so the program imports no more
// than the five system libraries it has; where one is missing (an old Windows, Wine), nothing
// more is said than before. The annotations go to the system once a client (a screen reader)
// first asks one of the program's windows for its accessible object: with none running, COM is
// never started, and the first window comes sooner.

#include <initguid.h>

#include <objbase.h>
#include <oleacc.h>
#include <oleauto.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/Seam.h"
#include "platform/win32/View.h"

namespace ohmira {

namespace {

constexpr IID kIidAccPropServices = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr int kNotificationKindOther = 4;
constexpr int kNotificationProcessingMostRecent = 3;

using CoInitializeExFn = HRESULT(WINAPI*)(LPVOID, DWORD);
using CoCreateInstanceFn = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);
using SysAllocStringFn = BSTR(WINAPI*)(const OLECHAR*);
using SysFreeStringFn = void(WINAPI*)(BSTR);
using HostProviderFn = HRESULT(WINAPI*)(HWND, IUnknown**);
using RaiseNotificationFn = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);

template <typename Function>
Function Load(const wchar_t* library, const char* name) {
    HMODULE module = GetModuleHandleW(library);
    if (module == nullptr) module = LoadLibraryW(library);
    return module != nullptr ? reinterpret_cast<Function>(
                                   reinterpret_cast<void*>(GetProcAddress(module, name)))
                             : nullptr;
}

// The annotation service, made once; none where COM or the service is not there.
IAccPropServices* Annotations() {
    static IAccPropServices* service = [] {
        auto initialize = Load<CoInitializeExFn>(L"ole32.dll", "CoInitializeEx");
        auto create = Load<CoCreateInstanceFn>(L"ole32.dll", "CoCreateInstance");
        IAccPropServices* made = nullptr;
        if (initialize == nullptr || create == nullptr) return made;
        initialize(nullptr, COINIT_APARTMENTTHREADED);
        if (FAILED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                          kIidAccPropServices, reinterpret_cast<void**>(&made))))
            made = nullptr;
        return made;
    }();
    return service;
}

std::map<HWND, seam::Annotation>& Annotated() {
    static std::map<HWND, seam::Annotation> annotated;
    return annotated;
}

std::vector<std::pair<HWND, std::string>>& Announced() {
    static std::vector<std::pair<HWND, std::string>> announced;
    return announced;
}

bool clientAsked = false;  // a client has asked one of our windows for its accessible object

void ApplyDescription(HWND window, const std::string& description) {
    IAccPropServices* service = clientAsked ? Annotations() : nullptr;
    if (service == nullptr) return;
    if (description.empty()) {
        MSAAPROPID property = PROPID_ACC_DESCRIPTION;
        service->ClearHwndProps(window, OBJID_CLIENT, CHILDID_SELF, &property, 1);
    } else {
        service->SetHwndPropStr(window, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                                Wide(description).c_str());
    }
}

void ApplyLink(HWND window) {
    IAccPropServices* service = clientAsked ? Annotations() : nullptr;
    if (service == nullptr) return;
    VARIANT role{};  // VariantInit would import oleaut32
    role.vt = VT_I4;
    role.lVal = ROLE_SYSTEM_LINK;
    service->SetHwndProp(window, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_ROLE, role);
    service->SetHwndPropStr(window, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DEFAULTACTION,
                            L"Otevřít");
}

}  // namespace

void AccessibleObjectAsked() {
    if (clientAsked) return;
    clientAsked = true;
    for (const auto& [window, annotation] : Annotated()) {
        if (!annotation.description.empty()) ApplyDescription(window, annotation.description);
        if (annotation.link) ApplyLink(window);
    }
}

void AnnotateDescription(HWND window, const std::string& description) {
    Annotated()[window].description = description;
    ApplyDescription(window, description);
}

void AnnotateLink(HWND window) {
    Annotated()[window].link = true;
    ApplyLink(window);
}

void ForgetAnnotations(HWND window) {
    const auto found = Annotated().find(window);
    if (found != Annotated().end()) {
        IAccPropServices* service = clientAsked ? Annotations() : nullptr;
        if (service != nullptr && IsWindow(window)) {
            MSAAPROPID properties[] = {PROPID_ACC_DESCRIPTION, PROPID_ACC_ROLE,
                                       PROPID_ACC_DEFAULTACTION};
            service->ClearHwndProps(window, OBJID_CLIENT, CHILDID_SELF, properties, 3);
        }
        Annotated().erase(found);
    }
    auto& announced = Announced();
    announced.erase(std::remove_if(announced.begin(), announced.end(),
                                   [window](const auto& said) { return said.first == window; }),
                    announced.end());
}

void RaiseAnnouncement(HWND window, const std::string& text) {
    Announced().emplace_back(window, text);
    static const auto host = Load<HostProviderFn>(L"uiautomationcore.dll", "UiaHostProviderFromHwnd");
    static const auto raise =
        Load<RaiseNotificationFn>(L"uiautomationcore.dll", "UiaRaiseNotificationEvent");
    static const auto allocate = Load<SysAllocStringFn>(L"oleaut32.dll", "SysAllocString");
    static const auto release = Load<SysFreeStringFn>(L"oleaut32.dll", "SysFreeString");
    if (host == nullptr || raise == nullptr || allocate == nullptr || release == nullptr) return;
    IUnknown* provider = nullptr;
    if (FAILED(host(window, &provider)) || provider == nullptr) return;
    BSTR said = allocate(Wide(text).c_str());
    BSTR activity = allocate(L"ohmira-results");
    raise(provider, kNotificationKindOther, kNotificationProcessingMostRecent, said, activity);
    release(said);
    release(activity);
    provider->Release();
}

seam::Annotation seam::AnnotationOf(const TControl& control) {
    const auto found = Annotated().find(HandleOf(control));
    return found != Annotated().end() ? found->second : Annotation{};
}

std::vector<std::string> seam::Announcements(const TForm& form) {
    std::vector<std::string> said;
    for (const auto& [window, text] : Announced())
        if (window == HandleOf(form)) said.push_back(text);
    return said;
}

}  // namespace ohmira
