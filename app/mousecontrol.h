#pragma once
// The mouse pointer: its position on the screen and a few operations on it.

#include <QObject>

class TMouseControl : public QObject
{
    Q_OBJECT
public:
    explicit TMouseControl(QObject *owner = nullptr);

    // The pointer's current screen position, fetched afresh on every read: the full signed
    // coordinate, so monitors left of or above the primary one read correctly.
    int PosX() const;
    int PosY() const;

    void GotoPos(int x, int y);
    void EvLClick();
    void EvRClick();
    void EvLDown();
    void EvLUp();
    void EvRDown();
    void EvRUp();
    void Hide();
    void Show();

private:
    int m_hidden = 0;
};
