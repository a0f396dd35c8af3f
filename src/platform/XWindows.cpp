/*
 * Queries and drives the X display through the libxdo connection an XSession holds. It reads a
 * window's _NET_WM_PID and title, finds which window has the keyboard focus and whether it belongs
 * to a given set of process ids, and lists that tree's windows from the root down. It also checks,
 * through _NET_WM_PING, whether a window has read the events sent to it. XErrorsIgnored counts its
 * live instances in file-scope state, so only the first installs the ignoring handler and only the
 * last restores the earlier one. Wait loops call Breathe between checks and end early once the
 * session's stop callback holds.
 */
#include <QByteArray>
#include <thread>

#include "platform/Events.h"

// Xlib's headers come last (see XWindows.h).
#include <X11/Xatom.h>

#include "platform/XWindows.h"

namespace x11 {

using std::chrono::milliseconds;

namespace {

// Windows may vanish between a search and a use: X errors are expected and must
// not end this program (Xlib's default handler exits).
int IgnoreXError(Display*, XErrorEvent*) {
    // Xlib ignores this return value; each caller here learns of a failed request through that
    // request's own status.
    return 0;
}

// How many XErrorsIgnored live, and the handler the first of them found. Only
// the user-interface thread makes them.
int errorsIgnored = 0;
XErrorHandler handlerBefore = nullptr;

}  // namespace

// Runs this program's pending events and then sleeps, so a wait neither spins nor freezes this
// program's windows.
void Breathe(milliseconds step) {
    DoEvents();
    std::this_thread::sleep_for(step);
}

XErrorsIgnored::XErrorsIgnored() {
    // Only the step from zero to one installs the handler, so an overlapping instance never saves
    // IgnoreXError as the handler to restore.
    if (errorsIgnored++ == 0) handlerBefore = XSetErrorHandler(IgnoreXError);
}

XErrorsIgnored::~XErrorsIgnored() {
    // Restores only when the count reaches zero, so instances may end in any order.
    if (--errorsIgnored == 0) XSetErrorHandler(handlerBefore);
}

XSession::XSession(std::function<bool()> stop) : stop_(std::move(stop)) {
    // Without DISPLAY no connection is attempted: xdo_ stays null, Open() returns false and no
    // handler is installed.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return;
    // errors_ is engaged before the connection opens, and the destructor body frees the connection
    // before members are destroyed, so the handler covers the connection's whole life.
    errors_.emplace();
    xdo_ = xdo_new(nullptr);
    // quiet keeps libxdo from printing its own error messages.
    if (xdo_) xdo_->quiet = 1;
}

XSession::~XSession() {
    if (xdo_) xdo_free(xdo_);
}

void BreatheFor(const XSession& x, milliseconds span) {
    const Clock::time_point end = Clock::now() + span;
    while (Clock::now() < end && !x.Stopped()) Breathe();
}

qint64 WindowPid(const XSession& x, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    qint64 pid = 0;
    // Asks for one CARDINAL item; Xlib hands format-32 data back as an array of long, hence the
    // unsigned long read even where long is 64 bits.
    if (XGetWindowProperty(x.display(), window, x.Intern("_NET_WM_PID"), 0, 1, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data && format == 32 && count == 1)
        pid = static_cast<qint64>(*reinterpret_cast<unsigned long*>(data));
    // The buffer must be freed even when the checks above failed.
    if (data) XFree(data);
    return pid;
}

QString Title(const XSession& x, Window window) {
    // Reads up to 1024 32-bit units (4096 bytes); a property of another type or of a format other
    // than 8 yields an empty array.
    auto read = [&](Atom name, Atom type) {
        Atom actual = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        QByteArray text;
        if (XGetWindowProperty(x.display(), window, name, 0, 1024, False, type, &actual, &format,
                               &count, &after, &data) == Success &&
            data && actual == type && format == 8)
            text = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
        if (data) XFree(data);
        return text;
    };
    // An empty UTF-8 title falls back to the legacy WM_NAME, read as Latin-1.
    const QByteArray utf8 = read(x.Intern("_NET_WM_NAME"), x.Intern("UTF8_STRING"));
    if (!utf8.isEmpty()) return QString::fromUtf8(utf8);
    return QString::fromLatin1(read(XA_WM_NAME, XA_STRING));
}

Focus ReadFocus(const XSession& x, const QSet<qint64>& tree) {
    Display* d = x.display();
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    Focus seen;
    // No focus, PointerRoot or the root itself all leave the holder as Nobody.
    if (focus == None || focus == PointerRoot || focus == DefaultRootWindow(d)) return seen;
    // The focus often sits on a child of a client's top window, so the walk climbs until an
    // ancestor carries _NET_WM_PID.
    for (Window w = focus;;) {
        if ((seen.pid = WindowPid(x, w)) != 0) {
            seen.window = w;
            seen.holder = tree.contains(seen.pid) ? Focus::Holder::Program : Focus::Holder::Other;
            return seen;
        }
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &count)) break;
        if (children) XFree(children);
        // A parent equal to the root means w is already top-level, so there is no higher window to
        // try.
        if (parent == root || parent == 0) break;
        w = parent;
    }
    // A window of no known program: a shown one belongs to a program all the
    // same; an input-only or override-redirect one is a window manager's place
    // for the focus when no window has it.
    XWindowAttributes attributes{};
    // Here pid and window stay 0; only a mapped-class, non-override-redirect window turns the
    // holder into Other.
    if (XGetWindowAttributes(d, focus, &attributes) && attributes.c_class == InputOutput &&
        !attributes.override_redirect)
        seen.holder = Focus::Holder::Other;
    return seen;
}

