#include "platform/KeyStrokes.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Processes.h"

// Xlib's headers define macros (None, Bool, Status, KeyPress...) that clash with
// Qt's: they come last.
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "platform/KeyMap.h"
#include "platform/XWindows.h"

using namespace x11;

namespace {

using std::chrono::milliseconds;

// Each key is pressed and released inside a server grab (see Typist::Send); the
// pause between keys comes after the grab is let go, so that the other programs
// run meanwhile.
constexpr auto kKeyPause = milliseconds(10);

void SetError(QString* error, const QString& text) {
    if (error) *error = text;
}

QString ClosingText() {
    return QStringLiteral("the program is closing; the remaining keys were not sent");
}

QString FocusMovedText() {
    return QStringLiteral(
        "the focus moved to another program's window while the keys were "
        "typed; the remaining keys were not sent");
}

// Whether the process is dosbox (which holds the keyboard while it has
// captured the mouse).
bool IsDosbox(qint64 pid) {
    QFile name(QStringLiteral("/proc/%1/comm").arg(pid));
    return name.open(QIODevice::ReadOnly) && name.readAll().startsWith("dosbox");
}

// Why the keys stopped when the keyboard stayed held.
QString KeyboardHeldText(KeyboardWatch::Holder holder, qint64 pid) {
    if (holder == KeyboardWatch::Holder::Other)
        return QStringLiteral(
            "another program holds the keyboard; the remaining keys were not sent");
    return QStringLiteral(
               "a program holds the keyboard and this display does not say which: another "
               "program, or the started program itself%1; the remaining keys were not sent")
        .arg(IsDosbox(pid) ? QStringLiteral(" (DOSBox holds it while it has captured the mouse; "
                                            "Ctrl+F10 releases it)")
                           : QString());
}

// Why the keys stopped when the keyboard kept a state that changes characters.
QString KeyHeldDownText(const std::string& held) {
    return QStringLiteral(
               "on the keyboard %1, which would change the typed characters; the "
               "remaining keys were not sent")
        .arg(QString::fromStdString(held));
}

// The processes that have taken keys, by id and start time (an id is reused only
// by a later process). A script is sent in several calls: once a process has
// taken a key, the focus away from it means the script went astray, also when
// it is seen at the start of a later call.
class KeyedProcesses {
  public:
    static bool Contains(qint64 pid) {
        ProcessStat stat;
        std::lock_guard lock(mutex_);
        return ReadProcessStat(pid, &stat) && keyed_.value(pid, -1) == stat.started;
    }
    static void Add(qint64 pid) {
        ProcessStat stat;
        if (!ReadProcessStat(pid, &stat)) return;
        std::lock_guard lock(mutex_);
        keyed_.removeIf(
            [](QHash<qint64, qint64>::iterator entry) { return !ProcessRuns(entry.key()); });
        keyed_.insert(pid, stat.started);
    }

