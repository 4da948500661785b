#include "platform/linux/sides.h"

#include <QGuiApplication>
#include <QWindow>

#include "platform/x11/x11display.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>

// A window manager that follows EWMH tells the frame it will give a window that is not mapped
// yet: the client asks with a _NET_REQUEST_FRAME_EXTENTS message to the root window, the manager
// answers by setting _NET_FRAME_EXTENTS on the window. Qt reads the events on a thread of its
// own, so the answer is looked for in the property rather than waited for as an event. The
// window is about to appear while this runs, so every request whose reply can wait is sent
// ahead and its reply taken later, when it has long arrived: the atoms when the program gets
// ready, the root window's word on the manager together with the request, and the first look at
// the answer a while after it where the window is asked about well before it shows.

namespace platform::x11 {

namespace {

using Clock = std::chrono::steady_clock;

// Between two looks at the property: an answer takes a millisecond or two.
constexpr std::chrono::microseconds LookGap(100);

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t *connection()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

enum AtomName { Supported, SupportingCheck, RequestFrameExtents, FrameExtents, AtomCount };
constexpr std::array<const char *, AtomCount> AtomNames{
    "_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "_NET_REQUEST_FRAME_EXTENTS",
    "_NET_FRAME_EXTENTS"};
using Atoms = std::array<xcb_atom_t, AtomCount>;

// The atoms, asked for once; they last as long as the server, and the program keeps one
// connection to it.
struct AtomFetch
{
    std::array<xcb_intern_atom_cookie_t, AtomCount> cookies{};
    Atoms atoms{};
    bool sent = false;
    bool known = false;
} atomFetch;

// Sent with whatever Qt sends next (making a window ends in a round trip of its own), so the
// replies are in when they are taken.
void sendAtomRequests(xcb_connection_t *c)
{
    if (atomFetch.sent)
        return;
    for (std::size_t i = 0; i < AtomCount; ++i)
        atomFetch.cookies[i]
            = xcb_intern_atom(c, false, std::uint16_t(std::strlen(AtomNames[i])), AtomNames[i]);
    atomFetch.sent = true;
}

const Atoms &atoms(xcb_connection_t *c)
{
    sendAtomRequests(c);
    if (!atomFetch.known) {
        for (std::size_t i = 0; i < AtomCount; ++i) {
            const Reply<xcb_intern_atom_reply_t> reply(
                xcb_intern_atom_reply(c, atomFetch.cookies[i], nullptr));
            atomFetch.atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        }
        atomFetch.known = true;
    }
    return atomFetch.atoms;
}

// A property's reply; errors (a window gone) come back here instead of reaching Qt's event
// queue, which would report them.
Reply<xcb_get_property_reply_t> propertyReply(xcb_connection_t *c, xcb_get_property_cookie_t cookie)
{
    xcb_generic_error_t *error = nullptr;
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, &error));
    std::free(error);
    return reply;
}

std::optional<xcb_window_t> windowIn(const xcb_get_property_reply_t *reply)
{
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32
        || xcb_get_property_value_length(reply) != sizeof(xcb_window_t))
        return std::nullopt;
    return *static_cast<const xcb_window_t *>(xcb_get_property_value(reply));
}

bool lists(const xcb_get_property_reply_t *reply, xcb_atom_t atom)
{
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return false;
    const auto *names = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
    return std::find(names, names + count, atom) != names + count;
}

// What the root window says about the window manager, read alongside the latest request: the
// manager's check window and the list of what it supports; and the manager they named, where it
// says it answers frame requests.
struct RootLook
{
    xcb_get_property_cookie_t check{};
    xcb_get_property_cookie_t supported{};
    bool pending = false;
    std::optional<xcb_window_t> manager;
} rootLook;

void lookAtRoot(xcb_connection_t *c, xcb_window_t root, const Atoms &a)
{
    if (rootLook.pending) {
        xcb_discard_reply(c, rootLook.check.sequence);
        xcb_discard_reply(c, rootLook.supported.sequence);
    }
    rootLook.check = xcb_get_property(c, false, root, a[SupportingCheck], XCB_ATOM_WINDOW, 0, 1);
    rootLook.supported = xcb_get_property(c, false, root, a[Supported], XCB_ATOM_ATOM, 0, 4096);
    rootLook.pending = true;
}

// The manager that the root window named at the latest look, where it says it answers frame
// requests.
std::optional<xcb_window_t> namedManager(xcb_connection_t *c, const Atoms &a)
{
    if (std::exchange(rootLook.pending, false)) {
        const auto check = propertyReply(c, rootLook.check);
        const auto supported = propertyReply(c, rootLook.supported);
        rootLook.manager
            = lists(supported.get(), a[RequestFrameExtents]) ? windowIn(check.get()) : std::nullopt;
    }
    return rootLook.manager;
}

