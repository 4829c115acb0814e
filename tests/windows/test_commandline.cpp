// test_commandline.cpp: the answers to the command line and the line printed when no display can be reached.
// SPDX-License-Identifier: MIT
#include "commandline.h"
#include "version/version.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Puts the program's name in front, as argv has it, so that a row can list just what the user
// types: {"-x"} becomes {"zenkolky", "-x"}. Both cli::answer and cli::noDisplayLine are given
// lists of this shape.
QStringList withProgram(const QStringList &arguments)
{
    return QStringList{u"zenkolky"_s} + arguments;
}

// Builds the environment from "NAME=value" entries, so that no result depends on the variables set
// where the tests run. When a name comes twice, the later entry replaces the earlier one.
QProcessEnvironment environmentOf(const QStringList &entries)
{
    QProcessEnvironment variables;
    // The name ends at the first '=' and the rest is the value, further '=' included. "DISPLAY="
    // therefore makes a variable that is present but empty, which is not the same input as a list
    // without it; the rows for empty variables rest on that.
    for (const QString &entry : entries)
        variables.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    return variables;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // A row states the whole answer: exit status, standard output and the first line of standard
    // error, with an empty string where nothing may be printed. The word "usage" stands for the
    // long usage text, which answers() checks by its beginning and by the options it lists.
    void answers_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status"); // -1: the game starts
        QTest::addColumn<QString>("standardOutput");
        QTest::addColumn<QString>("firstErrorLine");

        // Built from the program's own constant, so a new version number does not break the rows.
        // The comparison is exact and includes the single line break at the end.
        const QString version = u"zenkolky "_s + QLatin1String(version::kVersion) + u"\n"_s;
        QTest::newRow("nothing") << QStringList{} << -1 << QString() << QString();
        QTest::newRow("--help") << QStringList{u"--help"_s} << 0 << u"usage"_s << QString();
        QTest::newRow("-h") << QStringList{u"-h"_s} << 0 << u"usage"_s << QString();
        // With both options given, help wins although it comes second, so the order of the two on
        // the command line does not decide.
        QTest::newRow("help before version") << QStringList{u"--version"_s, u"--help"_s} << 0 << u"usage"_s << QString();
        QTest::newRow("--version") << QStringList{u"--version"_s} << 0 << version << QString();
        QTest::newRow("-v") << QStringList{u"-v"_s} << 0 << version << QString();

        // Qt's own options are left for QApplication, in each form it reads them.
        QTest::newRow("-platform") << QStringList{u"-platform"_s, u"offscreen"_s} << -1 << QString() << QString();
        QTest::newRow("--platform") << QStringList{u"--platform"_s, u"xcb"_s} << -1 << QString() << QString();
        QTest::newRow("-display") << QStringList{u"-display"_s, u":1"_s} << -1 << QString() << QString();
        QTest::newRow("-style=") << QStringList{u"-style=fusion"_s} << -1 << QString() << QString();
        // -reverse stands alone, while -geometry and -name each take the argument after them. If
        // "700x500" or "z" were not consumed as a value, it would be refused as an unexpected
        // argument, the way "game.txt" is in the last row.
        QTest::newRow("flags and values") << QStringList{u"-reverse"_s, u"-geometry"_s, u"700x500"_s, u"-name"_s, u"z"_s}
                                          << -1 << QString() << QString();

        QTest::newRow("unknown long") << QStringList{u"--bogus"_s} << 2 << QString() << u"zenkolky: Unknown option 'bogus'."_s;
        QTest::newRow("unknown short") << QStringList{u"-x"_s} << 2 << QString() << u"zenkolky: Unknown option 'x'."_s;
        // "xcb" belongs to -platform and is passed over, so the complaint names 'fast'. A good
        // option in front must not hide a bad one behind it.
        QTest::newRow("unknown after a good one") << QStringList{u"-platform"_s, u"xcb"_s, u"--fast"_s} << 2 << QString()
                                                  << u"zenkolky: Unknown option 'fast'."_s;
        QTest::newRow("missing value") << QStringList{u"-platform"_s} << 2 << QString()
                                       << u"zenkolky: Missing value after '-platform'."_s;
        // --help is known but takes no value, so "--help=yes" is refused with status 2 instead of
        // printing the help with status 0.
        QTest::newRow("value for a flag") << QStringList{u"--help=yes"_s} << 2 << QString()
                                          << u"zenkolky: Unexpected value after '--help'."_s;
        QTest::newRow("argument") << QStringList{u"game.txt"_s} << 2 << QString()
                                  << u"zenkolky: Unexpected argument 'game.txt'."_s;
    }
    void answers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, standardOutput);
        QFETCH(QString, firstErrorLine);

        const cli::Answer answer = cli::answer(withProgram(arguments));
        // A missing exit status means that the game goes on to start. It is mapped to -1, which no
        // row expects as a real status, so that both cases fit the one int column.
        QCOMPARE(answer.exitStatus.value_or(-1), status);
        if (standardOutput == u"usage"_s) {
            QVERIFY(answer.standardOutput.startsWith(u"Usage: zenkolky [OPTION]...\n"_s));
            for (const QString &option : {u"-h, --help"_s, u"-v, --version"_s, u"-platform"_s, u"-display"_s})
                QVERIFY2(answer.standardOutput.contains(option), qPrintable(option));
        } else {
            // An exact comparison, which also proves that nothing goes to standard output when the
            // game starts or when the command line is refused: those rows hold an empty string.
            QCOMPARE(answer.standardOutput, standardOutput);
        }
        if (firstErrorLine.isEmpty()) {
            QCOMPARE(answer.standardError, QString());
        } else {
            // What is wrong, then the usage, all on standard error.
            QCOMPARE(answer.standardError.section(u'\n', 0, 0), firstErrorLine);
            // Everything after the first line break must begin with the usage, so the message
            // takes exactly one line and no blank line separates the two.
            QVERIFY(answer.standardError.section(u'\n', 1).startsWith(u"Usage: zenkolky"_s));
            QVERIFY(answer.standardOutput.isEmpty());
        }
    }

    // The platform decides which variable the line tells the user to set, and rows differ in where
    // that platform comes from: nowhere, QT_QPA_PLATFORM or the command line. Expected lines are
    // written out in full, because the wording is what is tested.
    void noDisplayLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("line");

        const QString noDisplay = u"zenkolky: no display to open the window on; set DISPLAY (for example DISPLAY=:0)"_s;
        QTest::newRow("nothing set") << QStringList{} << QStringList{} << noDisplay;
        QTest::newRow("xcb, no DISPLAY") << QStringList{} << QStringList{u"QT_QPA_PLATFORM=xcb"_s} << noDisplay;
        QTest::newRow("empty DISPLAY") << QStringList{} << QStringList{u"DISPLAY="_s} << noDisplay;
        // Of the platforms in the list, the last one decides the advice: "wayland;xcb" ends with
        // xcb, so the user is told about DISPLAY and not about WAYLAND_DISPLAY.
        QTest::newRow("a list with xcb last") << QStringList{} << QStringList{u"QT_QPA_PLATFORM=wayland;xcb"_s} << noDisplay;
        QTest::newRow("DISPLAY not reached")
            << QStringList{} << QStringList{u"DISPLAY=:7"_s}
            << u"zenkolky: the display \":7\" cannot be reached; set DISPLAY to a running X server's (for example DISPLAY=:0)"_s;
        // The two displays differ on purpose: the line must name :9, the one from the option, and
        // not :7 from the variable.
        QTest::newRow("-display wins over DISPLAY")
            << QStringList{u"-display"_s, u":9"_s} << QStringList{u"DISPLAY=:7"_s}
            << u"zenkolky: the display \":9\" cannot be reached; set DISPLAY to a running X server's (for example DISPLAY=:0)"_s;
        QTest::newRow("wayland, none set")
            << QStringList{} << QStringList{u"QT_QPA_PLATFORM=wayland"_s}
            << u"zenkolky: no Wayland display to open the window on; set WAYLAND_DISPLAY (for example WAYLAND_DISPLAY=wayland-0)"_s;
        QTest::newRow("wayland not reached")
            << QStringList{} << QStringList{u"QT_QPA_PLATFORM=wayland"_s, u"WAYLAND_DISPLAY=wayland-3"_s}
            << u"zenkolky: the Wayland display \"wayland-3\" cannot be reached; set WAYLAND_DISPLAY to a running compositor's"_s;
        QTest::newRow("unknown platform from the variable")
            << QStringList{} << QStringList{u"QT_QPA_PLATFORM=vnc2"_s}
            << u"zenkolky: the Qt platform \"vnc2\" cannot open a window; set QT_QPA_PLATFORM to xcb (with DISPLAY) or to wayland (with WAYLAND_DISPLAY)"_s;
        // The line names the setting that chose the platform, here -platform, where the row before
        // names QT_QPA_PLATFORM. Advice to change the variable would not help while the option
        // overrides it.
        QTest::newRow("-platform wins over the variable")
            << QStringList{u"--platform"_s, u"eglfs"_s} << QStringList{u"QT_QPA_PLATFORM=xcb"_s}
            << u"zenkolky: the Qt platform \"eglfs\" cannot open a window; set -platform to xcb (with DISPLAY) or to wayland (with WAYLAND_DISPLAY)"_s;
        QTest::newRow("-platform xcb over a wayland variable")
            << QStringList{u"-platform"_s, u"xcb"_s} << QStringList{u"QT_QPA_PLATFORM=wayland"_s} << noDisplay;
    }
    void noDisplayLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QFETCH(QString, line);

        const QString printed = cli::noDisplayLine(withProgram(arguments), environmentOf(environment));
        QCOMPARE(printed, line);
        QVERIFY(!printed.contains(u'\n'));
    }

    void unusableScale_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("line"); // empty: the scale is used

        // Makes the expected line by putting the refused text in place of %1. The text is shown as
        // given and not as a parsed number, so "1e9" stays "1e9".
        const auto ignored = [](const QString &shown) {
            return u"zenkolky: QT_SCALE_FACTOR \"%1\" is not a scale from 0.25 to 16; ignored"_s.arg(shown);
        };
        QTest::newRow("unset") << QStringList{} << QString();
        // An empty variable counts as unset and is passed over without a word, unlike "0" or
        // "big", which are reported.
        QTest::newRow("empty") << QStringList{u"QT_SCALE_FACTOR="_s} << QString();
        QTest::newRow("1") << QStringList{u"QT_SCALE_FACTOR=1"_s} << QString();
        QTest::newRow("1.75") << QStringList{u"QT_SCALE_FACTOR=1.75"_s} << QString();
        QTest::newRow("3") << QStringList{u"QT_SCALE_FACTOR=3"_s} << QString();
        QTest::newRow("smallest") << QStringList{u"QT_SCALE_FACTOR=0.25"_s} << QString();
        QTest::newRow("largest") << QStringList{u"QT_SCALE_FACTOR=16"_s} << QString();
        QTest::newRow("0") << QStringList{u"QT_SCALE_FACTOR=0"_s} << ignored(u"0"_s);
        QTest::newRow("negative") << QStringList{u"QT_SCALE_FACTOR=-2"_s} << ignored(u"-2"_s);
        // NaN answers false to each ordering comparison, so a check written as "below 0.25 or
        // above 16" would let it through. The row holds the check to refusing whatever is not
        // inside the range.
        QTest::newRow("nan") << QStringList{u"QT_SCALE_FACTOR=nan"_s} << ignored(u"nan"_s);
        QTest::newRow("inf") << QStringList{u"QT_SCALE_FACTOR=inf"_s} << ignored(u"inf"_s);
        QTest::newRow("1e9") << QStringList{u"QT_SCALE_FACTOR=1e9"_s} << ignored(u"1e9"_s);
        QTest::newRow("just below the smallest") << QStringList{u"QT_SCALE_FACTOR=0.24"_s} << ignored(u"0.24"_s);
        QTest::newRow("just above the largest") << QStringList{u"QT_SCALE_FACTOR=16.5"_s} << ignored(u"16.5"_s);
        QTest::newRow("garbage") << QStringList{u"QT_SCALE_FACTOR=big"_s} << ignored(u"big"_s);
        QTest::newRow("a comma") << QStringList{u"QT_SCALE_FACTOR=1,5"_s} << ignored(u"1,5"_s);
        QTest::newRow("a line break kept on one line") << QStringList{u"QT_SCALE_FACTOR=2\nx"_s} << ignored(u"2 x"_s);
    }
    void unusableScale()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, line);

        QCOMPARE(cli::unusableScaleLine(environmentOf(environment)), line);
    }

    void loweredScale_data()
    {
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("shown");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("line"); // empty: nothing is said

        const QString start = u"zenkolky: the window does not fit the screen's work area (800 x 600 pixels) at "_s;
        QTest::newRow("not lowered") << 2.0 << 2.0 << true << QStringList{u"QT_SCALE_FACTOR=2"_s} << QString();
        // The window does not fit, yet nothing is said: asked and shown are both 1, so no scale
        // was lowered and there is no change to explain.
        QTest::newRow("scale 1") << 1.0 << 1.0 << false << QStringList{} << QString();
        QTest::newRow("QT_SCALE_FACTOR")
            << 2.0 << 1.25 << true << QStringList{u"QT_SCALE_FACTOR=2"_s}
            << start + u"scale 2 (QT_SCALE_FACTOR 2); shown at scale 1.25"_s;
        // The value is quoted with its outer spaces gone but its digits kept, " 1.50 " as 1.50,
        // while the scale in front of it is printed as the number 1.5.
        QTest::newRow("QT_SCALE_FACTOR as the user wrote it")
            << 1.5 << 1.25 << true << QStringList{u"QT_SCALE_FACTOR= 1.50 "_s}
            << start + u"scale 1.5 (QT_SCALE_FACTOR 1.50); shown at scale 1.25"_s;
        QTest::newRow("the desktop's scale")
            << 2.0 << 1.5 << true << QStringList{u"QT_SCALE_FACTOR="_s}
            << start + u"the desktop's scale 2; shown at scale 1.5"_s;
        QTest::newRow("too small even at 1")
            << 3.0 << 1.0 << false << QStringList{u"QT_SCALE_FACTOR=3"_s}
            << start + u"scale 3 (QT_SCALE_FACTOR 3); shown at scale 1, where it still does not fit"_s;
    }
    void loweredScale()
    {
        QFETCH(double, asked);
        QFETCH(double, shown);
        QFETCH(bool, fits);
        QFETCH(QStringList, environment);
        QFETCH(QString, line);

        // The 800 by 600 work area is the one written into the start of each expected line; change
        // the two together.
        const tk::ScaleFit fit{asked, shown, QSize(800, 600), fits};
        const QString printed = cli::loweredScaleLine(fit, environmentOf(environment));
        QCOMPARE(printed, line);
        QVERIFY(!printed.contains(u'\n'));
    }
};

// Runs with a QCoreApplication and no GUI, so these tests need no display, which suits code that
// speaks up when there is none.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
