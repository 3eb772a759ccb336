#include <QApplication>
#include <QCommandLineParser>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTimer>

// Opens the 1024 x 768 landscape tablet screen in a window. The application shell replaces
// the empty scene with the root screen.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("mall");

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption apiPrefix("api-prefix", "API entry URL (scheme, host, /index.php).", "url");
    QCommandLineOption screenshot("screenshot", "Save the first screen to this PNG and quit.", "file");
    parser.addOptions({apiPrefix, screenshot});
    parser.process(app);

    QGraphicsScene scene(0, 0, 1024, 768);
    scene.setBackgroundBrush(Qt::white);
    QGraphicsView view(&scene);
    view.setWindowTitle("mall");
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(1024, 768);
    view.show();

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        QTimer::singleShot(1000, &app, [&] {
            view.grab().save(file);
            app.quit();
        });
    }
    return app.exec();
}