namespace {

// Appends the windows below `parent` that belong to the process tree (with
// `shownOnly`, the shown ones), in stacking order from bottom to top.
void CollectWindows(const XSession& x, Window parent, const QSet<qint64>& tree, bool shownOnly,
                    int depth, QList<Window>& found) {
    Window root = 0, up = 0, *children = nullptr;
    unsigned int count = 0;
    // XQueryTree lists children from bottom to top, which gives the stacking order the result
    // keeps.
    if (!XQueryTree(x.display(), parent, &root, &up, &children, &count)) return;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        // A window that has vanished fails this call and is skipped.
        if (!XGetWindowAttributes(x.display(), children[i], &attributes) ||
            (shownOnly && attributes.map_state != IsViewable))
            continue;
        // A window with a pid is a client's top window and is not searched further; one without is
        // searched deeper while depth remains.
        const qint64 pid = WindowPid(x, children[i]);
        if (pid != 0) {
            if (tree.contains(pid)) found << children[i];
        } else if (depth > 0) {
            // A window manager's frame: the program's window lies inside.
            CollectWindows(x, children[i], tree, shownOnly, depth - 1, found);
        }
    }
    if (children) XFree(children);
}

}  // namespace

QList<Window> ShownWindows(const XSession& x, const QSet<qint64>& tree) {
    QList<Window> found;
    // With depth 2 the search looks at the root's children, their children and their
    // grandchildren, which reaches clients inside up to two levels of frames.
    CollectWindows(x, DefaultRootWindow(x.display()), tree, true, 2, found);
    return found;
}

Window TopWindow(const XSession& x, const QSet<qint64>& tree) {
    const QList<Window> shown = ShownWindows(x, tree);
    // Walks from the topmost window down.
    for (auto window = shown.rbegin(); window != shown.rend(); ++window) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(x.display(), *window, &attributes) &&
            !attributes.override_redirect)
            return *window;
    }
    // Reached only when every shown window is override-redirect or its attributes could not be
    // read; the topmost one is returned.
    return shown.isEmpty() ? 0 : shown.last();
}

QSet<XID> ClientsOf(const XSession& x, const QSet<qint64>& tree, XID baseMask) {
    QList<Window> windows;
    // shownOnly is false, so unmapped windows count too.
    CollectWindows(x, DefaultRootWindow(x.display()), tree, false, 2, windows);
    QSet<XID> clients;
    // Masking keeps only the client's resource base, so several windows of one client collapse
    // into one entry.
    for (const Window window : windows) clients.insert(window & baseMask);
    return clients;
}

bool WindowManagerActivates(const XSession& x) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool supported = false;
    // Reads at most 4096 atoms of the root's _NET_SUPPORTED list; any beyond that are not looked
    // at.
    if (XGetWindowProperty(x.display(), DefaultRootWindow(x.display()), x.Intern("_NET_SUPPORTED"),
                           0, 4096, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
        const Atom active = x.Intern("_NET_ACTIVE_WINDOW");
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !supported; ++i) supported = atoms[i] == active;
    }
    if (data) XFree(data);
    return supported;
}

bool Ping(const XSession& x, Window window, Clock::time_point deadline) {
    Display* d = x.display();
    const Atom ping = x.Intern("_NET_WM_PING");
    Atom* listed = nullptr;
    int count = 0;
    bool takesPart = false;
    // Only a window that lists _NET_WM_PING in WM_PROTOCOLS answers a ping.
    if (XGetWMProtocols(d, window, &listed, &count)) {
        for (int i = 0; i < count && !takesPart; ++i) takesPart = listed[i] == ping;
        XFree(listed);
    }
    if (!takesPart) return false;
    const Window root = DefaultRootWindow(d);
    // The answer goes to the root window, with one of these masks (toolkits differ).
    XSelectInput(d, root, StructureNotifyMask | SubstructureNotifyMask);
    // The counter gives each ping its own stamp, so a late reply to an earlier ping is not taken
    // for this one.
    static long serial = 1;
    const long stamp = ++serial;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = x.Intern("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = static_cast<long>(window);
    // With an empty mask the event goes to the window's owning client.
    XSendEvent(d, window, False, NoEventMask, &event);
    // Flushes so the ping leaves before the wait starts.
    XFlush(d);
    while (Clock::now() < deadline && !x.Stopped()) {
        // Other events read here are removed from the queue and dropped.
        while (XPending(d)) {
            XEvent answer;
            XNextEvent(d, &answer);
            if (answer.type == ClientMessage && answer.xclient.window == root &&
                static_cast<Atom>(answer.xclient.data.l[0]) == ping &&
                answer.xclient.data.l[1] == stamp)
                return true;
        }
        Breathe(milliseconds(2));
    }
    return false;
}

void Settle(const XSession& x, Window window) {
    // XSync makes the server process earlier requests before the ping is sent.
    XSync(x.display(), False);
    // A window that does not take part, or stays silent for two seconds, gets a fixed 300 ms pause
    // instead.
    if (!Ping(x, window, Clock::now() + std::chrono::seconds(2))) BreatheFor(x, milliseconds(300));
}

}  // namespace x11
