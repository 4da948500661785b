// What the user sees, on the windows' pixels and with the fonts that are installed: every fixed
// caption whole and in one face that has its letters, the captions of a row on one line, and the
// day-off panel covering the lessons.

#include "about/tform3.h"
#include "app/mainlayout.h"
#include "appfixture.h"
#include "checks.h"
#include "controls.h"
#include "editor/tform2.h"
#include "export/tform5.h"
#include "widgets/analogclock.h"
#include "widgets/effectlabels.h"
#include "widgets/groupbox.h"
#include "widgets/menustyle.h"
#include "widgets/wrapbutton.h"
#include "windowtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextLayout>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Labels whose texts come from the timetable, the clock or the system, not from the layout.
bool showsData(const QWidget *w)
{
    static const QRegularExpression data(
        QStringLiteral("^(pred|tip|aud|time)[1-9]$|^StBar1_|^Label21$|^Label35$"));
    return data.match(w->objectName()).hasMatch();
}

QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The text is drawn in the face the font names, and that face has every letter of it: nothing is
// left to a fallback face.
void verifyOneFace(const QString &what, const QString &text, const QFont &font)
{
    const QFontInfo drawn(font);
    QVERIFY2(drawn.family().section(QStringLiteral(" ["), 0, 0) == font.family(),
             qPrintable(what + ": drawn in " + drawn.family() + " for " + font.family()));
    const QRawFont face = QRawFont::fromFont(font);
    for (const QChar c : text) {
        if (!c.isSpace())
            QVERIFY2(face.supportsCharacter(c),
                     qPrintable(what + ": " + face.familyName() + " has no '" + c + "'"));
    }
}

// `text`, in lines, drawn from the top of `box` (as labels draw): every line no wider than the
// box, and the ink of the last line above the box's bottom.
void verifyFitsFromTop(const QString &what, const QString &text, const QFont &font, QRect box)
{
    const QFontMetricsF metrics(font);
    const QStringList lines = text.split(QLatin1Char('\n'));
    qreal inkBottom = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const qreal width = metrics.horizontalAdvance(lines[i]);
        QVERIFY2(width <= box.width(),
                 qPrintable(QStringLiteral("%1: \"%2\" is %3 px wide in %4")
                                .arg(what, lines[i])
                                .arg(width)
                                .arg(box.width())));
        if (!lines[i].trimmed().isEmpty())
            inkBottom = i * metrics.lineSpacing() + metrics.ascent()
                + metrics.tightBoundingRect(lines[i]).bottom();
    }
    QVERIFY2(inkBottom <= box.height(),
             qPrintable(QStringLiteral("%1: its letters reach %2 px down in %3")
                            .arg(what)
                            .arg(inkBottom)
                            .arg(box.height())));
}

// A caption on one line in the middle of `box` (as buttons draw): no wider and no taller.
void verifyFitsOneLine(const QString &what, const QString &text, const QFont &font, QRect box)
{
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(text);
    QVERIFY2(width <= box.width(),
             qPrintable(QStringLiteral("%1: \"%2\" is %3 px wide in %4")
                            .arg(what, text)
                            .arg(width)
                            .arg(box.width())));
    QVERIFY2(metrics.tightBoundingRect(text).height() <= box.height(), qPrintable(what));
}

// `text` wrapped between words to the width of `area` and centred in it (as the wrapping button
// draws it): no word is broken, and the letters of all its lines lie inside `inside`.
void verifyWrapsInside(const QString &what, const QString &text, const QFont &font, QRect area,
                       QRect inside)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    const QFontMetricsF metrics(font);
    for (const QString &line : lines) {
        for (const QString &word : line.split(QLatin1Char(' ')))
            QVERIFY2(text.split(QLatin1Char(' ')).contains(word), qPrintable(what + ": " + word));
        QVERIFY2(metrics.horizontalAdvance(line) <= area.width(), qPrintable(what + ": " + line));
    }
    const qreal top = area.top() + (area.height() - height) / 2;
    const qreal inkTop = top + metrics.ascent() + metrics.tightBoundingRect(lines.first()).top();
    const qreal inkBottom = top + (lines.size() - 1) * metrics.lineSpacing() + metrics.ascent()
        + metrics.tightBoundingRect(lines.last()).bottom();
    QVERIFY2(inkTop >= inside.top() && inkBottom <= inside.bottom() + 1,
             qPrintable(QStringLiteral("%1: its letters run from %2 to %3 px")
                            .arg(what)
                            .arg(inkTop)
                            .arg(inkBottom)));
}

