#include "platform/AppInfo.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    QMainWindow window;
    window.setWindowTitle(QString::fromUtf8(kApplicationTitle));
    window.resize(543, 381);
    window.show();
    return app.exec();
}
