// Preloaded into Wine's loader by tests/tools/wine-run-test.sh: makes Wine end before its
// program runs exactly as it does when the kernel puts the loader's heap over the page Wine maps
// at 0x7ffe0000 for every Windows program ("failed to map the shared user data"). It does so at
// the first start only, or at every start when OHMIRA_EARLY_END_ALWAYS is set; a file named by
// OHMIRA_EARLY_END_MARK remembers the first, and the loader's own re-execution of itself within
// that start is told by the environment it passes on.
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

__attribute__((constructor)) static void TakeTheSharedPage(void) {
    char self[256] = {0};
    if (readlink("/proc/self/exe", self, sizeof self - 1) < 0 || !strstr(self, "wine64")) return;
    const char* mark = getenv("OHMIRA_EARLY_END_MARK");
    if (mark == NULL) return;
    if (getenv("OHMIRA_EARLY_END_ALWAYS") == NULL && getenv("OHMIRA_EARLY_END_NOW") == NULL) {
        const int fd = open(mark, O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) return;  // not the first start
        close(fd);
        setenv("OHMIRA_EARLY_END_NOW", "1", 1);
    }
    const uintptr_t shared = 0x7ffe0000, end = shared + 0x10000;
    const uintptr_t now = (uintptr_t)sbrk(0);
    if (now < end) sbrk((intptr_t)(end - now));
}
