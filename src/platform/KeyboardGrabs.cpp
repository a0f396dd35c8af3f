#include "platform/KeyboardGrabs.h"

#include <poll.h>

#include <QHash>
#include <QSet>
#include <QtEndian>
#include <chrono>
#include <cstring>
#include <optional>

// Xlib's headers come last (see XWindows.h).
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/record.h>

#include "platform/XWindows.h"

using namespace x11;

namespace {

// The holder of a grab that was held before the watch began.
constexpr XID kHeldBefore = ~XID(0);
// The holder after a grab the record can't follow: an XInput device grab.
constexpr XID kUntold = ~XID(0) - 1;

// The XInput requests that grab a device: GrabDevice and XIGrabDevice.
constexpr int kXiGrabDevice = 13;
constexpr int kXi2GrabDevice = 51;

// The number in the request at offset, in the client's byte order.
template <typename Number>
Number Card(const XRecordInterceptData& intercepted, unsigned offset) {
    Number value = 0;
    if (intercepted.data_len * 4 < offset + sizeof value) return 0;
    std::memcpy(&value, intercepted.data + offset, sizeof value);
    return intercepted.client_swapped ? qbswap(value) : value;
}

// The pointers among the display's input devices: every other device, one
// plugged in later included, counts as a keyboard.
QSet<int> Pointers(Display* display) {
    QSet<int> pointers;
    int major = 2, minor = 0, count = 0;
    if (XIQueryVersion(display, &major, &minor) != Success) return pointers;
    XIDeviceInfo* devices = XIQueryDevice(display, XIAllDevices, &count);
    for (int i = 0; i < count; ++i)
        if (devices[i].use == XIMasterPointer || devices[i].use == XISlavePointer)
            pointers.insert(devices[i].deviceid);
    if (devices) XIFreeDeviceInfo(devices);
    return pointers;
}

// Requests that may make a window unviewable, which ends a grab on it or on a
// window inside it without an UngrabKeyboard.
bool HidesWindows(int opcode) {
    return opcode == X_DestroyWindow || opcode == X_DestroySubwindows ||
           opcode == X_ReparentWindow || opcode == X_UnmapWindow || opcode == X_UnmapSubwindows;
}

// The most windows hidden since a grab that are kept; beyond, the grab counts
// as ended.
constexpr qsizetype kHiddenKept = 4096;

// The longest the record may lag behind the server's answer to a question.
constexpr std::chrono::milliseconds kRecordLag{500};

}  // namespace

// Two connections of the watch's own: one to set the recording up, one that
// the server sends what it records to.
struct KeyboardWatch::Record {
    std::optional<XErrorsIgnored> errors;
    Display* control = nullptr;
    Display* data = nullptr;
    XRecordContext context = 0;
    XID baseMask = 0;  // a window's id with it is its connection's resource base
    bool started = false;
    int xiOpcode = -1;         // the XInput extension's, when the display has it
    QSet<int> pointers;        // its pointer devices
    XID holder = kHeldBefore;  // by the record; 0: nobody
    XID holderWindow = 0;      // the window of the holder's grab
    // Per connection, the window of its last GrabKeyboard, until the answer.
    QHash<XID, XID> grabWindows;
    // The windows hidden, destroyed or moved since the holder's grab.
    QSet<XID> hidden;
    // Per connection, by its resource base: the server's answers to its grabs
    // as recorded, and, for this program's own connections, the questions asked.
    QHash<XID, quint64> answers, asked;
    // The connections found to have made windows of `programTree`: asking the
    // server for every window again under its grab is needed only for a holder
    // not yet known. A connection stays known until it ends (its resource base
    // may then be another program's).
    QSet<qint64> programTree;
    QSet<XID> programClients;

