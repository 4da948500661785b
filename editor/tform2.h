#pragma once
// The timetable editor window. Created once at program start, then only shown (modally) and
// hidden, so everything typed into it stays until the program ends.

#include <QDialog>
#include <QIcon>
#include <QPixmap>

class TForm2 : public QDialog
{
    Q_OBJECT
public:
    // `icon` and `background` are the main window's, taken at creation.
    TForm2(const QIcon &icon, const QPixmap &background, QWidget *parent = nullptr);
    ~TForm2() override;

    bool Modified = false;
};
