#include "widgets/plaintext.h"

#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace widgets {

namespace {

// The hint's own text where Qt would show it plainly anyway; otherwise that text written as
// markup that shows exactly it, on one line as typed (a hint Qt takes for markup would wrap into
// a narrow box).
QString hintMarkup(const QString &text)
{
    return Qt::mightBeRichText(text) ? QStringLiteral("<p style='white-space:pre'>")
            + text.toHtmlEscaped() + QStringLiteral("</p>")
                                     : text;
}

class PlainHint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->toolTip().isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(),
                               hintMarkup(widget->toolTip()), widget, QRect(),
                               widget->toolTipDuration());
        }
        return true;
    }
};

} // namespace

void showHintAsPlainText(QWidget *widget)
{
    widget->installEventFilter(new PlainHint(widget));
}

void showPlainHint(const QPoint &pos, const QString &text, QWidget *widget)
{
    QToolTip::showText(pos, hintMarkup(text), widget);
}

} // namespace widgets
