// bare_window.cpp: the yardstick for start-up: a plain Qt window with a menu bar and a few labels.
// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *bar = new QMenuBar(&window);
    bar->addMenu(QStringLiteral("&Soubor"))->addAction(QStringLiteral("&Zavřít"));
    bar->addAction(QStringLiteral("&High Scores"));
    layout->setMenuBar(bar);
    for (const char *text : {"Na řadě je:", "Hráči:", "Počet znaků:"})
        layout->addWidget(new QLabel(QString::fromUtf8(text)));
    window.resize(614, 433);
    window.show();
    return app.exec();
}
