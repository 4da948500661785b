#include "app/mousecontrol.h"

#include "platform/pointer.h"

#include <QCursor>
#include <QGuiApplication>

using platform::PointerButton;
using platform::sendPointerButton;

TMouseControl::TMouseControl(QObject *owner)
    : QObject(owner)
{}

int TMouseControl::PosX() const
{
    return QCursor::pos().x();
}

int TMouseControl::PosY() const
{
    return QCursor::pos().y();
}

void TMouseControl::GotoPos(int x, int y)
{
    QCursor::setPos(x, y);
}

void TMouseControl::EvLClick()
{
    EvLDown();
    EvLUp();
}

void TMouseControl::EvRClick()
{
    EvRDown();
    EvRUp();
}

void TMouseControl::EvLDown()
{
    sendPointerButton(PointerButton::Left, true);
}

void TMouseControl::EvLUp()
{
    sendPointerButton(PointerButton::Left, false);
}

void TMouseControl::EvRDown()
{
    sendPointerButton(PointerButton::Right, true);
}

void TMouseControl::EvRUp()
{
    sendPointerButton(PointerButton::Right, false);
}

// Hide and Show nest like the system's pointer display count: the pointer comes back only after
// as many Show calls as there were Hide calls.
void TMouseControl::Hide()
{
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    ++m_hidden;
}

void TMouseControl::Show()
{
    if (m_hidden <= 0)
        return;
    QGuiApplication::restoreOverrideCursor();
    --m_hidden;
}
