#pragma once
// The HTML export window. Reads SourceFileName into its own copy of the timetable every time it
// is shown; created once at program start, then only shown (modally) and hidden.

#include <QDialog>
#include <QIcon>
#include <QString>

class TForm5 : public QDialog
{
    Q_OBJECT
public:
    // `icon` is the main window's, taken at creation.
    explicit TForm5(const QIcon &icon, QWidget *parent = nullptr);
    ~TForm5() override;

    // Set by the main window before each showing.
    QString SourceFileName;
};
