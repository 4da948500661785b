#include "export/tform5.h"

TForm5::TForm5(const QIcon &icon, QWidget *parent)
    : QDialog(parent)
{
    setWindowIcon(icon);
    setWindowTitle(QStringLiteral("Экспорт в HTML"));
}

TForm5::~TForm5() = default;
