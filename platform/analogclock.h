#pragma once
// A clock face with hands that keeps its own time display running (one repaint a second while
// visible). Dots in `dotColour`, background `background`, a raised inner and lowered outer bevel.

#include <QColor>
#include <QWidget>

class QTimer;

namespace platform {

class AnalogClock : public QWidget
{
    Q_OBJECT
public:
    explicit AnalogClock(QWidget *parent = nullptr);
    void setDotColour(const QColor &c);
    void setFaceColour(const QColor &c);
    // True while the face updates itself (only while it is visible).
    bool isTicking() const { return m_timer != 0; }

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;
    void timerEvent(QTimerEvent *) override;

private:
    QColor m_dots;
    QColor m_face;
    int m_timer = 0;
};

// The digital face: "HH:MM:SS", 24-hour, centred, in the widget's font and text colour, on its
// background colour, with a raised inner and lowered outer bevel. Updates once a second while
// visible.
class DigitalClock : public QWidget
{
    Q_OBJECT
public:
    explicit DigitalClock(QWidget *parent = nullptr);
    QString text() const; // what it shows now
    void setTextColour(const QColor &c);
    void setFaceColour(const QColor &c);
    // True while the face updates itself (only while it is visible).
    bool isTicking() const { return m_timer != 0; }

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;
    void timerEvent(QTimerEvent *) override;

private:
    QColor m_text;
    QColor m_face;
    int m_timer = 0;
};

} // namespace platform