  private:
    static inline std::mutex mutex_;
    static inline QHash<qint64, qint64> keyed_;
};

// Waits until a window of the process tree has the focus, giving it to the
// topmost shown one when nobody has it, or, with takeFromOthers, when another
// program has it. Returns the focused window, or 0 with *error when none of the
// process has it by the deadline or another program keeps it. `tree` is brought
// up to date.
Window FocusProcessWindow(const XSession& x, qint64 pid, QSet<qint64>& tree,
                          Clock::time_point deadline, bool takeFromOthers, QString* error) {
    Window asked = 0;
    Clock::time_point askedAt;
    for (;;) {
        if (x.Stopped()) {
            SetError(error, ClosingText());
            return 0;
        }
        tree = ProcessTree(pid);
        const Focus focus = ReadFocus(x, tree);
        if (focus.holder == Focus::Holder::Program) return focus.window;
        if (focus.holder == Focus::Holder::Other && !takeFromOthers) {
            SetError(error, FocusMovedText());
            return 0;
        }
        if (!ProcessRuns(pid)) {
            // Once the program has taken keys, it showed a window.
            SetError(error, takeFromOthers
                                ? QStringLiteral("the program ended without showing a window")
                                : QStringLiteral("the program ended during the script; the "
                                                 "remaining keys were not sent"));
            return 0;
        }
        if (Clock::now() >= deadline) {
            SetError(error, QStringLiteral("the program showed no window that could take "
                                           "the keys"));
            return 0;
        }
        if (const Window top = TopWindow(x, tree)) {
            // Asked through the window manager first; directly, and again on each
            // round it is still elsewhere, when there is none or it has not
            // obliged within half a second.
            const bool throughManager = WindowManagerActivates(x);
            if (top != asked) {
                asked = top, askedAt = Clock::now();
                XRaiseWindow(x.display(), top);
                if (throughManager) xdo_activate_window(x.xdo(), top);
            }
            if (!throughManager || Clock::now() - askedAt > milliseconds(500))
                XSetInputFocus(x.display(), top, RevertToParent, CurrentTime);
            XSync(x.display(), False);
        }
        Breathe(milliseconds(20));
    }
}

// Returns once the focused window of the process has handled the keys sent so
// far and whatever they made it do: the second round reaches a dialog the keys
// opened.
void WaitUntilTaken(const XSession& x, qint64 pid) {
    for (int round = 0; round < 2 && !x.Stopped(); ++round) {
        XSync(x.display(), False);
        const QSet<qint64> tree = ProcessTree(pid);
        const Focus focus = ReadFocus(x, tree);
        Window target = focus.window;
        if (focus.holder != Focus::Holder::Program) {
            // The keys closed the window that had the focus: ask the program's top one.
            if (!(target = TopWindow(x, tree))) return;
        }
        Settle(x, target);
        BreatheFor(x, milliseconds(20));
    }
}

// Types keys into the focused window of a process, each key only while that
// window has the focus and no other program holds the keyboard.
class Typist {
  public:
    Typist(const XSession& x, KeyboardWatch& watch, qint64 pid, milliseconds windowWait,
           QString* error)
        : x_(x),
          watch_(watch),
          pid_(pid),
          windowWait_(windowWait),
          deadline_(Clock::now() + windowWait),
          error_(error),
          keyed_(KeyedProcesses::Contains(pid)),
          tree_(ProcessTree(pid)),
          hidden_(XCreateWindow(x.display(), DefaultRootWindow(x.display()), 0, 0, 1, 1, 0,
                                CopyFromParent, InputOnly, CopyFromParent, 0, nullptr)),
          keys_(x.display()),
          held_(x.display()) {
        // dosbox takes a key by its place and gives it the meaning it has on a
        // US keyboard (its own DOS layout is held at US): each character goes
        // as the key that types it there, whatever the X layout.
        if (IsDosbox(pid)) places_.emplace(x.display());
    }
    // What the keyboard held is put back by keys only while the program has
    // the focus: they go to the focused window.
    ~Typist() {
        {
            ServerGrab grab(x_.display());
            held_.PutBack(ReadFocus(x_, tree_).holder == Focus::Holder::Program);
        }
        XDestroyWindow(x_.display(), hidden_);
    }
    Typist(const Typist&) = delete;
    Typist& operator=(const Typist&) = delete;

    // Enter, or Alt with a letter: Alt_L is held down around the letter's key.
    bool Press(KeySym sym, bool alt) {
        Stroke stroke = StrokeFor(sym);
        const KeyCode altKey = !alt      ? 0
                               : places_ ? places_->For(XK_Alt_L).code
                                         : XKeysymToKeycode(x_.display(), XK_Alt_L);
        if (!stroke.code || (alt && !altKey)) {
            SetError(error_, QStringLiteral("the keyboard has no key for %1%2")
                                 .arg(alt ? QStringLiteral("Alt+") : QString(),
                                      QString::fromLatin1(XKeysymToString(sym))));
            return false;
        }
        if (alt) stroke.held.insert(stroke.held.begin(), altKey);
        return Send(stroke);
    }

    bool Type(char32_t c) {
        const KeySym sym = CharKeysym(c);
        const Stroke stroke = StrokeFor(sym);
        return stroke.code ? Send(stroke) : TypeUnmapped(sym, c);
    }

  private:
    Stroke StrokeFor(KeySym sym) const { return places_ ? places_->For(sym) : keys_.For(sym); }

