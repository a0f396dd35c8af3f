#pragma once

// The keyboard's map, for typing characters as keys: which key and modifiers
// type a character, and a spare key for a character no key types.
//
// Xlib's headers define macros that clash with Qt's: include this header after
// every Qt header.

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <map>
#include <string>
#include <vector>

namespace x11 {

// The keysym of a character: Latin-1 keysyms are their code points, the others
// Unicode keysyms.
KeySym CharKeysym(char32_t c);

// One key as sent: the modifier keys held down around it, in order, and the key.
struct Stroke {
    std::vector<KeyCode> held;
    KeyCode code = 0;  // 0: no key types it
};

// The keyboard's map, read once for a whole sending: which key types a keysym
// in the keyboard's current group (read at each key), and which modifier keys
// its level needs (Shift, the level-3 shift...).
class KeyMap {
  public:
    explicit KeyMap(Display* d);
    ~KeyMap();
    KeyMap(const KeyMap&) = delete;
    KeyMap& operator=(const KeyMap&) = delete;

    // No key (code 0) when the keysym lies at no level reachable without Lock
    // (which would stay locked) or without a modifier that no key sets.
    Stroke For(KeySym sym) const;

  private:
    // The key that sets modifier bit `bit` when pressed alone; 0 when none does.
    KeyCode ModifierKey(int bit) const;

    Display* d_;
    XkbDescPtr keyboard_;
    XModifierKeymap* modifiers_;
};

// The keys of a US keyboard by their place, whatever layout the X keyboard
// has: for a program that reads a key by where it lies on the keyboard and
// gives it the meaning it has on a US keyboard (dosbox passes the key's place
// to DOS, which reads it with its US layout).
class UsKeyPlaces {
  public:
    explicit UsKeyPlaces(Display* d);

    // The key and Shift that type the keysym (a printable ASCII character,
    // Return or Alt_L) on a US keyboard; no key (code 0) for any other keysym
    // or when the keyboard lacks the place.
    Stroke For(KeySym sym) const;

  private:
    KeyCode Code(const std::string& place) const;

    std::map<std::string, KeyCode> codes_;  // by the keyboard's name of the place
};

// Whether Lock (Caps Lock or Shift Lock) is on; setting it sends no key event,
// so a program that keeps its own lock state (DOS does) sees no change, and
// the others learn it from the keyboard's state in the next key's event.
bool LockOn(Display* d);
void SetLock(Display* d, bool on);

// What the keyboard holds that would change the characters typed: modifier
// keys held down (Shift, Ctrl, Alt, AltGr...) and a locked Lock (Caps Lock or
// Shift Lock). It is set aside, the keys released and the lock cleared, and put
// back. The keys' events go to the focused window: call both under a server
// grab while the receiving program has the focus.
class HeldKeys {
  public:
    explicit HeldKeys(Display* d) : d_(d) {}
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

    // The first call sets aside what the keyboard holds; later ones do nothing.
    void SetAside();
    // Puts back what was set aside; without keys (the focus is elsewhere) the
    // released keys stay released.
    void PutBack(bool keys);
    // What the keyboard holds now that changes typed characters, said for the
    // user ("Control_L is held down", "Caps Lock is on"); empty when nothing.
    std::string Now() const;

  private:
    Display* d_;
    bool setAside_ = false;
    std::vector<KeyCode> released_;
    bool unlocked_ = false;
};

// A key code that no key of the keyboard uses, bound to a keysym for as long as
// it lives, to type a character the keyboard map lacks; unbound when it ends.
class SpareKey {
  public:
    SpareKey(Display* d, KeySym sym);
    ~SpareKey();
    SpareKey(const SpareKey&) = delete;
    SpareKey& operator=(const SpareKey&) = delete;

    // 0 when every key code is in use.
    KeyCode Code() const { return static_cast<KeyCode>(code_); }

  private:
    // Whether the keyboard extension's map has the keysym on the code.
    bool Types(int code, KeySym sym) const;
    void Unbind(int code) const;

    Display* d_;
    int code_ = 0;
    int per_ = 0;
};

}  // namespace x11
