// Watches a program's first frame from outside it, as the X server sees it: starts the program,
// and reports when the server maps its first window and when that window's contents first
// change (X DAMAGE), with the program's peak resident memory read at that moment. Nothing in the
// program is trusted or needed: the yardstick windows and the program are timed alike, whatever
// their own probes say.
//
// usage: first_frame_watch <program> [arguments]   (DISPLAY names the server; no window manager)
//
// It prints, on stdout, milliseconds from its own start of the program:
//   watched-map-ms <the server mapped the first window of the program>
//   watched-paint-ms <the first change of that window's contents reached the server>
//   watched-peak-rss-kb <VmHWM of the program, read as the change was reported>
//   watched-rss-anon-kb, watched-rss-file-kb, watched-rss-shmem-kb <what was resident then>
// and ends the program (SIGTERM) once it has read them. Exit status 0 when both moments were
// seen, 1 otherwise.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The lines "VmHWM", "RssAnon", "RssFile" and "RssShmem" of /proc/PID/status, in KiB.
struct Memory
{
    long peak = -1, anon = -1, file = -1, shmem = -1;
};

Memory readMemory(pid_t pid)
{
    Memory m;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/status", int(pid));
    FILE *f = std::fopen(path, "r");
    if (!f)
        return m;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        long value = 0;
        if (std::sscanf(line, "VmHWM: %ld", &value) == 1)
            m.peak = value;
        else if (std::sscanf(line, "RssAnon: %ld", &value) == 1)
            m.anon = value;
        else if (std::sscanf(line, "RssFile: %ld", &value) == 1)
            m.file = value;
        else if (std::sscanf(line, "RssShmem: %ld", &value) == 1)
            m.shmem = value;
    }
    std::fclose(f);
    return m;
}

pid_t spawn(char **argv)
{
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    return pid;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <program> [arguments]\n", argv[0]);
        return 2;
    }
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "cannot connect to the X server\n");
        return 2;
    }
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 2;
    }
    xcb_discard_reply(
        c,
        xcb_damage_query_version(c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION).sequence);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootEvents);
    // The server has taken the mask before the program can make its first window.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    const double start = nowMs();
    const pid_t pid = spawn(argv + 1);

    // Every top-level window the program makes is watched from its making, so that no change
    // of its contents can come before the watch; only the first one mapped counts.
    std::set<xcb_window_t> watched;
    xcb_window_t mapped = XCB_NONE;
    double mapMs = -1, paintMs = -1;
    Memory memory;
    const int fd = xcb_get_file_descriptor(c);
    while (paintMs < 0) {
        xcb_generic_event_t *event = xcb_poll_for_event(c);
        if (!event) {
            if (xcb_connection_has_error(c))
                break;
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                std::fprintf(stderr, "%s ended before its first frame\n", argv[1]);
                return 1;
            }
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 100);
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto *e = reinterpret_cast<xcb_create_notify_event_t *>(event);
            if (e->parent == root && watched.insert(e->window).second) {
                const xcb_damage_damage_t d = xcb_generate_id(c);
                xcb_damage_create(c, d, e->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(c);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto *e = reinterpret_cast<xcb_map_notify_event_t *>(event);
            if (mapped == XCB_NONE && watched.count(e->window)) {
                mapped = e->window;
                mapMs = nowMs() - start;
            }
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const auto *e = reinterpret_cast<xcb_damage_notify_event_t *>(event);
            if (mapped != XCB_NONE && e->drawable == mapped) {
                paintMs = nowMs() - start;
                memory = readMemory(pid);
            }
        }
        free(event);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(c);
    if (paintMs < 0)
        return 1;
    std::printf("watched-map-ms %.2f\nwatched-paint-ms %.2f\nwatched-peak-rss-kb %ld\n"
                "watched-rss-anon-kb %ld\nwatched-rss-file-kb %ld\nwatched-rss-shmem-kb %ld\n",
                mapMs, paintMs, memory.peak, memory.anon, memory.file, memory.shmem);
    return 0;
}
