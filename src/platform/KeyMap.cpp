#include "platform/KeyMap.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstring>

namespace x11 {

KeySym CharKeysym(char32_t c) {
    if ((c >= 0x20 && c <= 0x7e) || (c >= 0xa0 && c <= 0xff)) return c;
    return 0x01000000 | c;
}

KeyMap::KeyMap(Display* d)
    : d_(d),
      keyboard_(XkbGetMap(d, XkbKeyTypesMask | XkbKeySymsMask | XkbKeyActionsMask, XkbUseCoreKbd)),
      modifiers_(XGetModifierMapping(d)) {}

KeyMap::~KeyMap() {
    if (modifiers_) XFreeModifiermap(modifiers_);
    if (keyboard_) XkbFreeKeyboard(keyboard_, 0, True);
}

Stroke KeyMap::For(KeySym sym) const {
    Stroke stroke;
    XkbStateRec state{};
    if (!keyboard_ || !modifiers_ || XkbGetState(d_, XkbUseCoreKbd, &state) != Success)
        return stroke;
    for (int code = keyboard_->min_key_code; code <= keyboard_->max_key_code && !stroke.code;
         ++code) {
        const int groups = XkbKeyNumGroups(keyboard_, code);
        if (groups == 0) continue;
        const int group = state.group % groups;  // a group out of range wraps
        const XkbKeyTypePtr type = XkbKeyKeyType(keyboard_, code, group);
        for (int level = 0; level < type->num_levels && !stroke.code; ++level) {
            if (XkbKeySymEntry(keyboard_, code, level, group) != sym) continue;
            // Level 0 needs no modifier; the others the first way in to them.
            int mask = level == 0 ? 0 : -1;
            for (int i = 0; i < type->map_count && mask < 0; ++i) {
                const XkbKTMapEntryRec& entry = type->map[i];
                if (entry.active && entry.level == level && !(entry.mods.mask & LockMask))
                    mask = entry.mods.mask;
            }
            std::vector<KeyCode> held;
            for (int bit = 0; bit < 8 && mask > 0; ++bit)
                if (mask & (1 << bit)) held.push_back(ModifierKey(bit));
            if (mask >= 0 && std::find(held.begin(), held.end(), 0) == held.end())
                stroke.held = held, stroke.code = static_cast<KeyCode>(code);
        }
    }
    return stroke;
}

KeyCode KeyMap::ModifierKey(int bit) const {
    for (int i = 0; i < modifiers_->max_keypermod; ++i) {
        const KeyCode code = modifiers_->modifiermap[bit * modifiers_->max_keypermod + i];
        const XkbAction* action = code ? XkbKeyActionEntry(keyboard_, code, 0, 0) : nullptr;
        if (action && action->type == XkbSA_SetMods) return code;
    }
    return 0;
}

namespace {

// A row of a US keyboard: its places' names are the prefix and the place's
// number from 01; each types the lower character, with Shift the upper one.
struct UsRow {
    const char* prefix;
    const char* lower;
    const char* upper;
};
constexpr UsRow kUsRows[] = {
    {"AE", "1234567890-=", "!@#$%^&*()_+"},
    {"AD", "qwertyuiop[]", "QWERTYUIOP{}"},
    {"AC", "asdfghjkl;'", "ASDFGHJKL:\""},
    {"AB", "zxcvbnm,./", "ZXCVBNM<>?"},
    {"TLDE", "`", "~"},
    {"BKSL", "\\", "|"},
    {"SPCE", " ", " "},
};

}  // namespace

UsKeyPlaces::UsKeyPlaces(Display* d) {
    XkbDescPtr keyboard = XkbGetMap(d, 0, XkbUseCoreKbd);
    if (!keyboard) return;
    if (XkbGetNames(d, XkbKeyNamesMask, keyboard) == Success && keyboard->names &&
        keyboard->names->keys)
        for (int code = keyboard->min_key_code; code <= keyboard->max_key_code; ++code) {
            const char* name = keyboard->names->keys[code].name;
            codes_.emplace(std::string(name, strnlen(name, XkbKeyNameLength)),
                           static_cast<KeyCode>(code));
        }
    XkbFreeKeyboard(keyboard, 0, True);
}

KeyCode UsKeyPlaces::Code(const std::string& place) const {
    const auto found = codes_.find(place);
    return found == codes_.end() ? 0 : found->second;
}

Stroke UsKeyPlaces::For(KeySym sym) const {
    Stroke stroke;
    if (sym == XK_Return) stroke.code = Code("RTRN");
    if (sym == XK_Alt_L) stroke.code = Code("LALT");
    if (stroke.code || sym < 0x20 || sym > 0x7e) return stroke;
    const char c = static_cast<char>(sym);
    for (const UsRow& row : kUsRows) {
        const char* at = std::strchr(row.lower, c);
        const bool shifted = !at && (at = std::strchr(row.upper, c));
        if (!at) continue;
        // A row of one place is named by its prefix alone.
        std::string place = row.prefix;
        if (row.lower[1]) {
            const int number = static_cast<int>(at - (shifted ? row.upper : row.lower)) + 1;
            place += static_cast<char>('0' + number / 10);
            place += static_cast<char>('0' + number % 10);
        }
        const KeyCode shift = Code("LFSH");
        if ((stroke.code = shifted && !shift ? 0 : Code(place)) && shifted)
            stroke.held.push_back(shift);
        break;
    }
    return stroke;
}

namespace {

// The keys that set a modifier bit in `mask` (any of them: 0xff) and are held
// down now.
std::vector<KeyCode> ModifierKeysDown(Display* d, int mask) {
    std::vector<KeyCode> down;
    char keys[32] = {};
    XQueryKeymap(d, keys);
    XModifierKeymap* modifiers = XGetModifierMapping(d);
    if (!modifiers) return down;
    for (int i = 0; i < 8 * modifiers->max_keypermod; ++i) {
        const KeyCode code = modifiers->modifiermap[i];
        if (code && (mask & (1 << (i / modifiers->max_keypermod))) &&
            (keys[code / 8] & (1 << (code % 8))) &&
            std::find(down.begin(), down.end(), code) == down.end())
            down.push_back(code);
    }
    XFreeModifiermap(modifiers);
    return down;
}

}  // namespace

bool LockOn(Display* d) {
    XkbStateRec state{};
    return XkbGetState(d, XkbUseCoreKbd, &state) == Success && (state.locked_mods & LockMask);
}

void SetLock(Display* d, bool on) {
    XkbLockModifiers(d, XkbUseCoreKbd, LockMask, on ? LockMask : 0);
}

void HeldKeys::SetAside() {
    if (setAside_) return;
    setAside_ = true;
    released_ = ModifierKeysDown(d_, 0xff);
    for (const KeyCode code : released_) XTestFakeKeyEvent(d_, code, False, 0);
    if ((unlocked_ = LockOn(d_))) SetLock(d_, false);
    XSync(d_, False);
}

void HeldKeys::PutBack(bool keys) {
    if (unlocked_) SetLock(d_, true);
    if (keys)
        for (const KeyCode code : released_) XTestFakeKeyEvent(d_, code, True, 0);
    setAside_ = unlocked_ = false, released_.clear();
    XSync(d_, False);
}

std::string HeldKeys::Now() const {
    XkbStateRec state{};
    if (XkbGetState(d_, XkbUseCoreKbd, &state) != Success) return std::string();
    if (state.locked_mods & LockMask) return "Caps Lock is on";
    const int mods = state.base_mods | state.latched_mods;
    if (!mods) return std::string();
    const std::vector<KeyCode> down = ModifierKeysDown(d_, mods);
    const char* name =
        down.empty() ? nullptr : XKeysymToString(XkbKeycodeToKeysym(d_, down.front(), 0, 0));
    return (name ? std::string(name) : std::string("a modifier key")) + " is held down";
}

SpareKey::SpareKey(Display* d, KeySym sym) : d_(d) {
    int low = 0, high = 0;
    XDisplayKeycodes(d, &low, &high);
    KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(low), high - low + 1, &per_);
    if (!map || per_ <= 0) {
        if (map) XFree(map);
        return;
    }
    // The lowest free code that takes the keysym: wine gives the keys its
    // layout does not know its spare virtual keys in ascending order of their
    // codes until it runs out, and drops a key that got none (codes near the
    // top of a full map get none); the keyboard extension may refuse a code
    // outside the keyboard's own range.
    std::vector<KeySym> syms(per_, NoSymbol);
    std::fill(syms.begin(), syms.begin() + std::min(per_, 2), sym);
    for (int code = low; code <= high && !code_; ++code) {
        if (std::any_of(map + (code - low) * per_, map + (code - low + 1) * per_,
                        [](KeySym used) { return used != NoSymbol; }))
            continue;
        XChangeKeyboardMapping(d_, code, per_, syms.data(), 1);
        XSync(d_, False);
        if (Types(code, sym))
            code_ = code;
        else
            Unbind(code);
    }
    XFree(map);
}

bool SpareKey::Types(int code, KeySym sym) const {
    const XkbDescPtr keyboard = XkbGetMap(d_, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    if (!keyboard) return false;
    const bool types = code >= keyboard->min_key_code && code <= keyboard->max_key_code &&
                       XkbKeyNumSyms(keyboard, code) > 0 &&
                       XkbKeySymEntry(keyboard, code, 0, 0) == sym;
    XkbFreeKeyboard(keyboard, 0, True);
    return types;
}

void SpareKey::Unbind(int code) const {
    std::vector<KeySym> syms(per_, NoSymbol);
    XChangeKeyboardMapping(d_, code, per_, syms.data(), 1);
    XSync(d_, False);
}

SpareKey::~SpareKey() {
    if (code_) Unbind(code_);
}

}  // namespace x11
