// The start-up bench's bare side: a Qt program of its own that links Qt Widgets only. It shows the
// app's window size as a QGraphicsView with one picture and one line of text in the app's CJK
// font (so it pays that font's first load as the app does), and reports its first frame the way
// every start-up child does (see PXLaunchProbe.h).
//
//   bench_startup_bare PICTURE FONT_FAMILY
#include "PXLaunchProbe.h"

#include <QApplication>
#include <QFont>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QPixmap>

namespace {
constexpr int kBareWindowWidth = 1024;
constexpr int kBareWindowHeight = 768;
constexpr int kBareTextPixels = 16;
constexpr qreal kBareTextX = 40;
constexpr qreal kBareTextY = 40;
const char *const kBareText = "图书 电子书 百货 新品到货";
} // namespace

Q_COREAPP_STARTUP_FUNCTION(pxLaunchPrintApplicationReached)

int main(int argc, char **argv)
{
    const PXLaunchClock clock;
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3)
        return 2;
    QGraphicsScene scene(0, 0, kBareWindowWidth, kBareWindowHeight);
    scene.addItem(new QGraphicsPixmapItem(QPixmap(args.at(1))));
    // The font as the app makes its system font: pixel size, antialiased, unhinted.
    QFont font(args.at(2));
    font.setPixelSize(kBareTextPixels);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    QGraphicsSimpleTextItem *text = scene.addSimpleText(QString::fromUtf8(kBareText), font);
    text->setPos(kBareTextX, kBareTextY);
    QGraphicsView view(&scene);
    view.resize(kBareWindowWidth, kBareWindowHeight);
    PXLaunchFrameProbe probe(clock, [&view] { return view.viewport(); }, [] { return true; });
    view.show();
    return app.exec();
}
