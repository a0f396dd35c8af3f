#pragma once

// Xlib's macros clash with Qt's and gtest's names: include this header last.
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <utility>

// The display's keyboard as a user leaves it: keys held down and Caps Lock.
class Keyboard {
  public:
    Keyboard() : d_(XOpenDisplay(nullptr)) {}
    ~Keyboard() {
        for (const KeySym key : {XK_Control_L, XK_Shift_L, XK_Alt_L}) Hold(key, false);
        XkbLockModifiers(d_, XkbUseCoreKbd, LockMask, 0);
        XCloseDisplay(d_);
    }
    void Hold(KeySym key, bool down) {
        XTestFakeKeyEvent(d_, XKeysymToKeycode(d_, key), down, 0);
        XSync(d_, False);
    }
    void CapsLock() {
        XkbLockModifiers(d_, XkbUseCoreKbd, LockMask, LockMask);
        XSync(d_, False);
    }
    // The modifiers held and locked.
    std::pair<int, int> State() {
        XkbStateRec state{};
        XkbGetState(d_, XkbUseCoreKbd, &state);
        return {state.base_mods, state.locked_mods};
    }

  private:
    Display* d_;
};