    // Sends one key as one step for the X server: with the server held, the
    // focus is checked and the key pressed and released only when a window of
    // the process has it and no other program holds the keyboard (nobody, or
    // the process itself: its open menu, or dosbox's captured mouse), then the
    // server has carried out the key before it is let go. The key's events, its
    // modifiers' included, go out in one flush, so that this program never
    // leaves a key held down in the server, even when it is killed. Before the
    // process has taken a key, the focus is given to it when needed; afterwards,
    // the focus on another program's window ends the keys. A keyboard held by
    // another program is waited for like the focus, then ends the keys.
    bool Send(const Stroke& stroke) {
        Display* d = x_.display();
        const Clock::time_point until = FocusDeadline();
        for (;;) {
            // The close (a termination signal among them) is learnt from this
            // program's events, which run between keys and in every wait.
            if (x_.Stopped()) {
                SetError(error_, ClosingText());
                return false;
            }
            KeyboardWatch::Holder holder = KeyboardWatch::Holder::Nobody;
            bool held = false;
            std::string pressed;  // what the keyboard holds that changes characters
            {
                ServerGrab grab(d);
                if (ReadFocus(x_, tree_).holder == Focus::Holder::Program) {
                    holder = watch_.HolderNow(x_, hidden_, tree_);
                    held = holder != KeyboardWatch::Holder::Nobody &&
                           holder != KeyboardWatch::Holder::Program;
                    if (!held) {
                        held_.SetAside();
                        held = !(pressed = held_.Now()).empty();
                    }
                    if (!held) {
                        for (const KeyCode key : stroke.held) XTestFakeKeyEvent(d, key, True, 0);
                        XTestFakeKeyEvent(d, stroke.code, True, 0);
                        XTestFakeKeyEvent(d, stroke.code, False, 0);
                        for (auto key = stroke.held.rbegin(); key != stroke.held.rend(); ++key)
                            XTestFakeKeyEvent(d, *key, False, 0);
                        XSync(d, False);
                        break;
                    }
                }
            }
            if (!held) {
                if (!FocusProcessWindow(x_, pid_, tree_, until, !keyed_, error_)) return false;
            } else if (Clock::now() < until) {
                Breathe(milliseconds(20));
            } else {
                SetError(error_, pressed.empty() ? KeyboardHeldText(holder, pid_)
                                                 : KeyHeldDownText(pressed));
                return false;
            }
        }
        if (!keyed_) KeyedProcesses::Add(pid_), keyed_ = true;
        Breathe(kKeyPause);
        return true;
    }

    // The first key waits for the program's window within the call's bound;
    // later ones wait as long again for the focus to come back from nobody.
    Clock::time_point FocusDeadline() const {
        return keyed_ ? Clock::now() + windowWait_ : deadline_;
    }

    // Types a character the keyboard map lacks on a free key code bound to it.
    // The code stays bound until the whole sending has ended, after the wait
    // for the program: some programs read a key's character only when they
    // handle the key, later than they read the key itself (wine does), and
    // would find nothing on a code freed meanwhile. A character that comes
    // again uses the same code. Once bound, the program is let learn the new
    // map before the key; the waits for it lie outside the key's server grab.
    bool TypeUnmapped(KeySym sym, char32_t c) {
        const Window target = FocusProcessWindow(x_, pid_, tree_, FocusDeadline(), !keyed_, error_);
        if (!target) return false;
        std::unique_ptr<SpareKey>& spare = spares_[sym];
        if (!spare) {
            spare = std::make_unique<SpareKey>(x_.display(), sym);
            if (!spare->Code()) {
                spares_.erase(sym);
                SetError(error_,
                         QStringLiteral("no free key to type %1").arg(QString::fromUcs4(&c, 1)));
                return false;
            }
            Settle(x_, target);
        }
        Stroke key;
        key.code = spare->Code();
        return Send(key);
    }