    static void Take(XPointer closure, XRecordInterceptData* intercepted) {
        auto& record = *reinterpret_cast<Record*>(closure);
        const unsigned char* bytes = intercepted->data;
        const XID client = intercepted->id_base;
        switch (intercepted->category) {
            case XRecordStartOfData:
                record.started = true;
                break;
            case XRecordFromServer:  // the answer to a GrabKeyboard
                if (intercepted->data_len > 0 && bytes[0] == X_Reply) {
                    ++record.answers[client];
                    if (bytes[1] == GrabSuccess) {
                        record.holder = client;
                        record.holderWindow = record.grabWindows.value(client);
                        record.hidden.clear();
                    }
                }
                break;
            case XRecordFromClient:
                if (intercepted->data_len == 0) break;
                if (bytes[0] == X_GrabKeyboard) {
                    record.grabWindows.insert(client, Card<quint32>(*intercepted, 4));
                } else if (bytes[0] == X_UngrabKeyboard) {
                    if (record.holder == client) record.holder = 0;
                } else if (HidesWindows(bytes[0])) {
                    if (record.hidden.size() < kHiddenKept)
                        record.hidden.insert(Card<quint32>(*intercepted, 4));
                } else if (bytes[0] == record.xiOpcode && !record.PointerOnly(*intercepted)) {
                    // Whether it took the keyboard, and from whom, the record
                    // does not say.
                    record.holder = kUntold;
                }
                break;
            case XRecordClientDied:
                if (record.holder == client) record.holder = 0;
                record.programClients.remove(client);
                record.grabWindows.remove(client);
                break;
            default:
                break;
        }
        XRecordFreeData(intercepted);
    }

    // Takes in what the server has recorded so far; with `until` set, waits at
    // most until then for `done`.
    template <typename Done>
    bool Pump(Done done, std::optional<std::chrono::steady_clock::time_point> until) {
        for (;;) {
            XRecordProcessReplies(data);
            if (done()) return true;
            if (!until || std::chrono::steady_clock::now() >= *until) return false;
            pollfd wait{ConnectionNumber(data), POLLIN, 0};
            ::poll(&wait, 1, 5);
        }
    }

    // Every program's grab answers, ungrabs and end, of those connected now and
    // later; false when the display can't record them.
    bool Open() {
        control = XOpenDisplay(nullptr);
        data = XOpenDisplay(nullptr);
        int major = 0, minor = 0;
        if (!control || !data || !XRecordQueryVersion(control, &major, &minor)) return false;
        // Grabs and ungrabs with the grab's window, the requests that may end
        // a grab without an ungrab, and the XInput device grabs.
        int event = 0, error = 0;
        if (XQueryExtension(control, "XInputExtension", &xiOpcode, &event, &error))
            pointers = Pointers(control);
        else
            xiOpcode = -1;
        XRecordRange* ranges[3] = {XRecordAllocRange(), XRecordAllocRange(), XRecordAllocRange()};
        const bool made = ranges[0] && ranges[1] && ranges[2];
        if (made) {
            ranges[0]->core_requests = {X_GrabKeyboard, X_UngrabKeyboard};
            ranges[0]->core_replies = {X_GrabKeyboard, X_GrabKeyboard};
            ranges[0]->client_died = True;
            ranges[1]->core_requests = {X_DestroyWindow, X_UnmapSubwindows};
            if (xiOpcode >= 0) {
                const auto xi = static_cast<unsigned char>(xiOpcode);
                ranges[1]->ext_requests = {{xi, xi}, {kXiGrabDevice, kXiGrabDevice}};
                ranges[2]->ext_requests = {{xi, xi}, {kXi2GrabDevice, kXi2GrabDevice}};
            }
        }
        XRecordClientSpec clients = XRecordAllClients;
        if (made)
            context = XRecordCreateContext(control, 0, &clients, 1, ranges, xiOpcode < 0 ? 2 : 3);
        for (XRecordRange* range : ranges)
            if (range) XFree(range);
        XSync(control, False);
        if (!context ||
            !XRecordEnableContextAsync(data, context, Take, reinterpret_cast<XPointer>(this)))
            return false;
        XFlush(data);
        baseMask = XRecordIdBaseMask(control);
        // The recording runs once the server says so: a program started after
        // this has all its grabs recorded.
        return Pump([this] { return started; }, std::chrono::steady_clock::now() + kRecordLag * 4);
    }

