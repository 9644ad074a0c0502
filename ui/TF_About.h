// The about box: the program's name and version, the support page, thanks to the
// libraries it is built on, and the copyright line. One instance lives from start
// to end of the program; the main window shows it modally with exec() as often as
// asked, and every opening shows the same content. Its parts are made when it is
// first shown, so that they cost nothing at start.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TF_About : public QDialog
{
    Q_OBJECT

public:
    // Opens a URL given as Shift_JIS bytes. The main window hands in its editor
    // support's OpenUrl, so that the registered browser is used when one is set.
    using UrlOpener = std::function<void(const std::string& url)>;

    explicit TF_About(QWidget* parent = nullptr);

    // Without an opener the desktop's default handler opens the page.
    void SetUrlOpener(UrlOpener opener);

    // A click anywhere in the site field opens the support page.
    void Edit_SiteClick();
    // Closes the box; the modal call returns and the box is kept for the next call.
    void Button1Click();

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void FormCreate();
    void CentreOnScreen();

    QLabel* Image1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Label_Name = nullptr;
    QLabel* Label_Copyright = nullptr;
    QPushButton* Button1 = nullptr;
    QLineEdit* Edit_Site = nullptr;
    QLabel* Label_Ver = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    UrlOpener OpenUrl;
};