    const XSession& x_;
    KeyboardWatch& watch_;
    const qint64 pid_;
    const milliseconds windowWait_;
    const Clock::time_point deadline_;
    QString* const error_;
    bool keyed_;
    QSet<qint64> tree_;    // brought up to date when the focus is found elsewhere
    const Window hidden_;  // never shown: asks whether another program holds the keyboard
    const KeyMap keys_;
    std::optional<UsKeyPlaces> places_;  // for dosbox: the keys by their US places
    HeldKeys held_;                      // set aside before the first key, put back at the end
    std::map<KeySym, std::unique_ptr<SpareKey>> spares_;  // freed when the sending ends
};

// Why keys can't be typed on the session's display; empty when they can.
QString CannotType(const XSession& x) {
    if (!x.Open()) return QStringLiteral("there is no X11 display to send keystrokes to");
    int event = 0, xerror = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(x.display(), &event, &xerror, &major, &minor))
        return QStringLiteral(
            "the X11 display takes no typed keys: it lacks the XTEST extension, which typing "
            "into another program needs");
    return QString();
}

}  // namespace

QString ShownKeys(const KeySequence& keys) {
    QString shown;
    for (const KeyStroke& key : keys) {
        switch (key.kind) {
            case KeyStroke::Kind::Text:
                shown += key.text;
                break;
            case KeyStroke::Kind::Alt:
                shown += QLatin1Char('%') + key.text;
                break;
            case KeyStroke::Kind::Enter:
                shown += QStringLiteral("{enter}");
                break;
        }
    }
    return shown;
}

QString KeysCannotBeTyped() {
    const XSession x;
    return CannotType(x);
}

bool SendKeysToProcess(qint64 pid, const KeySequence& keys, bool wait, milliseconds windowWait,
                       KeyboardWatch& watch, QString* error, std::function<bool()> stop) {
    XSession x(std::move(stop));
    if (const QString why = CannotType(x); !why.isEmpty()) {
        SetError(error, why);
        return false;
    }
    if (pid <= 0) {
        SetError(error, QStringLiteral("no program was started to take the keys"));
        return false;
    }
    Typist typist(x, watch, pid, windowWait, error);
    for (const KeyStroke& key : keys) {
        bool sent = true;
        switch (key.kind) {
            case KeyStroke::Kind::Text:
                for (const char32_t c : key.text.toUcs4())
                    if (!(sent = typist.Type(c))) break;
                break;
            case KeyStroke::Kind::Alt:
                sent = typist.Press(CharKeysym(key.text.toLower().toUcs4().value(0)), true);
                break;
            case KeyStroke::Kind::Enter:
                sent = typist.Press(XK_Return, false);
                break;
        }
        if (!sent) return false;
    }
    if (wait) WaitUntilTaken(x, pid);
    return true;
}

LockSetAside::LockSetAside() {
    const XSession x;
    if (x.Open() && (wasOn_ = LockOn(x.display()))) {
        SetLock(x.display(), false);
        XSync(x.display(), False);
    }
}

LockSetAside::~LockSetAside() {
    const XSession x;
    if (wasOn_ && x.Open()) {
        SetLock(x.display(), true);
        XSync(x.display(), False);
    }
}

bool WaitForWindowTitle(qint64 pid, const QString& ending, milliseconds wait, QString* error,
                        std::function<bool()> stop) {
    XSession x(std::move(stop));
    if (!x.Open()) {
        SetError(error, QStringLiteral("there is no X11 display to find the program's window on"));
        return false;
    }
    const Clock::time_point deadline = Clock::now() + wait;
    const QString wanted = ending.simplified();
    for (;;) {
        QStringList titles;
        for (const Window window : ShownWindows(x, ProcessTree(pid))) {
            titles << Title(x, window).simplified();
            if (titles.last().endsWith(wanted)) return true;
        }
        if (!ProcessRuns(pid)) {
            SetError(error, QStringLiteral("the program ended before it ran"));
            return false;
        }
        if (x.Stopped()) {
            SetError(error, ClosingText());
            return false;
        }
        if (Clock::now() >= deadline) {
            SetError(error, QStringLiteral("the program's window never showed \"%1\"; its "
                                           "titles: %2")
                                .arg(wanted, titles.join(QStringLiteral(", "))));
            return false;
        }
        Breathe(milliseconds(10));
    }
}
