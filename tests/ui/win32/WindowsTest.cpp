// What only the Windows program has: its resources, the task bar button of the first box, the
// owner disabled under a box, and the change of DPI.

#include "platform/win32/Seam.h"

#include <oleacc.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/Seam.h"

using namespace ohmira;

namespace {

std::wstring ProgramPath() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self);
    path.erase(path.find_last_of(L"\\/") + 1);
    return path + L"..\\" + Wide(OHMIRA_PROGRAM);
}

// One resource of the built program, as bytes.
std::string Resource(HMODULE program, const wchar_t* type, const wchar_t* name) {
    // FindResourceW takes the name before the type, the reverse of this function's own order. A
    // resource that is not there gives an empty string, which the tests then report as a failed
    // expectation.
    HRSRC found = FindResourceW(program, name, type);
    if (found == nullptr) return {};
    HGLOBAL loaded = LoadResource(program, found);
    const auto* data = static_cast<const char*>(LockResource(loaded));
    // The length is passed because a resource may hold zero bytes and has no terminator. The copy
    // also stays valid after FreeLibrary.
    return data != nullptr ? std::string(data, SizeofResource(program, found)) : std::string();
}

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        program_ = LoadLibraryExW(ProgramPath().c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(program_, nullptr) << "cannot open " << Utf8Of(ProgramPath().c_str(), -1);
    }
    void TearDown() override {
        if (program_ != nullptr) FreeLibrary(program_);
    }
    HMODULE program_ = nullptr;
};

}  // namespace

TEST_F(Program, ManifestAsksForCommonControlsSixAndPerMonitorDpi) {
    const std::string manifest = Resource(program_, RT_MANIFEST, MAKEINTRESOURCEW(1));
    // The parts are matched byte for byte, quotes included, and EXPECT lets one run name each part
    // that is missing.
    for (const char* part :
         {"Microsoft.Windows.Common-Controls", "version=\"6.0.0.0\"", "PerMonitorV2", "true/pm",
          "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", "asInvoker"}) {
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }
}

TEST_F(Program, VersionAndIcon) {
    const std::string version = Resource(program_, RT_VERSION, MAKEINTRESOURCEW(1));
    const DWORD signature = 0xFEEF04BD;
    const auto at = version.find(std::string(reinterpret_cast<const char*>(&signature), 4));
    ASSERT_NE(at, std::string::npos);
    VS_FIXEDFILEINFO info{};
    ASSERT_GE(version.size(), at + sizeof info);
    std::memcpy(&info, version.data() + at, sizeof info);
    EXPECT_EQ(info.dwFileVersionMS, 0x00010001U);     // 1.1
    EXPECT_EQ(info.dwFileVersionLS, 0x00010000U);     // .1.0
    EXPECT_EQ(info.dwProductVersionMS, 0x00010000U);  // 1.0
    EXPECT_EQ(info.dwProductVersionLS, 0x00000000U);  // .0.0

    // The group of the program's icon: every size Windows asks for from 100 to 200 %, and 256.
    const std::string group = Resource(program_, RT_GROUP_ICON, MAKEINTRESOURCEW(1));
    ASSERT_GE(group.size(), 6U);
    const int count = static_cast<unsigned char>(group[4]) | static_cast<unsigned char>(group[5])
                                                                 << 8;
    std::vector<int> sizes;
    for (int i = 0; i < count && group.size() >= 6U + 14U * (i + 1); ++i) {
        const int width = static_cast<unsigned char>(group[6 + 14 * i]);
        sizes.push_back(width == 0 ? 256 : width);
    }
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());  // in several depths
    EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 256}));
}

