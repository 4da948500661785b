#include "editor/tform2.h"

TForm2::TForm2(const QIcon &icon, const QPixmap &background, QWidget *parent)
    : QDialog(parent)
{
    Q_UNUSED(background);
    setWindowIcon(icon);
    setWindowTitle(QStringLiteral("Редактор"));
}

TForm2::~TForm2() = default;