    // Whether an XInput device grab leaves the keyboard alone: an XIGrabDevice
    // of a pointer that does not freeze the keyboard paired with it (toolkits
    // grab the pointer so for their menus).
    bool PointerOnly(const XRecordInterceptData& request) const {
        return request.data[1] == kXi2GrabDevice && pointers.contains(Card<quint16>(request, 16)) &&
               Card<quint8>(request, 19) == GrabModeAsync;
    }

    // Whether the holder's grab is still the server's: its window is shown and
    // neither it nor a window holding it was hidden since the grab (shown
    // again, the grab stays ended). Asked under the server grab.
    bool GrabInForce(const XSession& x) const {
        if (!holderWindow || hidden.size() >= kHiddenKept) return false;
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(x.display(), holderWindow, &attributes) ||
            attributes.map_state != IsViewable)
            return false;
        for (Window w = holderWindow; w;) {
            if (hidden.contains(w)) return false;
            Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(x.display(), w, &root, &parent, &children, &count)) return false;
            if (children) XFree(children);
            w = parent == root ? 0 : parent;
        }
        return true;
    }

    void Close() {
        if (context) {
            XRecordDisableContext(control, context);
            XRecordFreeContext(control, context);
            XSync(control, False);
        }
        if (data) XCloseDisplay(data);
        if (control) XCloseDisplay(control);
        context = 0, data = control = nullptr;
    }
};

KeyboardWatch::KeyboardWatch() : record_(std::make_unique<Record>()) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return;
    record_->errors.emplace();
    if (!record_->Open()) record_->Close();
}

KeyboardWatch::~KeyboardWatch() {
    record_->Close();
}

bool KeyboardWatch::Watching() const {
    return record_->context != 0;
}

// The server is asked by grabbing the keyboard on a window that is never shown:
// it answers AlreadyGrabbed when a program holds the keyboard, and otherwise
// refuses the grab as not viewable, so no grab of this program becomes active
// and no window gets the focus events a grab brings. The question is recorded
// like any grab: once the record holds its answer, it holds every grab the
// server carried out before it.
KeyboardWatch::Holder KeyboardWatch::HolderNow(const XSession& x, unsigned long hidden,
                                               const QSet<qint64>& tree) {
    Display* d = x.display();
    Record& r = *record_;
    const XID own = hidden & r.baseMask;
    const int result = XGrabKeyboard(d, hidden, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (result == GrabSuccess) XUngrabKeyboard(d, CurrentTime);
    const bool held = result == AlreadyGrabbed || result == GrabFrozen;
    if (!Watching()) return held ? Holder::Unknown : Holder::Nobody;
    ++r.asked[own];
    const auto answered = [&] { return r.answers.value(own) >= r.asked.value(own); };
    if (!held) {
        r.Pump(answered, std::nullopt);
        return Holder::Nobody;
    }
    if (!r.Pump(answered, std::chrono::steady_clock::now() + kRecordLag)) return Holder::Unknown;
    // Held while the record says nobody: a grab it does not see (a key's grab,
    // or a pointer grab that holds the keyboard back); or after a device grab.
    if (r.holder == 0 || r.holder == kUntold) return Holder::Unknown;
    if (r.holder == kHeldBefore) return Holder::Other;
    if (r.programTree != tree) r.programTree = tree, r.programClients.clear();
    if (!r.programClients.contains(r.holder)) {
        if (!ClientsOf(x, tree, r.baseMask).contains(r.holder)) return Holder::Other;
        r.programClients.insert(r.holder);
    }
    // The program's grab may have been ended by the server since (its window
    // hidden): the keyboard is then held by someone the record can't tell.
    return r.GrabInForce(x) ? Holder::Program : Holder::Unknown;
}