namespace {

// What InspectBox saw. It all stays false when no box came, so seen must be checked for the other
// two to mean anything.
struct BoxState {
    bool seen = false;
    bool appWindow = false;
    bool ownerDisabled = false;
};

// Looks at the box once it is up, then closes it.
void InspectBox(BoxState& state, HWND owner) {
    // Has to be set up before the box opens, because the call that shows a box returns only once
    // it is closed. The callback asks to be called again by returning true and gives up at the
    // 1000th look without a box in front. It keeps a reference to state, which must outlive it.
    test::Every(10, [&state, owner, ticks = 0]() mutable {
        HWND box = seam::ShownBox().window;
        if (box == nullptr || GetForegroundWindow() != box) return ++ticks < 1000;
        state.seen = true;
        state.appWindow = (GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0;
        // Read before CloseBox, since the owner is enabled again once the box has gone.
        state.ownerDisabled = owner != nullptr && !IsWindowEnabled(owner);
        test::CloseBox();
        return false;
    });
}

}  // namespace

// Before the main window shows, the disclaimer has the task bar button; later boxes belong to
// the window, which takes no input while one is open.
TEST(WindowsBoxes, TheFirstBoxHasTheTaskBarButtonAndEveryBoxDisablesItsOwner) {
    BoxState first;
    InspectBox(first, nullptr);
    auto form = std::make_unique<TForm5>();  // shows the disclaimer
    EXPECT_TRUE(first.seen);
    EXPECT_TRUE(first.appWindow);

    form->Show();
    ASSERT_TRUE(test::WaitForActive(*form));
    HWND window = seam::HandleOf(*form);
    BoxState later;
    InspectBox(later, window);
    ShowMessage("Vyberte počet fází!");
    EXPECT_TRUE(later.seen);
    EXPECT_FALSE(later.appWindow);
    EXPECT_TRUE(later.ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_TRUE(test::WaitForActive(*form));
}

namespace {

class DpiChange : public UiTest {
protected:
    // What the system sends when the window moves to a monitor of another DPI.
    void MoveToDpi(int dpi) {
        HWND window = seam::HandleOf(Form());
        // The form's client size at 96 DPI, scaled; MulDiv rounds to the nearest, so 144 DPI gives
        // 819 by 503.
        RECT frame{0, 0, MulDiv(546, dpi, 96), MulDiv(335, dpi, 96)};
        AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                                 FALSE, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)),
                                 static_cast<UINT>(dpi));
        // Adding the frame pushed the left and top edges below zero; this puts the corner at 40,
        // 40.
        OffsetRect(&frame, 40 - frame.left, 40 - frame.top);
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&frame));
        test::ProcessEvents();
    }
};

}  // namespace

TEST_F(DpiChange, EveryPlaceAndFontFollowsTheNewDpi) {
    const int system = static_cast<int>(GetDpiForSystem());
    // The first step must be a real change, so it differs from the system's DPI; the second goes
    // back. A system at 96 runs 144, then 96.
    const int other = system == 96 ? 144 : 96;
    const auto px = [](int length, int dpi) { return MulDiv(length, dpi, 96); };
    for (const int dpi : {other, system}) {
        MoveToDpi(dpi);
        EXPECT_EQ(test::ClientSize(Form()), (test::Size{px(546, dpi), px(335, dpi)})) << dpi;
        ShowPage(1);
        EXPECT_EQ(test::Place(Form().Edit1),
                  (test::Rect{px(136, dpi), px(168, dpi), px(209, dpi) - px(136, dpi),
                              px(189, dpi) - px(168, dpi)}))
            << dpi;
        EXPECT_EQ(test::Place(Form().Image1).height, px(82, dpi)) << dpi;
        EXPECT_EQ(test::Place(Form().PageControl1).height, px(247, dpi)) << dpi;
        // A height of 16 points: 21 pixels at 96 DPI and 32 at 144.
        EXPECT_EQ(test::Font(Form().Label23).pixels, MulDiv(16, dpi, 72)) << dpi;
        EXPECT_EQ(test::GlyphSize(Form().BitBtn1), (test::Size{px(45, dpi), px(43, dpi)})) << dpi;
        for (const TLabel* label : {&Form().Label3, &Form().Label1}) {
            EXPECT_LE(test::WrappedHeight(*label), test::Place(*label).height) << dpi;
        }
    }
}

namespace {

// The user's text size (Make text bigger) as Settings writes it, and back when the test is done;
// Wine keeps no such setting of its own, and sends no message when it changes: the test sends
// the one the system would.
class TextScaleChange : public UiTest {
protected:
    void TearDown() override {
        SetTextScale(100);
        UiTest::TearDown();
    }

