/*
 * Draws the start picture in code and shows it in a frameless splash window while the program
 * starts. The constructor renders the picture once into a label that fills the window, so later
 * repaints only copy the finished pixmap. show_now() then centres the window and forces it onto
 * the screen before it returns, because the thread that calls it goes on to build the forms. A
 * mouse press closes the window.
 */
#include "widgets/splash.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QScreen>
#include <QVBoxLayout>

QPointer<Tf_runpic> f_runpic;

QPixmap make_start_picture(int width, int height) {
    QPixmap picture(width, height);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(150, 20, 30));
    sky.setColorAt(1, QColor(240, 120, 40));
    p.fillRect(picture.rect(), sky);

    // A strip of drawn balls across the middle.
    const int balls = 8;
    const int side = 38;
    // Each ball takes side + 6 pixels, and the last one needs no gap, hence the + 6. For a width
    // of 400 this is (400 - 352 + 6) / 2 = 27, which leaves 27 pixels free on both sides of the
    // 346 pixel strip.
    int left = (width - balls * (side + 6) + 6) / 2;
    int top = height / 2 - side / 2 + 10;
    static const int numbers[balls] = {3, 8, 15, 22, 36, 47, 61, 80};
    QFont number_font = p.font();
    number_font.setBold(true);
    number_font.setPixelSize(15);
    for (int i = 0; i < balls; ++i) {
        QRectF ball(left + i * (side + 6), top, side, side);
        // The highlight sits up and left of the centre, which makes the flat circle look round.
        QRadialGradient shine(ball.center() - QPointF(6, 6), side * 0.7);
        shine.setColorAt(0, QColor(255, 250, 235));
        shine.setColorAt(1, i % 2 ? QColor(255, 200, 40) : QColor(250, 250, 250));
        p.setPen(QPen(QColor(120, 40, 20), 1.5));
        p.setBrush(shine);
        p.drawEllipse(ball);
        p.setFont(number_font);
        p.setPen(QColor(150, 20, 30));
        // Padded to two digits, so 3 is drawn as "03".
        p.drawText(ball, Qt::AlignCenter, QStringLiteral("%1").arg(numbers[i], 2, 10, QLatin1Char('0')));
    }

    QFont title_font = p.font();
    title_font.setPixelSize(26);
    title_font.setBold(true);
    p.setFont(title_font);
    p.setPen(QColor(255, 245, 220));
    p.drawText(QRect(0, 30, width, 50), Qt::AlignCenter, QStringLiteral("北京快乐8分析工作台"));
    QFont small_font = p.font();
    small_font.setPixelSize(13);
    small_font.setBold(false);
    p.setFont(small_font);
    p.drawText(QRect(0, height - 50, width, 30), Qt::AlignCenter, QStringLiteral("正在启动，请稍候..."));
    return picture;
}

Tf_runpic::Tf_runpic(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("f_runpic"));
    setFixedSize(400, 295);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(make_start_picture(400, 295));
    layout->addWidget(Image1);
}

void Tf_runpic::show_now() {
    // Without a primary screen the window system chooses the position.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    // show() alone only schedules the painting; repaint() does it now.
    repaint();
    // Forms are created next on this thread; the picture must be on screen before that.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tf_runpic::mousePressEvent(QMouseEvent*) {
    close();
}
