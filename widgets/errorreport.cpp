#include "widgets/errorreport.h"

#include "widgets/messagebox.h"

#include <QApplication>

#include <new>

namespace widgets {

QString errorReportText(const QString &message)
{
    // A name at the end is isolated (platform/isolated.h): the text ends where its last letter
    // does, not with the invisible mark that closes the name.
    qsizetype end = message.size();
    while (end > 0 && message.at(end - 1).unicode() == 0x2069)
        --end;
    if (end > 0 && message.at(end - 1).isLetterOrNumber())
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
    QString message = QStringLiteral("Неизвестная ошибка");
    const std::exception_ptr current = std::current_exception();
    // Called outside a handler there is nothing to rethrow; rethrowing a null pointer would be
    // undefined, so the report still comes up, with the general text.
    if (!current) {
        showErrorReport(parent, message);
        return;
    }
    try {
        std::rethrow_exception(current);
    } catch (const std::bad_alloc &) {
        // Its own text is the library's, in English.
        message = QStringLiteral("Недостаточно памяти");
    } catch (const std::exception &e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {}
    showErrorReport(parent, message);
}

} // namespace widgets
