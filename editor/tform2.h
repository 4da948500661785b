#pragma once
// The timetable editor window. Created once at program start, then only shown (modally) and
// hidden, so everything typed into it stays until the program ends.

#include "timetable/tpara.h"
#include "widgets/picture.h"

#include <QDialog>
#include <QIcon>

#include <array>

class QFileDialog;
class QKeyEvent;
class QLineEdit;
class QLabel;
class QTabWidget;

namespace editor {
class FieldGuard;
}

class TForm2 : public QDialog
{
    Q_OBJECT
public:
    // `icon` and `background` are the main window's, taken at creation.
    TForm2(const QIcon &icon, const widgets::Picture &background, QWidget *parent = nullptr);
    ~TForm2() override;

    bool Modified = false;

    // Made at their first use (a file dialog is costly to build, and the program starts with
    // this window), then kept for the whole run.
    QFileDialog *OpenDialog1();
    QFileDialog *SaveDialog1();

    // Copies numerator lesson (d, l) into the denominator when chk<d>_<l> is ticked, resets the
    // denominator lesson to "-" when it is not.
    void ApplyEveryWeek(int d, int l);

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

public slots:
    void Button1Click();  // Save
    void Button2Click();  // Load
    void Button3Click();  // Close, asking first when there are unsaved changes
    void pr1_1_1Change(); // any subject, type or room text changed

private:
    void FormCreate(const QIcon &icon, const widgets::Picture &background);
    // The 400 controls are made when the window is first shown (or first used), not with the
    // window itself: the program makes this window at start and most runs never open it.
    void ensureBuilt();
    void buildTimeColumn();
    void buildWeekTabs();
    void buildDayPage(QWidget *page, int w, int d);
    void buildButtons();
    // Subject, type and room of lesson (w, d, l), in file order, looked up by their names.
    std::array<QLineEdit *, 3> lessonFields(int w, int d, int l) const;
    // The texts of all fields as a timetable, and a timetable shown in them.
    kmd::Timetable fieldTexts() const;
    void showTexts(const kmd::Timetable &read, const kmd::Timetable &before);

    // Asks for a name and writes the file. Returns false when the dialog was cancelled; throws
    // platform::FileError when writing fails (the old file then stays as it was).
    bool save();
    void load();
    void watchRefusals(editor::FieldGuard *guard, QWidget *field);
    void showRefused(QWidget *field, const QString &what);

    bool m_built = false;
    bool m_placed = false;
    QLabel *m_refusedNote = nullptr;
    QFileDialog *m_openDialog = nullptr;
    QFileDialog *m_saveDialog = nullptr;
    QString m_openName;
    QString m_saveName;
};