// Every fixed caption of `window` and its controls fits its box, in one face.
void verifyCaptionsFit(QWidget *window)
{
    int captions = 0;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->isWindow() || showsData(w) || !w->isVisible())
            continue;
        const QString what = window->objectName() + QLatin1Char('/') + w->objectName();
        QString text;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            text = label->text();
            if (text.isEmpty())
                continue;
            KMD_CHECK(verifyFitsFromTop(what, text, label->font(), label->contentsRect()));
        } else if (auto *wrap = qobject_cast<widgets::WrapButton *>(w)) {
            QStyleOptionButton option;
            option.initFrom(wrap);
            const QRect area
                = wrap->style()->subElementRect(QStyle::SE_PushButtonContents, &option, wrap);
            text = wrap->text();
            KMD_CHECK(verifyWrapsInside(what, text, wrap->font(), area,
                                        wrap->rect().adjusted(2, 2, -2, -2)));
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            text = withoutMnemonic(button->text());
            if (text.isEmpty())
                continue; // a picture button
            QStyle::SubElement contents = QStyle::SE_PushButtonContents;
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            if (qobject_cast<QRadioButton *>(button))
                contents = QStyle::SE_RadioButtonContents;
            else if (qobject_cast<QCheckBox *>(button))
                contents = QStyle::SE_CheckBoxContents;
            KMD_CHECK(
                verifyFitsOneLine(what, text, button->font(),
                                  button->style()->subElementRect(contents, &option, button)));
        } else if (auto *group = qobject_cast<widgets::GroupBox *>(w)) {
            text = group->title();
            QVERIFY2(group->rect().contains(group->captionRect()), qPrintable(what));
            KMD_CHECK(verifyFitsOneLine(what, text, group->font(), group->captionRect()));
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            // All tabs side by side, none hidden behind scroll arrows.
            for (int i = 0; i < tabs->count(); ++i) {
                QVERIFY2(tabs->rect().contains(tabs->tabRect(i)),
                         qPrintable(what + ": " + tabs->tabText(i)));
                KMD_CHECK(verifyOneFace(what, tabs->tabText(i), tabs->font()));
                ++captions;
            }
            continue;
        } else if (auto *type = qobject_cast<QComboBox *>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(type);
            option.editable = type->isEditable();
            const QRect field = type->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                              QStyle::SC_ComboBoxEditField, type);
            for (int i = 0; i < type->count(); ++i)
                KMD_CHECK(verifyFitsOneLine(what, type->itemText(i), type->font(), field));
            continue;
        } else if (auto *roto = qobject_cast<widgets::RotoLabel *>(w)) {
            // Turned by its angle about the middle of its box, the whole word stays inside.
            text = roto->text();
            const QFontMetricsF metrics(roto->font());
            const qreal a = qDegreesToRadians(qreal(roto->angle()));
            const qreal width = metrics.horizontalAdvance(text), height = metrics.height();
            const qreal across = width * std::cos(a) + height * std::sin(a);
            const qreal down = width * std::sin(a) + height * std::cos(a);
            QVERIFY2(across <= roto->width() && down <= roto->height(), qPrintable(what));
        } else if (auto *digital = qobject_cast<widgets::DigitalClock *>(w)) {
            text = QStringLiteral("00:00:00");
            KMD_CHECK(verifyFitsOneLine(what, text, digital->font(), digital->contentsRect()));
        } else {
            continue;
        }
        KMD_CHECK(verifyOneFace(what, text, w->font()));
        ++captions;
    }
    QVERIFY2(captions > 0, qPrintable(window->objectName()));
}

// The right edge of `w` within its window lies left of `x`.
void verifyEndsBefore(const QWidget *w, int x)
{
    const int right = w->mapTo(w->window(), QPoint(w->width(), 0)).x();
    QVERIFY2(right <= x,
             qPrintable(
                 QStringLiteral("%1 ends at %2, after %3").arg(w->objectName()).arg(right).arg(x)));
}

