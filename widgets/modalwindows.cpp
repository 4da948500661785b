#include "widgets/modalwindows.h"

#include "platform/windowactivation.h"
#include "widgets/placement.h"

#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QShowEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace widgets {

namespace {

bool isOpenModal(const QWidget *window)
{
    return window->isWindow() && window->isVisible() && window->isModal();
}

// The toolkit's own dialogs, which it would place over the middle of their parent's client area,
// frame left out.
bool isStandardDialog(const QWidget *window)
{
    return qobject_cast<const QColorDialog *>(window) || qobject_cast<const QFileDialog *>(window)
        || qobject_cast<const QInputDialog *>(window);
}

} // namespace

ModalWindows::ModalWindows(QWidget *mainWindow, Commands commands)
    : QObject(mainWindow)
    , m_main(mainWindow)
    , m_commands(std::move(commands))
{
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ModalWindows::focusWindowChanged);
}

ModalWindows::~ModalWindows()
{
    qApp->removeEventFilter(this);
}

bool ModalWindows::isModalWindowOpen() const
{
    const QWidget *modal = QApplication::activeModalWidget();
    return modal && modal != m_main;
}

void ModalWindows::bringBack()
{
    if (!m_main || !isModalWindowOpen())
        return;
    // Owners before what they own: the toolkit lists the windows in the order they were made.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window == m_main || !isOpenModal(window))
            continue;
        if (window->isMinimized())
            window->showNormal();
        window->raise();
    }
    QWidget *front = QApplication::activeModalWidget();
    front->raise();
    if (platform::windowMayAskToBeActive())
        front->activateWindow();
}

bool ModalWindows::eventFilter(QObject *watched, QEvent *event)
{
    if (m_main && event->type() == QEvent::Expose && watched->isWindowType())
        modalExposed(static_cast<QWindow *>(watched));
    if (!m_main || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow())
        return false;
    switch (event->type()) {
    case QEvent::Show:
        if (window == m_main) {
            QTimer::singleShot(0, this, &ModalWindows::bringBack);
        } else if (!static_cast<QShowEvent *>(event)->spontaneous()) {
            // Before the window is on the screen: it is made modal and placed as it appears.
            if (window->windowModality() == Qt::ApplicationModal)
                makeModalToOwner(window);
            if (isStandardDialog(window))
                centreOnScreen(window);
        }
        break;
    case QEvent::WindowStateChange:
        if (window == m_main) {
            if (!m_main->isMinimized() && m_main->isVisible())
                QTimer::singleShot(0, this, &ModalWindows::bringBack);
        } else if (isOpenModal(window)) {
            modalStateChanged(window);
        }
        break;
    default:
        break;
    }
    return false;
}

void ModalWindows::makeModalToOwner(QWidget *window)
{
    // A window of its own (the editor, the export and the about window) belongs to the main
    // window; the window system keeps it above that window and minimises it with it.
    window->winId();
    QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    if (!window->parentWidget())
        handle->setTransientParent(m_main->windowHandle());
    // The platform window too: the widget, already modal, passes its new kind on only when it
    // turns modal.
    window->setWindowModality(Qt::WindowModal);
    handle->setModality(Qt::WindowModal);
}

void ModalWindows::modalStateChanged(QWidget *window)
{
    // After the state change has been delivered: the window system is still carrying it out.
    if (window->isMinimized()) {
        QTimer::singleShot(0, this, [this] {
            if (m_main && m_main->isVisible() && !m_main->isMinimized() && m_commands.minimise)
                m_commands.minimise();
        });
    } else {
        QTimer::singleShot(0, this, [this] {
            if (!m_main)
                return;
            if ((!m_main->isVisible() || m_main->isMinimized()) && m_commands.restore)
                m_commands.restore();
            else
                bringBack();
        });
    }
}

void ModalWindows::focusWindowChanged(QWindow *focus)
{
    // The main window takes no input while a modal window is open: a click that activates it
    // brings the modal window to the front instead.
    if (m_main && focus && focus == m_main->windowHandle() && isModalWindowOpen())
        QTimer::singleShot(0, this, &ModalWindows::bringBack);
}

void ModalWindows::modalExposed(QWindow *window)
{
    // A minimised modal window that the window manager puts back on the screen (a task bar asked
    // it to) brings the program back with it. Its state change alone does not always tell: a
    // manager slow to update the window's state leaves the toolkit taking the window, already on
    // the screen again, for minimised, and its focus may never have moved.
    const QWidget *modal = QApplication::activeModalWidget();
    if (!m_main || !modal || modal == m_main || modal->windowHandle() != window
        || !window->isExposed())
        return;
    QTimer::singleShot(0, this, [this] {
        if (m_main && (!m_main->isVisible() || m_main->isMinimized()) && isModalWindowOpen()
            && m_commands.restore)
            m_commands.restore();
    });
}

} // namespace widgets
