#include "editor/fieldguard.h"

#include <limits>

#include "timetable/cp1251.h"

#include <QLineEdit>
#include <QStringList>

namespace editor {

bool isSavable(QChar c)
{
    return c.unicode() >= 0x20 && kmd::cp1251::canEncode(c);
}

namespace {

QString controlName(QChar c)
{
    switch (c.unicode()) {
    case '\n':
    case '\r':
        return QStringLiteral("перевод строки");
    case '\t':
        return QStringLiteral("табуляция");
    default:
        return QStringLiteral("управляющий знак U+%1")
            .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
    }
}

} // namespace

QString describeUnsavable(const QString &text)
{
    QStringList parts;
    const auto add = [&parts](const QString &part) {
        if (!part.isEmpty() && !parts.contains(part))
            parts << part;
    };
    QString run; // consecutive characters without a byte, shown together as typed
    for (QChar c : text) {
        if (isSavable(c)) {
            add(run.isEmpty() ? QString() : QStringLiteral("«%1»").arg(run));
            run.clear();
        } else if (c.unicode() < 0x20) {
            add(run.isEmpty() ? QString() : QStringLiteral("«%1»").arg(run));
            run.clear();
            add(controlName(c));
        } else {
            run += c;
        }
    }
    add(run.isEmpty() ? QString() : QStringLiteral("«%1»").arg(run));
    return parts.join(QStringLiteral(", "));
}

FieldGuard::FieldGuard(QLineEdit *field)
    : QValidator(field)
    , m_last(field->text())
{
    field->setValidator(this);
    // A text box cuts its text at 32767 characters by default; a timetable text has no length
    // limit, and what was loaded must save back whole.
    field->setMaxLength(std::numeric_limits<int>::max());
    connect(field, &QLineEdit::textChanged, this, &FieldGuard::follow);
}

void FieldGuard::follow(const QString &text)
{
    // A refused edit makes the field pass through the refused text and back; only a real
    // difference counts as a change.
    if (text == m_last)
        return;
    m_last = text;
    emit changed();
}

void FieldGuard::setTextAsIs(QLineEdit *field, const QString &text)
{
    auto *guard = const_cast<FieldGuard *>(qobject_cast<const FieldGuard *>(field->validator()));
    if (guard)
        guard->m_asIs = true;
    field->setText(text);
    if (guard)
        guard->m_asIs = false;
}

QValidator::State FieldGuard::validate(QString &input, int &pos) const
{
    if (m_asIs || input == m_last)
        return Acceptable;
    if (!m_cutDown.isNull() && input == m_cutDown) {
        m_cutDown = QString();
        return Acceptable;
    }
    m_cutDown = QString();

    // An edit replaces one stretch of the text: only that stretch is checked, so characters a
    // loaded file put into the field stay as they are.
    const qsizetype shorter = qMin(input.size(), m_last.size());
    qsizetype prefix = 0;
    while (prefix < shorter && input.at(prefix) == m_last.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix
           && input.at(input.size() - 1 - suffix) == m_last.at(m_last.size() - 1 - suffix))
        ++suffix;

    const qsizetype end = input.size() - suffix;
    QString kept;
    QString removed;
    int removedBeforeCursor = 0;
    for (qsizetype i = prefix; i < end; ++i) {
        const QChar c = input.at(i);
        if (isSavable(c)) {
            kept += c;
        } else {
            removed += c;
            if (i < pos)
                ++removedBeforeCursor;
        }
    }
    if (removed.isEmpty()) {
        emit accepted();
        return Acceptable;
    }

    input = input.left(prefix) + kept + input.mid(end);
    m_cutDown = input;
    pos = qMax<int>(int(prefix), pos - removedBeforeCursor);
    emit refused(describeUnsavable(removed));
    return Acceptable;
}

} // namespace editor
