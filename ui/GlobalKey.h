// A key that shows and hides Rivuka from anywhere on an X11 desktop: a passive
// grab of the key on the root window (xcb), taken with Caps Lock and Num Lock in
// every state so that they do not stop it. Wayland lets no program grab a key;
// there the desktop binds `rivuka --toggle` to one (see the guide).
#pragma once

#include <QAbstractNativeEventFilter>
#include <QKeySequence>
#include <QObject>
#include <QString>
#include <cstdint>

class TGlobalKey : public QObject, private QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit TGlobalKey(QObject* parent = nullptr);
    ~TGlobalKey() override;

    // Whether keys can be grabbed here (an X11 display).
    static bool Available();

    // Grabs key (its first combination) in place of the key grabbed before; an
    // empty key only lets the old one go. The message for the user when the key
    // cannot be taken (another program holds it, it is no key of this keyboard),
    // and then the key grabbed before stays; empty on success.
    QString Grab(const QKeySequence& key);
    void Release();
    QKeySequence Key() const { return Grabbed; }

signals:
    void Pressed();

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    QKeySequence Grabbed;
    std::uint8_t KeyCode = 0; // 0: nothing grabbed
    std::uint16_t Modifiers = 0;
    bool Held = false; // pressed and not yet released
    std::uint32_t ReleaseTime = 0; // of the last release: a repeat's press has the same
};
