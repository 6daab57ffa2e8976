/*
 * Shows the high-score table in a frameless window whose look comes from the current theme. The
 * constructor lays out a heading row and one row of rank, score and name labels per rank, plus
 * three hit areas that act as the title bar and the minimise and close boxes. ShowHighScores
 * rewrites only the score and name texts. showHighScoreWindow calls loadSkin each time, so a theme
 * change shows at the next opening. paintEvent draws the theme picture behind the labels, and
 * stay-on-top is applied again on showing and whenever the window becomes active.
 */
#include "window/dialogs/highscorewindow.h"

#include "platform/picturefile.h"
#include "platform/qtext.h"
#include "platform/surface.h"
#include "platform/windowutils.h"
#include "render/themepaths.h"
#include "render/themerecord.h"
#include "window/widgets/pictureview.h"
#include "window/widgets/windowfont.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace kalvon {

namespace {

// Indexes of ThemeColors.
constexpr size_t kTitleColor = 7;
constexpr size_t kFirstColor = 8;
constexpr size_t kNormalColor = 11;

QLabel* makeLabel(QWidget* parent, const QString& text, int x, int y, int w)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, w, 18);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void setTextColor(QLabel& label, int32_t color)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(rgbFromColorRef(uint32_t(color))));
    label.setPalette(palette);
}

} // namespace

HighScoreWindow::HighScoreWindow(
    const Themes& themes, const Options& options, std::filesystem::path programDir, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_themes(themes)
    , m_options(options)
    , m_programDir(std::move(programDir))
{
    setObjectName(QStringLiteral("frmHighScore"));
    setWindowTitle(QStringLiteral("High Scores"));
    setFixedSize(320, 372);
    setFont(windowFont());

    // The loop includes kHighScoreRanks because row 0 is the heading, so each array holds
    // kHighScoreRanks + 1 labels. Row r sits at y = 34 + 20r; for example, rank 3 is at y = 94.
    for (int row = 0; row <= kHighScoreRanks; ++row) {
        const int y = 34 + 20 * row;
        const bool heading = row == 0;
        m_lblRank[size_t(row)]
            = makeLabel(this, heading ? QStringLiteral("Rank") : QStringLiteral("%1.").arg(row), 12, y, 44);
        m_lblScore[size_t(row)] = makeLabel(this, heading ? QStringLiteral("Score") : QString(), 64, y, 86);
        m_lblName[size_t(row)] = makeLabel(this, heading ? QStringLiteral("Name") : QString(), 160, y, 150);
        m_lblRank[size_t(row)]->setObjectName(QStringLiteral("lblRank(%1)").arg(row));
        m_lblScore[size_t(row)]->setObjectName(QStringLiteral("lblScore(%1)").arg(row));
        m_lblName[size_t(row)]->setObjectName(QStringLiteral("lblName(%1)").arg(row));
    }

    auto* title = new HitArea(this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setGeometry(0, 0, 276, 20);
    // It reacts to a press rather than a click, passing the window's handle to DragForm as the
    // button goes down.
    connect(title, &HitArea::pressed, this, [this] { DragForm(windowHandle()); });
    auto* minimise = new HitArea(this);
    minimise->setObjectName(QStringLiteral("lblMini"));
    minimise->setGeometry(278, 2, 18, 16);
    connect(minimise, &HitArea::clicked, this, &QWidget::showMinimized);
    auto* close = new HitArea(this);
    close->setObjectName(QStringLiteral("lblClose"));
    close->setGeometry(298, 2, 18, 16);
    connect(close, &HitArea::clicked, this, &QWidget::close);
}

void HighScoreWindow::ShowHighScores(const HighScoreTable& table)
{
    for (int rank = 1; rank <= kHighScoreRanks; ++rank) {
        // Table entry rank - 1 fills label row rank, because row 0 is the heading; the rank labels
        // keep the numbers set in the constructor.
        const HighScoreEntry& entry = table[size_t(rank - 1)];
        m_lblName[size_t(rank)]->setText(toQString(entry.Name));
        m_lblScore[size_t(rank)]->setText(QString::number(entry.Score));
    }
}

void HighScoreWindow::loadSkin()
{
    // A picture that cannot be read leaves the window without one.
    const std::optional<Surface> picture
        = loadPictureFile(themeFilePath(m_themes.CurrentTheme.ifacehighscore, m_programDir));
    // A failed read leaves a null image, and paintEvent then fills the window with the palette's
    // window colour instead.
    m_background = picture ? picture->image() : QImage();
    const ColorTable& colors = m_themes.ThemeColors;
    for (int row = 0; row <= kHighScoreRanks; ++row) {
        // The heading takes colour 7, ranks 1 to 3 take 8, 9 and 10 in turn, and every later rank
        // takes 11. For example, row 2 gets 8 + 1 = 9.
        const size_t color = row == 0 ? kTitleColor : row <= 3 ? kFirstColor + size_t(row - 1) : kNormalColor;
        for (QLabel* label : { m_lblRank[size_t(row)], m_lblScore[size_t(row)], m_lblName[size_t(row)] })
            setTextColor(*label, colors[color]);
    }
    // Repaints so a new picture appears even if the window is already visible.
    update();
}

void HighScoreWindow::showHighScoreWindow()
{
    loadSkin();
    // A minimised window is restored first, so showing it brings it back onto the screen.
    if (isMinimized())
        showNormal();
    show();
    // Applied after show(), once the window has a native handle for windowHandle() to return.
    ApplyStayOnTop(windowHandle(), m_options.general.stayOnTop);
    raise();
}

void HighScoreWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_background.isNull())
        painter.fillRect(rect(), palette().color(QPalette::Window));
    else
        painter.drawImage(0, 0, m_background);
}

void HighScoreWindow::changeEvent(QEvent* event)
{
    // The base class handles the event first. Stay-on-top is applied again only when the change
    // leaves this window active, so a changed option takes effect at the next activation.
    QWidget::changeEvent(event);
    // Form_Activate: the stay-on-top state again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ApplyStayOnTop(windowHandle(), m_options.general.stayOnTop);
}

} // namespace kalvon
