#include "TF_View.h"

#include "MemoEdit.h"

#include <QVBoxLayout>

TF_View::TF_View(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("F_View"));
    resize(527, 361);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    RichEdit1 = new TMemoEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    layout->addWidget(RichEdit1);
    Support = std::make_unique<TEditSupport>();
    Support->Editor = RichEdit1;
    Support->OwnerForm = this;
}

TF_View::~TF_View() = default;

void TF_View::ResetView()
{
    setWindowTitle(QString());
    Support->Clear();
}

void TF_View::TakeBrowserPath(const std::string& path)
{
    Support->BrowserPath = path;
}
