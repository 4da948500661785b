#pragma once
// The two clock faces of the main window: the analog face with hands and dots, and the digital
// one. Both keep their own time display running.

#include <QColor>
#include <QTime>
#include <QWidget>

class QPainter;

namespace widgets {

// What both clock faces share: a face colour inside a raised inner and lowered outer bevel, which
// together cover the whole face opaquely, and a display that updates itself just after every full
// second, only while the face is visible (the idle program wakes for nothing else it cannot see).
class ClockFace : public QWidget
{
    Q_OBJECT
public:
    void setFaceColour(const QColor &c);
    // True while the face updates itself (only while it is visible).
    bool isTicking() const { return m_timer != 0; }

protected:
    ClockFace(QPalette::ColorRole faceRole, QWidget *parent);
    // Paints the bevels and the face colour; returns the face's rectangle inside the bevels.
    QRect paintFace(QPainter &p) const;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;
    void timerEvent(QTimerEvent *) override;

private:
    QColor m_face;
    int m_timer = 0;
};

class AnalogClock : public ClockFace
{
    Q_OBJECT
public:
    explicit AnalogClock(QWidget *parent = nullptr);
    void setDotColour(const QColor &c);

    // How the dial turns the painter: widgets::rotate, or QPainter::rotate to compare with.
    using Turn = void (*)(QPainter &painter, qreal degrees);
    // Draws the dots and the hands for `time` over the face `face`.
    static void drawDial(QPainter &p, const QRect &face, const QTime &time, const QColor &dots,
                         const QColor &hands, Turn turn);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_dots;
};

// The digital face: "HH:MM:SS", 24-hour, centred, in the widget's font and text colour.
class DigitalClock : public ClockFace
{
    Q_OBJECT
public:
    explicit DigitalClock(QWidget *parent = nullptr);
    QString text() const; // what it shows now
    void setTextColour(const QColor &c);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_text;
};

} // namespace widgets
