#pragma once
// A push button whose caption wraps onto several lines when it is wider than the button, as the
// long command captions of the main window need. The caption stays the button's text().

#include <QPushButton>

namespace widgets {

class WrapButton : public QPushButton
{
    Q_OBJECT
public:
    WrapButton(const QString &text, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace widgets