// Where `label` puts the line its text stands on, in its window: as its style draws the text in
// the label's box, at the label's alignment.
int baseline(const QLabel *label)
{
    const QRect line = label->style()->itemTextRect(label->fontMetrics(), label->contentsRect(),
                                                    int(label->alignment()), true, label->text());
    return label->mapTo(label->window(), line.topLeft()).y() + label->fontMetrics().ascent();
}

} // namespace

class TestLook : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void cleanup();

    void mainWindowCaptions();
    void otherWindowsCaptions_data();
    void otherWindowsCaptions();
    void captionsOfARowShareALine();
    void dayOffPanelCoversTheLessons_data();
    void dayOffPanelCoversTheLessons();

private:
    TForm1 *startOn(const QDate &date);

    std::unique_ptr<apptest::Run> m_run;
};

void TestLook::cleanup()
{
    m_run.reset();
    WindowTest::cleanup();
}

TForm1 *TestLook::startOn(const QDate &date)
{
    apptest::setDate(date);
    m_run = std::make_unique<apptest::Run>();
    TForm1 *form = m_run->startWithTimetable();
    form->show();
    if (!QTest::qWaitForWindowExposed(form))
        return nullptr;
    return form;
}

void TestLook::mainWindowCaptions()
{
    TForm1 *form = startOn(QDate(2005, 11, 7));
    QVERIFY(form);
    KMD_CHECK(verifyCaptionsFit(form));
    // The menus (those of the program, not Qt's own for a menu bar too narrow for its menus)
    // size themselves to their items; each item in the menus' one face.
    for (const QMenu *menu : form->findChildren<QMenu *>()) {
        if (!qobject_cast<widgets::MenuStyle *>(menu->style()))
            continue;
        for (const QAction *item : menu->actions())
            KMD_CHECK(verifyOneFace(item->text(), withoutMnemonic(item->text()), menu->font()));
    }

    // The date line takes the longest date of a year.
    auto *dateLine = form->findChild<QLabel *>(QStringLiteral("Label21"));
    TClock clock;
    QString widest;
    const QFontMetricsF metrics(dateLine->font());
    for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1)) {
        apptest::setDate(d);
        const QString text = clock.GetDTFormat(2);
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
            widest = text;
    }
    KMD_CHECK(verifyOneFace(QStringLiteral("Label21"), widest, dateLine->font()));
    KMD_CHECK(verifyFitsFromTop(QStringLiteral("Label21"), widest, dateLine->font(),
                                dateLine->contentsRect()));

    // The day label, with its longest text, ends before the week word, which ends in the window.
    auto *day = form->findChild<QLabel *>(QStringLiteral("Label36"));
    auto *week = form->findChild<QLabel *>(QStringLiteral("Label46"));
    QStringList dayTexts{QStringLiteral("Выходной!!!")};
    for (const mainlayout::Weekday &d : mainlayout::Weekdays)
        dayTexts << QString::fromUtf8(d.dayLabel);
    for (const QString &text : dayTexts) {
        day->setText(text);
        day->adjustSize();
        KMD_CHECK(verifyOneFace(text, text, day->font()));
        KMD_CHECK(verifyEndsBefore(day, week->x()));
    }
    for (const QString &text : {QStringLiteral("числитель"), QStringLiteral("знаменатель")}) {
        week->setText(text);
        week->adjustSize();
        KMD_CHECK(verifyEndsBefore(week, form->width()));
    }
}

void TestLook::otherWindowsCaptions_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("editor") << "editor";
    QTest::newRow("about") << "about";
    QTest::newRow("export") << "export";
}

