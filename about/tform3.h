#pragma once
// The about window: contact links and the hidden screen-speckle switch.

#include <QDialog>
#include <QIcon>

class TForm3 : public QDialog
{
    Q_OBJECT
public:
    // `icon` is the main window's, taken at creation.
    explicit TForm3(const QIcon &icon, QWidget *parent = nullptr);
    ~TForm3() override;
};
