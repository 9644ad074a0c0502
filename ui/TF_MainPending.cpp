// Stand-ins for the URL drop area until its file exists, so that the window
// links and its other parts can be used.
#include "MemoEdit.h"
#include "TF_Main.h"

#include <QToolButton>

// Opening fills the memo column; closing leaves a strip 0 pixels high.
void TF_Main::SpeedButton_GetUrlClick(QObject*)
{
    if (SpeedButton_GetUrl->isChecked()) {
        Panel_Url_Drag->setGeometry(0, 0, 181, Pa_Buttons->height());
        RichEdit_Url_Drag->clear();
    } else {
        Panel_Url_Drag->setGeometry(0, 0, 181, 0);
    }
}

void TF_Main::RichEdit_Url_DragChange(QObject*) { }
