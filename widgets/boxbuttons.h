#pragma once
// Radio buttons and check boxes that react across their whole box, as the layout draws them, not
// only on the mark and the caption's text: a click into the free end of a wide box chooses it.

#include <QCheckBox>
#include <QRadioButton>

namespace widgets {

class RadioButton : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

class CheckBox : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

} // namespace widgets
