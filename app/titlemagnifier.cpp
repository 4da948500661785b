#include "app/titlemagnifier.h"

#include "platform/mousecontrol.h"

#include <QLabel>

struct TitleMagnifier::Private {
    QWidget *form = nullptr;
    QWidget *client = nullptr;
    std::array<QLabel *, 10> letters{};
    std::function<void(const QString &)> setReadout;
    TMouseControl *mouse = nullptr;
    const quint8 *titleTop = nullptr;
};

TitleMagnifier::TitleMagnifier(QWidget *form, QWidget *client, std::array<QLabel *, 10> letters,
                               std::function<void(const QString &)> setReadout,
                               TMouseControl *mouse, const quint8 *titleTop)
    : QObject(form), d(new Private{form, client, letters, std::move(setReadout), mouse, titleTop})
{
}

void TitleMagnifier::bindControls()
{
}

void TitleMagnifier::letterMouseMove(int)
{
}

void TitleMagnifier::FormMouseMove()
{
}

bool TitleMagnifier::handleNativeEvent(const QByteArray &, void *, qintptr *)
{
    return false;
}

bool TitleMagnifier::eventFilter(QObject *watched, QEvent *event)
{
    return QObject::eventFilter(watched, event);
}
