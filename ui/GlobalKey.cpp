#include "GlobalKey.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <memory>
#include <xcb/xcb.h>

namespace {

constexpr std::uint16_t ModifierMask
    = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
// Caps Lock and Num Lock (Mod2 on every common keyboard map) in all four states.
constexpr std::uint16_t LockStates[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

xcb_connection_t* Connection()
{
    // The offscreen platform offers the X11 interface too, without a connection.
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t RootWindow(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The X key symbol of a Qt key without modifiers; 0 when there is none.
std::uint32_t KeySymbol(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<std::uint32_t>(key - Qt::Key_A + 'a');
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return static_cast<std::uint32_t>(key); // Latin-1 symbols are their codes
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return 0xffbe + static_cast<std::uint32_t>(key - Qt::Key_F1);
    struct TPair
    {
        int Key;
        std::uint32_t Symbol;
    };
    static constexpr TPair others[] = {{Qt::Key_Escape, 0xff1b}, {Qt::Key_Tab, 0xff09},
        {Qt::Key_Backspace, 0xff08}, {Qt::Key_Return, 0xff0d}, {Qt::Key_Enter, 0xff8d}, {Qt::Key_Insert, 0xff63},
        {Qt::Key_Delete, 0xffff}, {Qt::Key_Pause, 0xff13}, {Qt::Key_Print, 0xff61}, {Qt::Key_Home, 0xff50},
        {Qt::Key_End, 0xff57}, {Qt::Key_Left, 0xff51}, {Qt::Key_Up, 0xff52}, {Qt::Key_Right, 0xff53},
        {Qt::Key_Down, 0xff54}, {Qt::Key_PageUp, 0xff55}, {Qt::Key_PageDown, 0xff56}};
    for (const TPair& pair : others) {
        if (pair.Key == key)
            return pair.Symbol;
    }
    return 0;
}

// The key code that gives symbol on this keyboard, preferring its plain level; 0
// when no key gives it.
std::uint8_t KeyCodeOf(xcb_connection_t* connection, std::uint32_t symbol)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
        xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr),
        &std::free);
    if (!mapping)
        return 0;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perCode = mapping->keysyms_per_keycode;
    for (int level = 0; level < perCode; ++level) {
        for (int i = 0; i < count; ++i) {
            if (symbols[i * perCode + level] == symbol)
                return static_cast<std::uint8_t>(setup->min_keycode + i);
        }
    }
    return 0;
}

std::uint16_t ModifiersOf(Qt::KeyboardModifiers modifiers)
{
    std::uint16_t mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & Qt::MetaModifier)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

void Ungrab(xcb_connection_t* connection, std::uint8_t keyCode, std::uint16_t modifiers)
{
    for (std::uint16_t lock : LockStates)
        xcb_ungrab_key(connection, keyCode, RootWindow(connection), modifiers | lock);
    xcb_flush(connection);
}

} // namespace

TGlobalKey::TGlobalKey(QObject* parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TGlobalKey::~TGlobalKey()
{
    Release();
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool TGlobalKey::Available()
{
    return Connection() != nullptr;
}

void TGlobalKey::Release()
{
    if (KeyCode != 0) {
        if (xcb_connection_t* connection = Connection())
            Ungrab(connection, KeyCode, Modifiers);
    }
    KeyCode = 0;
    Modifiers = 0;
    Grabbed = {};
}

QString TGlobalKey::Grab(const QKeySequence& key)
{
    if (key.isEmpty()) {
        Release();
        return {};
    }
    const QString name = key.toString(QKeySequence::NativeText);
    xcb_connection_t* connection = Connection();
    if (connection == nullptr)
        return TGlobalKey::tr("このデスクトップ（Wayland）ではキー %1 を登録できません。"
                              "デスクトップの設定で rivuka --toggle をキーに割り当てて下さい")
            .arg(name);
    const QKeyCombination combination = key[0];
    const std::uint32_t symbol = KeySymbol(combination.key());
    const std::uint8_t code = symbol != 0 ? KeyCodeOf(connection, symbol) : 0;
    if (code == 0)
        return TGlobalKey::tr("キー %1 はこのキーボードにないため登録できません").arg(name);
    const std::uint16_t modifiers = ModifiersOf(combination.keyboardModifiers());
    const xcb_window_t root = RootWindow(connection);
    xcb_void_cookie_t cookies[std::size(LockStates)];
    for (std::size_t i = 0; i < std::size(LockStates); ++i) {
        // Reported to the root window even while one of our own windows has the focus.
        cookies[i] = xcb_grab_key_checked(
            connection, 0, root, modifiers | LockStates[i], code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    }
    bool taken = true;
    for (xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
            taken = false;
            std::free(error);
        }
    }
    if (!taken) {
        // BadAccess: another program grabbed the key first. The key grabbed before stays.
        if (code != KeyCode || modifiers != Modifiers)
            Ungrab(connection, code, modifiers);
        return TGlobalKey::tr("キー %1 は別のプログラムが使用しているため登録できません。"
                              "別のキーを選んで下さい")
            .arg(name);
    }
    if (KeyCode != 0 && (KeyCode != code || Modifiers != modifiers))
        Ungrab(connection, KeyCode, Modifiers);
    KeyCode = code;
    Modifiers = modifiers;
    Grabbed = QKeySequence(combination);
    return {};
}

bool TGlobalKey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (KeyCode == 0 || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    if (key->detail != KeyCode)
        return false;
    // A release counts whatever modifiers are still down: they may go up first.
    if (type == XCB_KEY_RELEASE && Held) {
        Held = false;
        ReleaseTime = key->time;
        return false;
    }
    if ((key->state & ModifierMask) != Modifiers)
        return false;
    // A held key repeats: as presses alone (detectable repeat, which Qt asks for)
    // or as a release and a press of the same moment. Only the first press counts.
    if (type == XCB_KEY_RELEASE)
        return true;
    const bool repeat = Held || key->time == ReleaseTime;
    Held = true;
    // Acted on after the event has been handled, as any other command.
    if (!repeat)
        QMetaObject::invokeMethod(this, &TGlobalKey::Pressed, Qt::QueuedConnection);
    return true;
}
