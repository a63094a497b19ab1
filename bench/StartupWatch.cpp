// Starts a program and times, from its exec, the mapping of its first top-level window; with
// --dismiss it presses Return in that window (the disclaimer) and waits for the next one. Once
// the main window is mapped and has had time to paint, it reads the program's resident memory.
// Prints "first-window-ms <ms>" and "rss-kb <kB>". Needs an X display (Xvfb without a window
// manager) and xdotool for --dismiss.
//   startup_watch [--dismiss] program [arguments...]

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    bool dismiss = false;
    if (argc > 1 && std::strcmp(argv[1], "--dismiss") == 0) {
        dismiss = true;
        first = 2;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [--dismiss] program [arguments...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        std::_Exit(127);
    }

    int maps = 0;
    int status = 0;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY &&
                            !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
        const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
        std::free(event);
        if (!mapped) continue;
        if (++maps == 1) {
            const std::chrono::duration<double, std::milli> elapsed =
                std::chrono::steady_clock::now() - start;
            std::printf("first-window-ms %.1f\n", elapsed.count());
            if (dismiss) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                const std::string press = "xdotool windowfocus --sync " + std::to_string(window) +
                                          " key Return";
                if (std::system(press.c_str()) != 0) std::fprintf(stderr, "xdotool failed\n");
                continue;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        std::printf("rss-kb %ld\n", ResidentKb(child));
        break;
    }
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
    xcb_disconnect(connection);
    return maps > 0 ? 0 : 1;
}
