// TF_View: the viewer window, a throw-away copy of the main window's memo that
// is never saved. One instance, F_View, made by the program entry.
//
// Ownership: the window owns Support, bound to RichEdit1.
#pragma once

#include "EditSupport.h"

#include <QWidget>
#include <memory>
#include <string>

class TMemoEdit;

class TF_View : public QWidget
{
    Q_OBJECT

public:
    explicit TF_View(QWidget* parent = nullptr);
    ~TF_View() override;

    // Empties the caption and the editor.
    void ResetView();
    // The viewer keeps its own copy of the main window's browser path, taken once
    // at the main window's first show.
    void TakeBrowserPath(const std::string& path);

    TMemoEdit* RichEdit1 = nullptr;
    std::unique_ptr<TEditSupport> Support;
};
