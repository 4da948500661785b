/* A weston module for the end-to-end runs: a seat with a pointer that a test moves and clicks
 * from outside, and a list of the windows on show with their places on the screen. Weston's
 * headless back end has no input devices of its own, and a Wayland client can neither move the
 * pointer nor learn where its window is.
 *
 * Loaded with `weston --modules=<path>/kmd-weston-input.so`; listens on the Unix socket named by
 * the environment variable KMD_WESTON_INPUT_SOCKET. One command a line, one answer a line
 * (the window list: one line a window, then "end"):
 *   move X Y                 -> ok          pointer to X, Y of the screen
 *   press left|right|middle  -> ok          a button goes down
 *   release left|right|middle-> ok          and up
 *   pointer                  -> X Y         where the pointer is
 *   windows                  -> X Y W H TITLE ... end
 *                               each window's geometry (its decorations included, its shadow
 *                               left out) on the screen, top-most first
 */

#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>

#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>
#include <wayland-server-core.h>

/* Exported by libweston for its back ends, declared in a header it does not install. */
void weston_seat_init(struct weston_seat *seat, struct weston_compositor *ec,
                      const char *seat_name);
int weston_seat_init_pointer(struct weston_seat *seat);
void notify_motion_absolute(struct weston_seat *seat, const struct timespec *time, double x,
                            double y);
void notify_button(struct weston_seat *seat, const struct timespec *time, int32_t button,
                   enum wl_pointer_button_state state);
void notify_pointer_frame(struct weston_seat *seat);

struct input_module
{
    struct weston_compositor *compositor;
    struct weston_seat seat;
    int listen_fd;
};

struct client
{
    struct input_module *module;
    struct wl_event_source *source;
    int fd;
    char line[512];
    size_t used;
};

static void reply(struct client *c, const char *text)
{
    size_t left = strlen(text);
    while (left > 0) {
        ssize_t n = write(c->fd, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= (size_t)n;
    }
}

static int button_code(const char *name)
{
    if (strcmp(name, "left") == 0)
        return BTN_LEFT;
    if (strcmp(name, "right") == 0)
        return BTN_RIGHT;
    if (strcmp(name, "middle") == 0)
        return BTN_MIDDLE;
    return -1;
}

static void list_windows(struct client *c)
{
    struct weston_view *view;
    char text[768];
    wl_list_for_each(view, &c->module->compositor->view_list, link)
    {
        struct weston_desktop_surface *ds;
        struct weston_geometry g;
        const char *title;
        if (!weston_surface_is_desktop_surface(view->surface) || !weston_view_is_mapped(view))
            continue;
        ds = weston_surface_get_desktop_surface(view->surface);
        g = weston_desktop_surface_get_geometry(ds);
        title = weston_desktop_surface_get_title(ds);
        snprintf(text, sizeof text, "%d %d %d %d %s\n", (int)view->geometry.x + g.x,
                 (int)view->geometry.y + g.y, g.width, g.height, title ? title : "");
        reply(c, text);
    }
    reply(c, "end\n");
}

static void run(struct client *c, char *command)
{
    struct input_module *m = c->module;
    struct timespec time;
    char word[32], which[32];
    double x, y;
    weston_compositor_get_time(&time);
    if (sscanf(command, "move %lf %lf", &x, &y) == 2) {
        notify_motion_absolute(&m->seat, &time, x, y);
        notify_pointer_frame(&m->seat);
        reply(c, "ok\n");
    } else if (sscanf(command, "%31s %31s", word, which) == 2
               && (strcmp(word, "press") == 0 || strcmp(word, "release") == 0)
               && button_code(which) >= 0) {
        notify_button(&m->seat, &time, button_code(which),
                      strcmp(word, "press") == 0 ? WL_POINTER_BUTTON_STATE_PRESSED
                                                 : WL_POINTER_BUTTON_STATE_RELEASED);
        notify_pointer_frame(&m->seat);
        reply(c, "ok\n");
    } else if (strcmp(command, "pointer") == 0) {
        struct weston_pointer *pointer = weston_seat_get_pointer(&m->seat);
        char text[64];
        snprintf(text, sizeof text, "%d %d\n", pointer ? wl_fixed_to_int(pointer->x) : 0,
                 pointer ? wl_fixed_to_int(pointer->y) : 0);
        reply(c, text);
    } else if (strcmp(command, "windows") == 0) {
        list_windows(c);
    } else {
        reply(c, "error\n");
    }
}

static int client_readable(int fd, uint32_t mask, void *data)
{
    struct client *c = data;
    ssize_t n = (mask & WL_EVENT_READABLE)
        ? read(fd, c->line + c->used, sizeof c->line - 1 - c->used)
        : 0;
    char *end;
    if (n <= 0) {
        wl_event_source_remove(c->source);
        close(c->fd);
        free(c);
        return 0;
    }
    c->used += (size_t)n;
    c->line[c->used] = '\0';
    while ((end = strchr(c->line, '\n')) != NULL) {
        *end = '\0';
        run(c, c->line);
        c->used -= (size_t)(end + 1 - c->line);
        memmove(c->line, end + 1, c->used + 1);
    }
    if (c->used == sizeof c->line - 1)
        c->used = 0; /* a line too long for any command */
    return 0;
}

static int accept_client(int fd, uint32_t mask, void *data)
{
    struct input_module *m = data;
    struct client *c;
    int client_fd = accept(fd, NULL, NULL);
    (void)mask;
    if (client_fd < 0)
        return 0;
    c = calloc(1, sizeof *c);
    if (!c) {
        close(client_fd);
        return 0;
    }
    c->module = m;
    c->fd = client_fd;
    c->source = wl_event_loop_add_fd(wl_display_get_event_loop(m->compositor->wl_display),
                                     client_fd, WL_EVENT_READABLE, client_readable, c);
    return 0;
}

WL_EXPORT int wet_module_init(struct weston_compositor *compositor, int *argc, char *argv[])
{
    const char *path = getenv("KMD_WESTON_INPUT_SOCKET");
    struct input_module *m;
    struct sockaddr_un address = {.sun_family = AF_UNIX};
    (void)argc;
    (void)argv;
    if (!path || strlen(path) >= sizeof address.sun_path) {
        weston_log("kmd-weston-input: KMD_WESTON_INPUT_SOCKET names no usable socket\n");
        return -1;
    }
    m = calloc(1, sizeof *m);
    if (!m)
        return -1;
    m->compositor = compositor;
    weston_seat_init(&m->seat, compositor, "default");
    weston_seat_init_pointer(&m->seat);

    strcpy(address.sun_path, path);
    unlink(path);
    m->listen_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m->listen_fd < 0 || bind(m->listen_fd, (struct sockaddr *)&address, sizeof address) < 0
        || listen(m->listen_fd, 4) < 0) {
        weston_log("kmd-weston-input: cannot listen on %s\n", path);
        return -1;
    }
    wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), m->listen_fd,
                         WL_EVENT_READABLE, accept_client, m);
    return 0;
}
