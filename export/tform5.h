#pragma once
// The HTML export window. Reads SourceFileName into its own copy of the timetable every time it
// is shown; created once at program start, then only shown (modally) and hidden.

#include "export/savedialog.h"
#include "timetable/tpara.h"

#include <QDialog>
#include <QIcon>
#include <QString>
#include <array>

class QCheckBox;
class QFileDialog;
class QGroupBox;
class QPushButton;
class QShowEvent;

class TForm5 : public QDialog
{
    Q_OBJECT
public:
    // `icon` is the main window's, taken at creation.
    explicit TForm5(const QIcon &icon, QWidget *parent = nullptr);
    ~TForm5() override;

    // Set by the main window before each showing.
    QString SourceFileName;

    // Lessons written per chosen day, 1..9.
    int LessonCount = 9;
    // 0 both week kinds, 1 numerator only, 2 denominator only.
    int WeekMode = 0;
    // Monday..Saturday; mirrors the day boxes.
    std::array<bool, kmd::Days> DayFilter{true, true, true, true, true, true};
    // The timetable last read successfully from SourceFileName.
    kmd::Timetable ExportGrid;

    // The save dialog, made at the first export (a file dialog is costly to build and the
    // program makes this window at start), then kept for the whole run so that it offers the
    // last confirmed name.
    QFileDialog *sd1() { return m_save.dialog(); }

public slots:
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void RadioButton5Click();
    void RadioButton6Click();
    void RadioButton7Click();
    void RadioButton8Click();
    void RadioButton9Click();
    void RadioButton10Click();
    void RadioButton11Click();
    void RadioButton12Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void CheckBox5Click();
    void CheckBox6Click();
    void ReadDayFilter();
    void exportbtnClick();
    void cnclbtnClick();
    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate(const QIcon &icon);
    void createControls();
    SaveDialog m_save{this, {"sd1", "*.html (*.html)", "html", false, true}};

    std::array<QCheckBox *, kmd::Days> m_dayBoxes{};
    QCheckBox *m_zapusk = nullptr;
    bool m_sized = false;
};
