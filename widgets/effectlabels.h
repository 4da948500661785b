#pragma once
// Labels with effects of their own.

#include <QColor>
#include <QLabel>
#include <QWidget>

namespace widgets {

// Text drawn rotated by `angle` degrees (counter-clockwise) around the widget's centre with a
// 3-D effect (a darker copy offset behind the face), transparent background.
class RotoLabel : public QWidget
{
    Q_OBJECT
public:
    explicit RotoLabel(QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const { return m_text; }
    void setAngle(int degrees);
    int angle() const { return m_angle; }
    void setColour(const QColor &c);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_text;
    int m_angle = 45;
    QColor m_colour = Qt::red;
};

// A label with a one-pixel shadow toward the upper left in `shadowColour`.
class ShadowLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ShadowLabel(QWidget *parent = nullptr);
    void setShadowColour(const QColor &c);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_shadow;
};

} // namespace widgets
