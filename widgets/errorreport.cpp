#include "widgets/errorreport.h"

#include "widgets/messagebox.h"

#include <QApplication>

namespace widgets {

QString errorReportText(const QString &message)
{
    if (!message.isEmpty() && message.back().isLetterOrNumber())
        return message + QLatin1Char('.');
    return message;
}

void showErrorReport(QWidget *parent, const QString &message)
{
    if (!parent)
        parent = QApplication::activeWindow();
    showMessage(parent, QMessageBox::Critical, QStringLiteral("Kortelmund"),
                errorReportText(message));
}

void reportCurrentException(QWidget *parent)
{
    QString message = QStringLiteral("Unknown error");
    const std::exception_ptr current = std::current_exception();
    // Called outside a handler there is nothing to rethrow; rethrowing a null pointer would be
    // undefined, so the report still comes up, with the general text.
    if (!current) {
        showErrorReport(parent, message);
        return;
    }
    try {
        std::rethrow_exception(current);
    } catch (const std::exception &e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {}
    showErrorReport(parent, message);
}

} // namespace widgets
