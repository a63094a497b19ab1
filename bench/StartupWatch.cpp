// Starts a program and times, from its exec, its first top-level window: when it is mapped and
// when the program's first frame is drawn into it (reported by the X server's DAMAGE extension),
// which is when a user sees it: a program may map its window before it has loaded a font. With
// --dismiss it then presses Return in that window (the disclaimer) and waits for the next one's
// first frame ("main-window-ms", from the start of the key's xdotool, a few milliseconds). Once the
// main window is up and has had time to paint, it reads the program's resident memory. Prints
// "first-map-ms", "first-window-ms" (the first frame) and "rss-kb". Needs an X display (Xvfb
// without a window manager) and xdotool for --dismiss; gives up, failing, when no frame comes
// within 10 s. With --override-redirect the program's windows may bypass a window manager, as
// Wine's do when it draws their frames itself.
//   startup_watch [--override-redirect] [--dismiss] program [arguments...]

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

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
    bool overrideRedirect = false;
    for (; first < argc && argv[first][0] == '-'; ++first) {
        if (std::strcmp(argv[first], "--dismiss") == 0) {
            dismiss = true;
        } else if (std::strcmp(argv[first], "--override-redirect") == 0) {
            overrideRedirect = true;
        } else {
            break;
        }
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [--override-redirect] [--dismiss] program [arguments...]\n",
                     argv[0]);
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

    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (damage == nullptr || !damage->present) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 1;
    }
    xcb_discard_reply(connection, xcb_damage_query_version(connection, 1, 1).sequence);

    const auto since = [start] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    int maps = 0;
    int frames = 0;
    int status = 0;
    bool timedOut = false;
    xcb_window_t watched = XCB_NONE;
    double pressed = 0;
    const auto track = [connection](xcb_window_t window) {
        xcb_damage_create(connection, xcb_generate_id(connection), window,
                          XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(connection);
    };
    const int fd = xcb_get_file_descriptor(connection);
    for (;;) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (event == nullptr) {
            if (xcb_connection_has_error(connection) != 0) break;
            pollfd wait{fd, POLLIN, 0};
            if (poll(&wait, 1, 10000) == 0) {
                timedOut = true;
                break;
            }
            continue;
        }
        const int type = event->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY &&
            (overrideRedirect ||
             !reinterpret_cast<xcb_create_notify_event_t*>(event)->override_redirect)) {
            // Watched from its creation, so that a frame drawn before the map reaches us counts;
            // Qt gives its windows no background, so the map itself draws nothing.
            track(reinterpret_cast<xcb_create_notify_event_t*>(event)->window);
        } else if (type == XCB_MAP_NOTIFY &&
                   (overrideRedirect ||
                    !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect)) {
            watched = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            if (++maps == 1) std::printf("first-map-ms %.1f\n", since());
            std::fflush(stdout);
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY &&
                   reinterpret_cast<xcb_damage_notify_event_t*>(event)->drawable == watched) {
            const xcb_window_t drawn = watched;
            watched = XCB_NONE;
            std::free(event);
            if (++frames == 1) {
                std::printf("first-window-ms %.1f\n", since());
                std::fflush(stdout);
                if (dismiss) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    const std::string focus = "xdotool windowfocus --sync " + std::to_string(drawn);
                    // The key goes through XTEST to the window that has the focus, as a user's.
                    const std::string press = "xdotool key Return";
                    if (std::system(focus.c_str()) != 0) std::fprintf(stderr, "xdotool failed\n");
                    pressed = since();
                    if (std::system(press.c_str()) != 0) std::fprintf(stderr, "xdotool failed\n");
                    continue;
                }
            } else if (dismiss && frames == 2) {
                std::printf("main-window-ms %.1f\n", since() - pressed);
                std::fflush(stdout);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            std::printf("rss-kb %ld\n", ResidentKb(child));
            break;
        }
        std::free(event);
    }
    if (timedOut) std::fprintf(stderr, "no frame drawn within 10 s\n");
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
    xcb_disconnect(connection);
    return frames > 0 && !timedOut ? 0 : 1;
}
