// test_game.cpp: whole games played by clicks on the real window.
// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include <QTest>

class TestGame : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestGame)
#include "test_game.moc"
