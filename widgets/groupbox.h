#pragma once
// A group box drawn as the layout places its controls: an etched frame whose top line runs
// through the middle of the caption, so that a control 16 pixels down lies inside the frame,
// below its line. (Some styles put the frame below the whole caption, across such a control.)

#include <QGroupBox>

namespace widgets {

class GroupBox : public QGroupBox
{
    Q_OBJECT
public:
    GroupBox(const QString &title, QWidget *parent);

    // Where the caption is drawn, over a gap in the frame's top line.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace widgets
