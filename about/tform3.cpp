#include "about/tform3.h"

TForm3::TForm3(const QIcon &icon, QWidget *parent) : QDialog(parent)
{
    setWindowIcon(icon);
    setWindowTitle(QStringLiteral("О программе"));
}

TForm3::~TForm3() = default;