void TestLook::otherWindowsCaptions()
{
    QFETCH(QString, window);
    QPixmap picture(800, 600);
    picture.fill(Qt::white);
    std::unique_ptr<QDialog> dialog;
    if (window == QLatin1String("editor"))
        dialog = std::make_unique<TForm2>(QIcon(), picture);
    else if (window == QLatin1String("about"))
        dialog = std::make_unique<TForm3>(QIcon());
    else
        dialog = std::make_unique<TForm5>(QIcon());
    dialog->setObjectName(window);
    // Shown, so that every control is made (the editor and the about window make theirs then).
    // The export window's reading of a file that is not there is answered by its message.
    QTimer dismiss;
    connect(&dismiss, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->accept();
    });
    dismiss.start(20);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    dismiss.stop();
    KMD_CHECK(verifyCaptionsFit(dialog.get()));
    if (auto *weeks = dialog->findChild<QTabWidget *>(QStringLiteral("PageControl1"))) {
        weeks->setCurrentIndex(1); // the denominator's pages
        KMD_CHECK(verifyCaptionsFit(dialog.get()));
    }

    // Labels that size themselves to their text end before the next control on their line.
    const auto label
        = [&dialog](const char *name) { return dialog->findChild<QWidget *>(QLatin1String(name)); };
    if (window == QLatin1String("editor")) {
        QList<QLabel *> labels = dialog->findChildren<QLabel *>();
        const auto heading = std::find_if(labels.cbegin(), labels.cend(), [](QLabel *l) {
            return l->text() == QStringLiteral("Время начала");
        });
        QVERIFY(heading != labels.cend());
        KMD_CHECK(verifyEndsBefore(*heading, label("PageControl1")->x()));
    } else if (window == QLatin1String("about")) {
        KMD_CHECK(verifyEndsBefore(label("Label1"), label("RxLabel1")->x()));
        KMD_CHECK(verifyEndsBefore(label("Label4"), label("Label2")->x()));
        KMD_CHECK(verifyEndsBefore(label("Label5"), label("Label3")->x()));
        for (const char *name : {"RxLabel1", "Label2", "Label7", "Label3", "Label6", "Label9"})
            KMD_CHECK(verifyEndsBefore(label(name), dialog->width()));
        QVERIFY(label("Label9")->geometry().bottom() < label("Label4")->y());
    }
}

// Labels draw their text at the top of their boxes: the caption row and the date line each
// stand on one line, whatever the heights of the boxes.
void TestLook::captionsOfARowShareALine()
{
    TForm1 *form = startOn(QDate(2005, 11, 7)); // Monday, numerator
    QVERIFY(form);
    const auto label
        = [form](const char *name) { return form->findChild<QLabel *>(QLatin1String(name)); };
    const int caption = baseline(label("glLabel1"));
    QCOMPARE(baseline(label("Label36")), caption);
    QCOMPARE(baseline(label("Label46")), caption);
    QCOMPARE(baseline(label("Label21")), baseline(label("Label22")));
}

void TestLook::dayOffPanelCoversTheLessons_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("press"); // buttons pressed after the start, in order
    QTest::newRow("Sunday, today") << QDate(2024, 9, 8) << QStringList{};
    QTest::newRow("Saturday, tomorrow") << QDate(2024, 8, 31) << QStringList{"Button7"};
    QTest::newRow("Sunday, Monday looked at, then today")
        << QDate(2024, 9, 8) << QStringList{"Button1", "Button8"};
}

// The panel is drawn over the nine rows in its own face: not a pixel of a lesson shows through.
void TestLook::dayOffPanelCoversTheLessons()
{
    QFETCH(QDate, date);
    QFETCH(QStringList, press);
    TForm1 *form = startOn(date);
    QVERIFY(form);
    for (const QString &name : press)
        form->findChild<QPushButton *>(name)->click();
    QFrame *panel = kmdtest::control<QFrame>(form, "Panel32");
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->geometry(), QRect(136, 144, 609, 281));
    // Beneath it, the nine rows are there, with their coloured cells.
    QVERIFY(form->findChild<QFrame *>(QStringLiteral("Panel44"))->isVisible());

    const QImage seen = form->centralWidget()->grab(panel->geometry()).toImage();
    const QColor face = panel->palette().color(QPalette::Window);
    const QRect word = panel->findChild<widgets::RotoLabel *>()->geometry();
    // Inside the bevel, away from the word "ВЫХОДНОЙ", the panel's face alone.
    int faces = 0;
    for (int y = 3; y < seen.height() - 3; ++y) {
        for (int x = 3; x < seen.width() - 3; ++x) {
            if (word.contains(x, y))
                continue;
            const QColor pixel = seen.pixelColor(x, y);
            if (pixel != face)
                QFAIL(qPrintable(QStringLiteral("at %1, %2 of the panel: %3 instead of its face %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(pixel.name(), face.name())));
            ++faces;
        }
    }
    QVERIFY(faces > 100000);
}

QTEST_MAIN(TestLook)
#include "tst_look.moc"
