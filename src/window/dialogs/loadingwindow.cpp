/*
 * Shows the startup window while the program loads and draws its progress bar itself. The
 * constructor reads the splash and full-bar pictures, each falling back to a blank surface of the
 * expected size, and builds a fixed layout. setProgress redraws the bar surface from scratch:
 * first the background, then the left part of the full-bar picture, then an immediate refresh of
 * its view. showAtOnce is meant to run before the event loop starts and processes events until the
 * first paint.
 */
#include "window/dialogs/loadingwindow.h"

#include "common/vbconv.h"
#include "platform/picturefile.h"
#include "platform/qtext.h"
#include "window/widgets/pictureview.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPaintEvent>
#include <QTimer>

namespace kalvon {

namespace {
constexpr int kBarWidth = 433;
constexpr int kBarHeight = 17;
constexpr QRgb kBarBackground = 0xff10161e;

// A missing or unreadable picture gives a blank surface of the stated size, so the views and the
// bar copy still have a surface of that size.
Surface pictureOrBlank(const std::filesystem::path& file, int width, int height)
{
    if (std::optional<Surface> picture = loadPictureFile(file))
        return *picture;
    return Surface(width, height);
}
} // namespace

int loadingBarWidth(int percent)
{
    // For example, 50 per cent gives 216.5, which rounds half to even to 216, and 100 per cent
    // gives the full 433.
    return static_cast<int>(vb::roundHalfEven(percent / 100.0 * kBarWidth));
}

LoadingWindow::LoadingWindow(const std::filesystem::path& imagesFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
    , m_splash(pictureOrBlank(imagesFolder / "splash.png", kBarWidth, 200))
    , m_loadingLed(pictureOrBlank(imagesFolder / "loadingbar.png", kBarWidth, kBarHeight))
    , m_progressPicture(kBarWidth, kBarHeight)
{
    setFixedSize(449, 316);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    setFont(font);

    auto* splash = new PictureView(this);
    splash->setGeometry(8, 8, kBarWidth, 200);
    splash->setSurface(&m_splash);

    auto* loading = new QLabel(QStringLiteral("Loading Kalvon, please wait..."), this);
    loading->setGeometry(8, 214, kBarWidth, 16);
    QFont bold = font;
    bold.setBold(true);
    loading->setFont(bold);

    m_lblFile = new QLabel(this);
    m_lblFile->setGeometry(8, 232, kBarWidth, 16);

    // The bar starts empty, in the background colour only, until setProgress copies part of the
    // full bar into it.
    m_progressPicture.fill(kBarBackground);
    m_picProgress = new PictureView(this);
    m_picProgress->setGeometry(8, 252, kBarWidth, kBarHeight);
    m_picProgress->setSurface(&m_progressPicture);

    auto* divider = new QFrame(this);
    divider->setGeometry(8, 276, kBarWidth, 2);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);

    auto* notice
        = new QLabel(QStringLiteral("Tip: F2 starts a game, F3 pauses it and F1 opens the help."), this);
    notice->setGeometry(8, 282, kBarWidth, 28);
    notice->setWordWrap(true);
}

void LoadingWindow::showLoading()
{
    setWindowTitle(QStringLiteral("Kalvon"));
    show();
}

void LoadingWindow::showAtOnce()
{
    showLoading();
    // The window system exposes the window, then it is painted; a window that never shows
    // (no display answering) is waited for no longer than the limit.
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(1000);
    while (!m_painted && limit.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}

void LoadingWindow::paintEvent(QPaintEvent* event)
{
    // This is the flag showAtOnce waits on. It is set on every paint and never cleared.
    m_painted = true;
    QWidget::paintEvent(event);
}

void LoadingWindow::setFileText(const TextWithNames& text)
{
    m_lblFile->setText(shownText(text));
}

QString LoadingWindow::fileText() const
{
    return m_lblFile->text();
}

void LoadingWindow::setProgress(int percent)
{
    m_progress = percent;
    // Clearing first matters when the progress falls; otherwise the longer bar drawn before would
    // remain.
    m_progressPicture.fill(kBarBackground);
    // Copies the leftmost loadingBarWidth(percent) columns of the full bar. For example, 25 per
    // cent gives 108.25, which rounds to 108 columns.
    m_progressPicture.bitBlt(0, 0, loadingBarWidth(percent), kBarHeight, m_loadingLed, 0, 0);
    m_picProgress->refreshNow();
}

void LoadingWindow::closeLoading()
{
    close();
}

} // namespace kalvon
