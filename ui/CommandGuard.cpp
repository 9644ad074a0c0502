/*
 * Shows an error in a modal box, or hands it to a replacement reporter when one is set.
 */
#include "CommandGuard.h"

#include <QMessageBox>
#include <utility>

namespace {
ErrorReporter& Reporter()
{
    static ErrorReporter reporter;
    return reporter;
}
} // namespace

void ShowErrorMessage(QWidget* parent, const QString& message)
{
    if (Reporter()) {
        Reporter()(parent, message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Rivuka"), message, QMessageBox::Ok, parent);
    box.exec();
}

ErrorReporter SetErrorReporter(ErrorReporter reporter)
{
    // The previous reporter is returned so that the caller can put it back.
    return std::exchange(Reporter(), std::move(reporter));
}
