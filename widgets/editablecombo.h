#pragma once
// An editable drop-down box as a screen reader should find it: named by its accessible name, with
// its text as its value, and the focus reported on its edit part, which carries the same name and
// takes the typing. Qt's own description of an editable box names it by its text on Linux (a box
// holding "-" is read as "-") and reports the focus on the box beside its edit part.

#include <QComboBox>

namespace widgets {

class EditableComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit EditableComboBox(QWidget *parent = nullptr);
};

} // namespace widgets
