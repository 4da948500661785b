#pragma once
// The about window: contact links and the hidden screen-speckle switch.

#include <QDialog>
#include <QIcon>
#include <QRect>
#include <QVector>

#include <memory>

class QLabel;
class QPushButton;
class QRandomGenerator;
class QTimer;

namespace widgets {
class ScreenOverlay;
}

class TForm3 : public QDialog
{
    Q_OBJECT
public:
    // `icon` is the main window's, taken at creation.
    explicit TForm3(const QIcon &icon, QWidget *parent = nullptr);
    ~TForm3() override;

    // One batch of speckles: 100 white 5 x 5 squares at random places of a screen of the given
    // size, each covering x - 3 ... x + 1 and y - 3 ... y + 1 for x in 0 ... width - 5 and y in
    // 0 ... height - 5.
    static QVector<QRect> speckleSquares(int screenWidth, int screenHeight, QRandomGenerator &rng);

    // The screen size read once at creation; the speckles keep to it.
    int ScreenWidth = 0;
    int ScreenHeight = 0;

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate(const QIcon &icon);
    void Label1ContextPopup();
    void t1Timer();
    void Label2Click();
    void Label7Click();
    void Label3Click();
    void Label6Click();
    void RxLabel1Click();
    void Button1Click();

    void createControls();

    QLabel *Label1 = nullptr;
    QLabel *RxLabel1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QPushButton *Button1 = nullptr;
    QTimer *t1 = nullptr;
    // Where the system does not let the program paint on the screen itself, the speckles go on
    // a transparent window of the program's own over the screen, made at the first tick.
    std::unique_ptr<widgets::ScreenOverlay> m_overlay;
    bool m_centred = false;
};
