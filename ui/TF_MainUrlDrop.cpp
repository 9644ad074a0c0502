// The URL drop area: links dragged from a browser become an empty line, the
// page's title and the link at the end of the memo.
#include "MemoEdit.h"
#include "StringEx.h"
#include "TF_Main.h"

#include <QEvent>
#include <QToolButton>

namespace {

// While the area is open it fills the memo column, also when the window is resized.
class TDropAreaFill : public QObject
{
public:
    explicit TDropAreaFill(TF_Main& window)
        : QObject(window.Panel_Url_Drag)
        , Window(window)
    {
        setObjectName(QStringLiteral("DropAreaFill"));
        window.Pa_Buttons->installEventFilter(this);
    }

    void Apply()
    {
        if (Window.SpeedButton_GetUrl->isChecked())
            Window.Panel_Url_Drag->setGeometry(Window.Pa_Buttons->rect());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == Window.Pa_Buttons && event->type() == QEvent::Resize)
            Apply();
        return false;
    }

private:
    TF_Main& Window;
};

} // namespace

void TF_Main::SpeedButton_GetUrlClick(QObject*)
{
    if (SpeedButton_GetUrl->isChecked()) {
        auto* fill = Panel_Url_Drag->findChild<TDropAreaFill*>(QStringLiteral("DropAreaFill"));
        if (fill == nullptr)
            fill = new TDropAreaFill(*this);
        fill->Apply();
        RichEdit_Url_Drag->clear();
    } else {
        // 0 pixels high: the memo buttons show again.
        Panel_Url_Drag->setGeometry(0, 0, Panel_Url_Drag->width(), 0);
    }
}

void TF_Main::RichEdit_Url_DragChange(QObject*)
{
    TStringEx text;
    text.SetText(RichEdit_Url_Drag->TextBytes());
    text.TrimText();
    // Exact bytes: "HTTP://" is no link. The whole text is one URL, lines and all.
    if (text.Contains("http")) {
        const std::string title = Support->FetchTitle(text.Text);
        Support->AppendLine("");
        Support->AppendLine(title);
        Support->AppendLine(text.Text);
        Support->MoveToEnd();
    }
    // Emptying is a change of its own; an area already empty needs no second one.
    if (!RichEdit_Url_Drag->document()->isEmpty())
        RichEdit_Url_Drag->clear();
}
