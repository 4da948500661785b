#include "editor/fieldguard.h"

#include "platform/isolated.h"
#include "timetable/cp1251.h"

#include <cstring>
#include <limits>

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>

namespace editor {

bool isSavable(QChar c)
{
    return c.unicode() >= 0x20 && kmd::cp1251::canEncode(c);
}

namespace {

// How many characters `a` and `b` share at their start, or, with `fromEnd`, at their end; in
// blocks first, so that an edit of a long text is not a character-by-character walk.
qsizetype common(QStringView a, QStringView b, bool fromEnd)
{
    const qsizetype n = qMin(a.size(), b.size());
    const auto at = [fromEnd, n](QStringView s, qsizetype i, qsizetype length) {
        return s.data() + (fromEnd ? s.size() - i - length : i);
    };
    constexpr qsizetype Block = 512;
    qsizetype i = 0;
    while (i + Block <= n
           && std::memcmp(at(a, i, Block), at(b, i, Block), Block * sizeof(QChar)) == 0)
        i += Block;
    while (i < n && *at(a, i, 1) == *at(b, i, 1))
        ++i;
    return i;
}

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
            add(run.isEmpty() ? QString() : QStringLiteral("«%1»").arg(platform::isolated(run)));
            run.clear();
        } else if (c.unicode() < 0x20) {
            add(run.isEmpty() ? QString() : QStringLiteral("«%1»").arg(platform::isolated(run)));
            run.clear();
            add(controlName(c));
        } else {
            run += c;
        }
    }
    add(run.isEmpty() ? QString() : QStringLiteral("«%1»").arg(platform::isolated(run)));
    return parts.join(QStringLiteral(", "));
}

FieldGuard::FieldGuard(QLineEdit *field)
    : QValidator(field)
    , m_field(field)
    , m_last(field->text())
{
    field->setValidator(this);
    field->installEventFilter(this);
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
    showLong(text.size() > LongText);
    emit changed();
}

void FieldGuard::showLong(bool on)
{
    if (on == m_long)
        return;
    m_long = on;
    // With no echo the field lays out nothing; the guard draws the beginning instead. The
    // context menu's and a drop's deletions would be recorded character by character.
    m_field->setEchoMode(on ? QLineEdit::NoEcho : QLineEdit::Normal);
    m_field->setContextMenuPolicy(on ? Qt::NoContextMenu : Qt::DefaultContextMenu);
    m_field->setAcceptDrops(!on);
    m_field->update();
}

bool FieldGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (m_long && watched == m_field) {
        if (event->type() == QEvent::Paint) {
            paintBeginning();
            return true;
        }
        if (event->type() == QEvent::KeyPress && editLongText(*static_cast<QKeyEvent *>(event)))
            return true;
    }
    return QValidator::eventFilter(watched, event);
}

bool FieldGuard::editLongText(const QKeyEvent &key)
{
    if (m_field->isReadOnly())
        return false;
    const int cursor = m_field->cursorPosition();
    int from = m_field->selectionStart();
    int to = from < 0 ? -1 : m_field->selectionEnd();
    QString with;
    if (key.matches(QKeySequence::DeleteEndOfLine)) {
        from = cursor;
        to = int(m_field->text().size());
    } else if (key.matches(QKeySequence::DeleteStartOfWord)) {
        // Back over blanks, then over the word: a word of a huge text may be all of it.
        const QString &text = m_field->text();
        to = cursor;
        from = cursor;
        while (from > 0 && text.at(from - 1).isSpace())
            --from;
        while (from > 0 && !text.at(from - 1).isSpace())
            --from;
    } else if (key.matches(QKeySequence::DeleteEndOfWord)) {
        const QString &text = m_field->text();
        from = cursor;
        to = cursor;
        while (to < text.size() && text.at(to).isSpace())
            ++to;
        while (to < text.size() && !text.at(to).isSpace())
            ++to;
    } else if (key.matches(QKeySequence::DeleteCompleteLine)) {
        from = 0;
        to = int(m_field->text().size());
    } else if (from < 0) {
        return false; // without a selection every other edit is short, and Qt's own
    } else if (key.matches(QKeySequence::Paste)) {
        with = QGuiApplication::clipboard()->text();
    } else if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete) {
    } else if (!key.text().isEmpty() && key.text().front().isPrint()
               && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        with = key.text();
    } else {
        return false;
    }
    if (to <= from && with.isEmpty())
        return true;
    QString text = m_field->text();
    text.replace(from, to - from, with);
    // Through the validator like any edit, so what cannot be saved is refused as typed.
    m_field->setText(text);
    m_field->setCursorPosition(from + int(with.size()));
    return true;
}

void FieldGuard::paintBeginning() const
{
    QPainter painter(m_field);
    QStyle *style = m_field->style();
    QStyleOptionFrame panel;
    panel.initFrom(m_field);
    panel.lineWidth = m_field->hasFrame()
        ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, m_field)
        : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    if (m_field->isReadOnly())
        panel.state |= QStyle::State_ReadOnly;
    style->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, m_field);

    // The margins a line edit keeps around its text.
    const QRect area = style->subElementRect(QStyle::SE_LineEditContents, &panel, m_field)
                           .marginsRemoved(m_field->textMargins())
                           .adjusted(2, 1, -2, -1);
    QString beginning = m_field->text().left(256);
    for (QChar &c : beginning) {
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    }
    const QFontMetrics metrics = m_field->fontMetrics();
    const QString shown
        = metrics.elidedText(beginning + QChar(0x2026), Qt::ElideRight, area.width());
    painter.setClipRect(area);
    const bool selected = m_field->hasSelectedText();
    if (selected)
        painter.fillRect(area, panel.palette.brush(QPalette::Highlight));
    painter.setPen(panel.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, shown);
    if (m_field->hasFocus() && !selected) {
        // At the start, or at the end of what is shown for any later place.
        const int x
            = area.left() + (m_field->cursorPosition() == 0 ? 0 : metrics.horizontalAdvance(shown));
        painter.fillRect(QRect(x, area.top(), 1, area.height()), panel.palette.text());
    }
}

void FieldGuard::setTextAsIs(QLineEdit *field, const QString &text)
{
    auto *guard = const_cast<FieldGuard *>(qobject_cast<const FieldGuard *>(field->validator()));
    if (guard) {
        guard->m_asIs = true;
        // Before the text goes in, so that it is never laid out; a short text switches back
        // once it is in (follow()).
        if (text.size() > LongText)
            guard->showLong(true);
    }
    field->setText(text);
    // Shown from its first letter, as a text box shows what it is given: a text wider than the
    // field would otherwise show its end.
    field->setCursorPosition(0);
    if (guard)
        guard->m_asIs = false;
}

QValidator::State FieldGuard::validate(QString &input, int &pos) const
{
    // A cut-down text left over from an edit that Qt did not validate again (it came back to
    // the text before) must not let a later text through unchecked.
    if (m_asIs || input == m_last) {
        m_cutDown = QString();
        return Acceptable;
    }
    if (!m_cutDown.isNull() && input == m_cutDown) {
        m_cutDown = QString();
        return Acceptable;
    }
    m_cutDown = QString();

    // An edit replaces one stretch of the text: only that stretch is checked, so characters a
    // loaded file put into the field stay as they are.
    const qsizetype prefix = common(input, m_last, false);
    const qsizetype suffix
        = common(QStringView(input).sliced(prefix), QStringView(m_last).sliced(prefix), true);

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