// A manager that has left a request unanswered (one that is still starting may drop it).
xcb_window_t silentManager = XCB_WINDOW_NONE;

// The first look at a window's answer, sent ahead of answeredFrame() (fetchAnswer): whether the
// manager still runs, and the window's frame property.
struct AnswerLook
{
    xcb_window_t window = XCB_WINDOW_NONE;
    xcb_window_t manager = XCB_WINDOW_NONE;
    xcb_get_property_cookie_t stillRuns{};
    xcb_get_property_cookie_t frame{};
} answerLook;

void sendAnswerLook(xcb_connection_t *c, xcb_window_t id, xcb_window_t manager, const Atoms &a)
{
    answerLook.window = id;
    answerLook.manager = manager;
    // A manager that has ended leaves its properties on the root; its check window names itself
    // only while it runs.
    answerLook.stillRuns
        = xcb_get_property(c, false, manager, a[SupportingCheck], XCB_ATOM_WINDOW, 0, 1);
    answerLook.frame = xcb_get_property(c, false, id, a[FrameExtents], XCB_ATOM_CARDINAL, 0, 4);
}

void dropAnswerLook(xcb_connection_t *c)
{
    if (answerLook.window == XCB_WINDOW_NONE)
        return;
    xcb_discard_reply(c, answerLook.stillRuns.sequence);
    xcb_discard_reply(c, answerLook.frame.sequence);
    answerLook.window = XCB_WINDOW_NONE;
}

std::optional<QMargins> marginsIn(const xcb_get_property_reply_t *reply)
{
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32
        || xcb_get_property_value_length(reply) != 4 * sizeof(std::uint32_t))
        return std::nullopt;
    // Left, right, top, bottom.
    const auto *e = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
    return QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]));
}

} // namespace

bool prepareFrameQuestions()
{
    xcb_connection_t *c = connection();
    if (c)
        sendAtomRequests(c);
    return c;
}

bool askForFrame(QWindow *window)
{
    xcb_connection_t *c = connection();
    Display *dpy = display();
    if (!c || !dpy || !window || !window->handle())
        return false;
    const Atoms &a = atoms(c);
    // The program's windows live on the display's default screen, as Qt opens it.
    const auto root = xcb_window_t(DefaultRootWindow(dpy));
    const auto id = xcb_window_t(window->winId());
    // Whether a manager runs that answers is read from the root with the request; one that does
    // not understand the request passes it over.
    lookAtRoot(c, root, a);
    // The answer to an earlier showing's request must not pass for this one's.
    dropAnswerLook(c);
    xcb_delete_property(c, id, a[FrameExtents]);
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = a[RequestFrameExtents];
    xcb_send_event(c, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(c);
    return true;
}

void fetchAnswer(QWindow *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window || !window->handle())
        return;
    const Atoms &a = atoms(c);
    // The root's replies came long ago, with the request.
    const std::optional<xcb_window_t> manager = namedManager(c, a);
    if (!manager)
        return;
    dropAnswerLook(c);
    sendAnswerLook(c, xcb_window_t(window->winId()), *manager, a);
    xcb_flush(c);
}

std::optional<QMargins> answeredFrame(QWindow *window, Clock::time_point deadline)
{
    xcb_connection_t *c = connection();
    if (!c || !window || !window->handle())
        return std::nullopt;
    const Atoms &a = atoms(c);
    const std::optional<xcb_window_t> manager = namedManager(c, a);
    if (!manager)
        return std::nullopt;
    const auto id = xcb_window_t(window->winId());
    // The first look: the one sent ahead, else one sent now.
    bool lookedAhead = answerLook.window == id && answerLook.manager == *manager;
    if (!lookedAhead) {
        dropAnswerLook(c);
        sendAnswerLook(c, id, *manager, a);
    }
    const xcb_get_property_cookie_t stillRuns = answerLook.stillRuns;
    auto look = answerLook.frame;
    answerLook.window = XCB_WINDOW_NONE;
    if (windowIn(propertyReply(c, stillRuns).get()) != manager) {
        xcb_discard_reply(c, look.sequence);
        return std::nullopt;
    }
    // One that has left a request unanswered is not waited for: looked at once (once more where
    // the first look went ahead).
    const bool silent = *manager == silentManager;
    for (;;) {
        if (const std::optional<QMargins> frame = marginsIn(propertyReply(c, look).get())) {
            if (silent)
                silentManager = XCB_WINDOW_NONE;
            return frame;
        }
        if ((silent && !lookedAhead) || Clock::now() >= deadline)
            break;
        // A look sent ahead may have gone before the answer came; the next goes at once.
        if (!std::exchange(lookedAhead, false))
            std::this_thread::sleep_for(LookGap);
        look = xcb_get_property(c, false, id, a[FrameExtents], XCB_ATOM_CARDINAL, 0, 4);
    }
    silentManager = *manager;
    return std::nullopt;
}

} // namespace platform::x11
