/*
 * Gives an EditableComboBox its own accessibility interface in place of Qt's stock one for combo
 * boxes. Constructing the first box installs a factory, which Qt calls with a class name when an
 * object's interface is requested. The interface it returns keeps no copy of text or state but
 * reads the box on each query.
 */
#include "widgets/editablecombo.h"

#include <QAccessibleWidget>
#include <QLineEdit>

namespace widgets {

namespace {

class AccessibleEditableComboBox : public QAccessibleWidget
{
public:
    explicit AccessibleEditableComboBox(QComboBox *box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {}

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            if (!box()->accessibleName().isEmpty())
                return box()->accessibleName();
            // An empty accessible name leaves the switch, so the base class answers instead.
            break;
        case QAccessible::Value:
            return box()->currentText();
        default:
            break;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = box()->isEditable();
        return s;
    }

    // The box holds the keyboard focus, its edit part the text: the focus is reported where the
    // text is, once, under the box's name.
    QAccessibleInterface *focusChild() const override
    {
        return box()->hasFocus() && box()->lineEdit()
            ? QAccessible::queryAccessibleInterface(box()->lineEdit())
            : nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction()}; }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    void doAction(const QString &action) override
    {
        if (action == showMenuAction())
            box()->showPopup();
    }

private:
    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *describe(const QString &className, QObject *object)
{
    // Compares with the meta-object's class name, so a plain QComboBox gets nullptr and Qt goes on
    // to its other factories.
    if (className == QLatin1String(EditableComboBox::staticMetaObject.className())
        && object->isWidgetType())
        return new AccessibleEditableComboBox(static_cast<QComboBox *>(object));
    return nullptr;
}

} // namespace

EditableComboBox::EditableComboBox(QWidget *parent)
    : QComboBox(parent)
{
    // The static's initialiser runs once, so later boxes do not install the factory again; the
    // comma gives the void call a bool value.
    static const bool described = (QAccessible::installFactory(describe), true);
    Q_UNUSED(described);
}

} // namespace widgets
