#include "platform/Regional.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/win32/Seam.h"

using namespace ohmira;

namespace {

const wchar_t kInternational[] = L"Control Panel\\International";

std::wstring RegistryMark() {
    wchar_t value[16] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, kInternational, L"sDecimal", RRF_RT_REG_SZ, nullptr, value,
                     &size) != ERROR_SUCCESS)
        return {};
    return value;
}

void SetRegistryMark(const std::wstring& mark) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kInternational, L"sDecimal", REG_SZ, mark.c_str(),
                    static_cast<DWORD>((mark.size() + 1) * sizeof(wchar_t)));
}

// Runs this program again for one test, in a new process; its exit code.
DWORD RunChild(const wchar_t* filter) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=" + filter;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return 255;
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = 255;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

}  // namespace

// The decimal mark the user set is read when the program starts: a new process after a change
// of the registry, as the running one keeps what it read.
TEST(Regional, AMarkSetBeforeTheStartIsReadAtTheStart) {
    // The new process: it checks what it read.
    if (const char* expected = std::getenv("OHMIRA_EXPECTED_MARK");
        expected != nullptr && expected[0] != '\0') {
        EXPECT_EQ(ReadRegionalDecimalMark(), expected[0]);
        return;
    }
    const std::wstring saved = RegistryMark();
    for (const wchar_t* mark : {L",", L"."}) {
        SetRegistryMark(mark);
        SetEnvironmentVariableW(L"OHMIRA_EXPECTED_MARK", mark);
        EXPECT_EQ(RunChild(L"Regional.AMarkSetBeforeTheStartIsReadAtTheStart"), 0U)
            << static_cast<char>(mark[0]);
    }
    SetRegistryMark(saved.empty() ? L"." : saved);
    SetEnvironmentVariableW(L"OHMIRA_EXPECTED_MARK", nullptr);
}

TEST(Regional, AMarkThatIsNotAsciiFallsBackToThePoint) {
    wchar_t saved[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved, 8);
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L"\x066B"));  // Arabic
    EXPECT_EQ(ReadRegionalDecimalMark(), '.');
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L","));
    EXPECT_EQ(ReadRegionalDecimalMark(), ',');
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved);
}
