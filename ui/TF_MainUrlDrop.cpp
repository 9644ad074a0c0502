// The URL drop area: links dragged from a browser become an empty line, the
// page's title and the link at the end of the memo.
#include "MemoEdit.h"
#include "StringEx.h"
#include "TF_Main.h"

#include <QEvent>
#include <QFrame>
#include <QToolButton>

namespace {

// While the area is open it fills the memo column, also when the window is resized.
// Q_OBJECT: findChild finds it by its type.
class TDropAreaFill : public QObject
{
    Q_OBJECT

public:
    explicit TDropAreaFill(const TMainControls& controls)
        : QObject(controls.Panel_Url_Drag)
        , Controls(controls)
    {
        setObjectName(QStringLiteral("DropAreaFill"));
        controls.Pa_Buttons->installEventFilter(this);
    }

    void Apply()
    {
        if (Controls.SpeedButton_GetUrl->isChecked())
            Controls.Panel_Url_Drag->setGeometry(Controls.Pa_Buttons->rect());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == Controls.Pa_Buttons && event->type() == QEvent::Resize)
            Apply();
        return false;
    }

private:
    const TMainControls& Controls;
};

} // namespace

void TF_Main::SpeedButton_GetUrlClick(QObject*)
{
    if (SpeedButton_GetUrl->isChecked()) {
        auto* fill = Panel_Url_Drag->findChild<TDropAreaFill*>(QStringLiteral("DropAreaFill"));
        if (fill == nullptr)
            fill = new TDropAreaFill(static_cast<const TMainControls&>(*this));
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
        const std::string title = EditSupport->FetchTitle(text.Text);
        EditSupport->AppendLine("");
        EditSupport->AppendLine(title);
        EditSupport->AppendLine(text.Text);
        EditSupport->MoveToEnd();
    }
    // Emptying is a change of its own; an area already empty needs no second one.
    if (!RichEdit_Url_Drag->document()->isEmpty())
        RichEdit_Url_Drag->clear();
}

#include "TF_MainUrlDrop.moc"
