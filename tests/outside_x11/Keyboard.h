#pragma once

// Xlib's macros clash with Qt's and gtest's names: include this header last.
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

// The display's keyboard as a user leaves it: keys held down, Caps Lock and the
// keyboard layout.
class Keyboard {
  public:
    Keyboard() : d_(XOpenDisplay(nullptr)) {}
    ~Keyboard() {
        for (const KeySym key : {XK_Control_L, XK_Shift_L, XK_Alt_L}) Hold(key, false);
        XkbLockModifiers(d_, XkbUseCoreKbd, LockMask, 0);
        if (!layout_.empty()) std::system(("setxkbmap " + layout_).c_str());
        XCloseDisplay(d_);
    }
    // setxkbmap's arguments ("de", "us -variant dvorak"); the layout before
    // comes back at the end.
    bool Layout(const std::string& layout) {
        if (layout_.empty()) layout_ = Query();
        return std::system(("setxkbmap " + layout).c_str()) == 0;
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
    // The current layout and variant as setxkbmap's arguments.
    static std::string Query() {
        std::string layout = "us", variant;
        char line[256];
        FILE* out = popen("setxkbmap -query", "r");
        while (out && std::fgets(line, sizeof line, out)) {
            char value[200];
            if (std::sscanf(line, "layout: %199s", value) == 1) layout = value;
            if (std::sscanf(line, "variant: %199s", value) == 1) variant = value;
        }
        if (out) pclose(out);
        return layout + (variant.empty() ? "" : " -variant " + variant);
    }

    Display* d_;
    std::string layout_;
};
