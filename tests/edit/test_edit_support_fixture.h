// A shown top-level window with one editor and its TEditSupport, on the
// offscreen platform, for the editor tests.
#pragma once

#include "EditSupport.h"
#include "MemoEdit.h"
#include "SjisBridge.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// Code page 932 bytes of a UTF-8 literal.
inline std::string Sj(const char* utf8)
{
    return QStringToSjis(QString::fromUtf8(utf8));
}

// n lines "line 0" .. "line n-1", each ended by CR LF.
inline std::string NumberedLines(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    return text;
}

class TEditorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Window = std::make_unique<QWidget>();
        Window->setObjectName("F_Test");
        auto* layout = new QVBoxLayout(Window.get());
        Other = new QWidget(Window.get());
        Other->setFocusPolicy(Qt::StrongFocus);
        Editor = new TMemoEdit(Window.get());
        Editor->setFont(QFont("DejaVu Sans Mono", 10));
        layout->addWidget(Other);
        layout->addWidget(Editor);
        Window->resize(360, 240);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        Window->activateWindow();
        QApplication::processEvents();
        Support.Editor = Editor;
        Support.OwnerForm = Window.get();
        QGuiApplication::clipboard()->clear();
    }

    void TearDown() override
    {
        Window.reset();
        TEditSupport::ClickDeadline = 0;
        TEditSupport::ClickCaretPos = 0;
    }

    // Puts the keyboard focus on the other widget, away from the editor.
    void FocusElsewhere()
    {
        Other->setFocus();
        QApplication::processEvents();
    }

    // Rows that fit in the editor's view.
    int VisibleRows() const
    {
        return Editor->viewport()->height() / QFontMetrics(Editor->font()).lineSpacing();
    }

    std::unique_ptr<QWidget> Window;
    QWidget* Other = nullptr;
    TMemoEdit* Editor = nullptr;
    TEditSupport Support;
};
