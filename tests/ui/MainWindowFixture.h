// The real main window on the offscreen platform with a data folder of its own,
// and the test's dialogs handed to it (RecordingDialogs.h): error messages are
// recorded, input boxes and warnings take the answers a test queues.
#pragma once

#include "HeldMemo.h"
#include "MemoEdit.h"
#include "RecordingDialogs.h"
#include "SjisBridge.h"
#include "TF_About.h"
#include "TF_Main.h"
#include "TF_View.h"
#include "ToolText.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

// Code page 932 bytes of a UTF-8 literal.
inline std::string Sj(const char* utf8)
{
    return QStringToSjis(QString::fromUtf8(utf8));
}

inline std::string ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing " + path.toStdString() + ">";
    return file.readAll().toStdString();
}

inline std::string FixtureBytes(const char* name)
{
    return ReadBytes(QStringLiteral(RIVUKA_TEST_DATA "/main/") + QString::fromLatin1(name));
}

inline void WriteBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The control named name under parent (controls carry their names as objectName).
template<class T> T* ChildOf(const QObject& parent, const QString& name)
{
    T* child = parent.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name.toStdString();
    return child;
}

class TMainWindowTest : public testing::Test, public TRecordingDialogs
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        // A rescue after a failed end goes to the test's own folders.
        ASSERT_TRUE(Home.isValid());
        PreviousHome = qgetenv("HOME");
        PreviousStateHome = qgetenv("XDG_STATE_HOME");
        qputenv("HOME", QFile::encodeName(Home.path()));
        qputenv("XDG_STATE_HOME", QFile::encodeName(Home.filePath("state")));
        QGuiApplication::clipboard()->clear();
    }

    void TearDown() override
    {
        Window.reset();
        qputenv("HOME", PreviousHome);
        if (PreviousStateHome.isNull())
            qunsetenv("XDG_STATE_HOME");
        else
            qputenv("XDG_STATE_HOME", PreviousStateHome);
    }

    // Makes and shows the window on the test's folder.
    TF_Main* Open()
    {
        Window = std::make_unique<TF_Main>(FolderBytes(), *this);
        Window->SetViewer(Viewer);
        Window->SetAboutBox(About);
        Window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        return Window.get();
    }

    // Destroys the window, which runs the shutdown.
    void Close() { Window.reset(); }

    std::string FolderBytes() const { return QFile::encodeName(Folder.path()).toStdString(); }
    QString PathOf(const QString& name) const { return Folder.filePath(name); }
    // The file of the held memo: this machine's, in the state folder of the data folder.
    QString HeldMemoPath() const { return QFile::decodeName(QByteArray::fromStdString(THeldMemo::FileOf(FolderBytes()))); }
    QStringList FolderEntries() const
    {
        return QDir(Folder.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    // ---- the window's controls, by name ----
    template<class T> T* Child(const QString& name) const { return ChildOf<T>(*Window, name); }
    template<class T> T* Child(const char* name) const { return Child<T>(QString::fromLatin1(name)); }
    QToolButton* SlotButton(int slot) const { return Child<QToolButton>(QStringLiteral("SpeedButton%1").arg(slot + 1)); }

    // ---- what a user does ----
    void ClickSlot(int slot) { QTest::mouseClick(SlotButton(slot), Qt::LeftButton); }
    void ClickTool(TToolText* text, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(text, button);
    }
    void ClickTab(int tab)
    {
        QTabBar* bar = Child<QTabBar>("TabControl1");
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
    }
    void ToggleMode() { ClickTool(Child<TToolText>("StaticText_Edit_Enable")); }
    void Type(const QString& text) { QTest::keyClicks(Child<TMemoEdit>("RichEdit"), text); }
    void PressReturn() { QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_Return); }
    // Text that comes from an input method (Japanese typing).
    void Commit(const QString& text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(Child<TMemoEdit>("RichEdit"), &event);
    }

    // ---- what the user sees ----
    std::string EditorText() const { return Window->Support().GetText(); }
    TButtonsMemo& Page(int page) const { return *Window->Memos().Pages().Pages[page]; }
    std::string Caption(int slot) const { return QStringToSjis(SlotButton(slot)->text()); }
    int CheckedSlot() const
    {
        for (int i = 0; i < SlotCount; ++i) {
            if (SlotButton(i)->isChecked())
                return i;
        }
        return -1;
    }

    QTemporaryDir Folder;
    std::unique_ptr<TF_Main> Window;
    TF_View* Viewer = nullptr; // handed to the window that Open makes
    TF_About* About = nullptr;
    QTemporaryDir Home; // HOME and XDG_STATE_HOME of the test

private:
    QByteArray PreviousHome;
    QByteArray PreviousStateHome;
};