    void SetTextScale(DWORD percent) {
        RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Accessibility",
                        L"TextScaleFactor", REG_DWORD, &percent, sizeof percent);
        SendMessageW(seam::HandleOf(Form()), WM_SETTINGCHANGE, 0, 0);
        test::ProcessEvents();
    }
};

}  // namespace

TEST_F(TextScaleChange, TheWindowFollowsTheUsersTextSize) {
    if (seam::TextScale() != 100) GTEST_SKIP() << "the prefix has a text size of its own";
    const int dpi = static_cast<int>(GetDpiForSystem());
    const auto px = [dpi](int length) { return MulDiv(length, dpi, 96); };
    const int heading = test::Font(Form().Label23).pixels;
    SetTextScale(150);
    EXPECT_EQ(seam::TextScale(), 150);
    // Half as large again, or as large as the screen leaves room for.
    EXPECT_GT(test::Font(Form().Label23).pixels, heading);
    EXPECT_LE(test::Font(Form().Label23).pixels, heading * 3 / 2 + 1);
    EXPECT_GT(test::ClientSize(Form()).width, px(546));
    ShowPage(2);
    EXPECT_LE(test::WrappedHeight(Form().Label11), test::Place(Form().Label11).height);
    SetTextScale(100);
    EXPECT_EQ(seam::TextScale(), 100);
    EXPECT_EQ(test::ClientSize(Form()), (test::Size{px(546), px(335)}));
}

namespace {

// The user's choice of dark apps, as Settings writes it, and back when the test is done.
class AppsTheme : public UiTest {
protected:
    void TearDown() override {
        SetLight(1);
        UiTest::TearDown();
    }

    void SetLight(DWORD light) {
        RegSetKeyValueW(HKEY_CURRENT_USER,
                        L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                        L"AppsUseLightTheme", REG_DWORD, &light, sizeof light);
        SendMessageW(seam::HandleOf(Form()), WM_SETTINGCHANGE, 0,
                     reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
        test::ProcessEvents();
    }
};

}  // namespace

// Wine draws no title bar of the system's, so the call the program makes is what is checked.
TEST_F(AppsTheme, TheTitleBarTurnsDarkWhereAppsAreAskedToAndLightAgain) {
    SetLight(0);
    EXPECT_EQ(seam::DarkTitleBarAsked(), 1);
    SetLight(1);
    EXPECT_EQ(seam::DarkTitleBarAsked(), 0);
}

namespace {
class Accessibility : public UiTest {};
}  // namespace

// What the program tells Active Accessibility beyond the windows' own: the units, the link, a
// box's message. Where the system has the annotation service (Windows; not every Wine), a
// client reads them back through AccessibleObjectFromWindow.
TEST_F(Accessibility, UnitsDescribeTheFieldsAndTheAddressIsALink) {
    ShowPage(2);
    EXPECT_EQ(seam::AnnotationOf(Form().Edit5).description, "W");
    EXPECT_EQ(seam::AnnotationOf(Form().Edit4).description, "");
    EXPECT_TRUE(seam::AnnotationOf(Form().Label25).link);
    EXPECT_FALSE(seam::AnnotationOf(Form().Label22).link);
    // Each name is the label just before its control (test::AccessibleName reads the Z-order).
    EXPECT_EQ(test::AccessibleName(Form().Edit5), "Celkový příkon:");
    EXPECT_EQ(test::AccessibleName(Form().ComboBox1), "Typ spotřebiče");

    IAccessible* field = nullptr;
    if (FAILED(AccessibleObjectFromWindow(seam::HandleOf(Form().Edit5),
                                          static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&field))))
        GTEST_SKIP() << "no Active Accessibility here";
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR description = nullptr;
    const HRESULT read = field->get_accDescription(self, &description);
    field->Release();
    if (read != S_OK || description == nullptr)
        GTEST_SKIP() << "the system's Active Accessibility has no annotations";
    EXPECT_EQ(std::wstring(description), L"W");
}

TEST_F(Accessibility, ResultsAreRaisedAsANotificationOfTheForm) {
    ShowPage(1);
    Paste(Form().Edit1, "3");
    ASSERT_TRUE(test::WaitFor([this] { return !seam::AnnouncementPending(Form()); }, 10000));
    EXPECT_EQ(seam::Announcements(Form()), std::vector<std::string>{"Průřez 7,065 mm²"});
}
