// commandline.cpp: the options zenkolky answers before any window exists, and its exit when no display can be reached.
// SPDX-License-Identifier: MIT
#include "commandline.h"

#include "version/version.h"

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>

using namespace Qt::StringLiterals;

namespace cli {

namespace {

// Answers on the terminal around the start of the program, before a window can speak for it. Pure
// functions turn arguments and an environment into text, and thin wrappers print that text, change
// the process environment or hand back an exit status. The watch for a missing display composes
// its line first, then swaps Qt's message handler; the handler and the two calls that open and
// close the watch share one Watch under one mutex. An unusable scale has to be unset before a
// lowered one is reported, because the report takes any remaining QT_SCALE_FACTOR as the user's
// wish.
constexpr auto kProgram = "zenkolky"_L1;

// The options QApplication takes out of the arguments itself (Qt 6.4 on X11 and elsewhere).
// They are accepted here and left alone for it.
const QStringList kQtValueOptions{
    u"platform"_s, u"platformpluginpath"_s, u"platformtheme"_s, u"plugin"_s, u"display"_s,
    u"geometry"_s, u"qwindowgeometry"_s, u"title"_s, u"qwindowtitle"_s, u"icon"_s, u"qwindowicon"_s,
    u"name"_s, u"visual"_s, u"session"_s, u"style"_s, u"stylesheet"_s, u"qmljsdebugger"_s,
};
// Kept apart from the options above because these take no value: in "-reverse foo" the word foo
// stays a stray argument and is refused.
const QStringList kQtFlagOptions{
    u"reverse"_s, u"widgetcount"_s, u"nograb"_s, u"dograb"_s, u"testability"_s, u"qdevel"_s,
};

QString usage()
{
    return u"Usage: zenkolky [OPTION]...\n"
           u"Five in a row for two players, or one against the computer.\n"
           u"\n"
           u"  -h, --help     print this help and exit\n"
           u"  -v, --version  print the version and exit\n"
           u"\n"
           u"Qt's own options work as well, for example -platform NAME and -display DISPLAY.\n"_s;
}

// The complaint comes first and the usage after it, both for standard error, so standard output
// stays empty for a script reading it.
Answer mistake(const QString &what)
{
    return {kUsageStatus, {}, kProgram + u": "_s + what + u'\n' + usage()};
}

// The value of a Qt option as QApplication will read it: the last one given wins.
QString optionValue(const QStringList &arguments, const QString &name)
{
    // Stays empty when the option is absent, and callers take empty as the sign to look in the
    // environment instead.
    QString value;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString argument = arguments.at(i);
        if (argument.startsWith(u"--"_s))
            argument.remove(0, 1);
        // Stepping i over the value keeps a value that looks like an option from being read as
        // one. An option standing last, with no value after it, is passed over. In the other form
        // everything after the first '=' counts: "--platform=a=b" gives "a=b".
        if (argument == u'-' + name && i + 1 < arguments.size())
            value = arguments.at(++i);
        else if (argument.startsWith(u'-' + name + u'='))
            value = argument.section(u'=', 1);
    }
    return value;
}

// A static inside the function is built on first use, and safely so when two threads log at once.
std::mutex &heldMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Owns copies of the strings, since QMessageLogContext carries bare pointers that need not outlive
// the handler's call.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// Only touched between watchForNoDisplay() and stopWatchingForNoDisplay(), under heldMutex().
struct Watch {
    QtMessageHandler previous = nullptr;
    // Encoded and ended with its newline ahead of time, so the handler has nothing left to compute
    // when Qt aborts.
    QByteArray line;
    QList<HeldMessage> held;
};

Watch &watch()
{
    static Watch state;
    return state;
}

// Stands in as Qt's message handler during the watch. Messages can come from any thread, hence the
// lock.
void holdOrStop(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const std::lock_guard lock(heldMutex());
    if (type == QtFatalMsg) {
        // Qt gives up only when no platform plugin could open a display; the messages it
        // gave on the way there say the same at length.
        std::fputs(watch().line.constData(), stderr);
        std::fflush(stderr);
        // Leaves at once, without static destructors or atexit handlers, while QApplication is
        // still half built. Returning instead would let Qt go on to abort the process.
        std::_Exit(kNoDisplayStatus);
    }
    watch().held.append({type, context.file, context.line, context.function, context.category, text});
}

QStringList argumentList(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

Answer answer(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's options are single-dash words ("-platform"), not bundles of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({u"h"_s, u"help"_s}, u"print this help and exit"_s);
    const QCommandLineOption version({u"v"_s, u"version"_s}, u"print the version and exit"_s);
    parser.addOption(help);
    parser.addOption(version);
    // Declared with a value name so that the parser takes the next word as the value: in
    // "-platform xcb", xcb would otherwise count as an unexpected argument.
    for (const QString &name : kQtValueOptions) {
        QCommandLineOption option(name, {}, u"value"_s);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const QString &name : kQtFlagOptions) {
        QCommandLineOption option(name);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    // parse() reports a mistake by its result, where process() would print and exit by itself.
    // Mistakes are checked before the answers, so "--help --bogus" ends with kUsageStatus.
    if (!parser.parse(arguments))
        return mistake(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return mistake(u"Unexpected argument '%1'."_s.arg(parser.positionalArguments().constFirst()));
    if (parser.isSet(help))
        return {0, usage(), {}};
    if (parser.isSet(version))
        return {0, kProgram + u' ' + QLatin1StringView(version::kVersion) + u'\n', {}};
    // No exit status means the game starts; a status of 0 is a different answer, as for --help.
    return {};
}

QString noDisplayLine(const QStringList &arguments, const QProcessEnvironment &environment)
{
    // The option wins over the variable, as in QApplication; the advice names the one in use.
    QString platform = optionValue(arguments, u"platform"_s);
    // Settled before the variable fills in for a missing option; afterwards the two sources could
    // not be told apart.
    const QString platformSetting = platform.isEmpty() ? u"QT_QPA_PLATFORM"_s : u"-platform"_s;
    if (platform.isEmpty())
        platform = environment.value(u"QT_QPA_PLATFORM"_s);
    QString display = optionValue(arguments, u"display"_s);
    if (display.isEmpty())
        display = environment.value(u"DISPLAY"_s);
    const QString wayland = environment.value(u"WAYLAND_DISPLAY"_s);

    // By example: "offscreen" gets the first text, "wayland" the second, and "wayland;xcb", "xcb"
    // or no platform at all the third, about DISPLAY.
    QString line;
    // Qt takes a list of platforms to try; X is what it falls back to when one names it.
    if (!platform.isEmpty() && !platform.contains(u"xcb"_s) && !platform.contains(u"wayland"_s)) {
        line = u"the Qt platform \"%1\" cannot open a window; set %2 to xcb (with DISPLAY) "
               u"or to wayland (with WAYLAND_DISPLAY)"_s.arg(platform, platformSetting);
    } else if (platform.contains(u"wayland"_s) && !platform.contains(u"xcb"_s)) {
        line = wayland.isEmpty()
            ? u"no Wayland display to open the window on; set WAYLAND_DISPLAY (for example WAYLAND_DISPLAY=wayland-0)"_s
            : u"the Wayland display \"%1\" cannot be reached; set WAYLAND_DISPLAY to a running compositor's"_s.arg(wayland);
    } else {
        line = display.isEmpty()
            ? u"no display to open the window on; set DISPLAY (for example DISPLAY=:0)"_s
            : u"the display \"%1\" cannot be reached; set DISPLAY to a running X server's (for example DISPLAY=:0)"_s.arg(display);
    }
    return kProgram + u": "_s + line;
}

QString unusableScaleLine(const QProcessEnvironment &environment)
{
    const QString value = environment.value(u"QT_SCALE_FACTOR"_s);
    if (value.trimmed().isEmpty())
        return {};
    bool isNumber = false;
    const double scale = value.toDouble(&isNumber);
    // Also false for nan.
    if (isNumber && scale >= kSmallestScale && scale <= kLargestScale)
        return {};
    // One line, whatever the variable holds.
    return kProgram + u": QT_SCALE_FACTOR \"%1\" is not a scale from %2 to %3; ignored"_s.arg(value.simplified())
                          .arg(kSmallestScale)
                          .arg(kLargestScale);
}

void ignoreUnusableScale()
{
    const QString line = unusableScaleLine(QProcessEnvironment::systemEnvironment());
    if (line.isEmpty())
        return;
    std::fputs((line + u'\n').toLocal8Bit().constData(), stderr);
    // QApplication reads the variable from this same process, so unsetting it here is enough.
    qunsetenv("QT_SCALE_FACTOR");
}

QString loweredScaleLine(const tk::ScaleFit &fit, const QProcessEnvironment &environment)
{
    if (!fit.lowered())
        return {};
    // ignoreUnusableScale() has unset a value Qt could not use: one left is the user's.
    const QString asked = environment.value(u"QT_SCALE_FACTOR"_s).trimmed().isEmpty()
        ? u"the desktop's scale %1"_s.arg(fit.asked)
        : u"scale %1 (QT_SCALE_FACTOR %2)"_s.arg(fit.asked).arg(environment.value(u"QT_SCALE_FACTOR"_s).simplified());
    QString line = kProgram + u": the window does not fit the screen's work area (%1 x %2 pixels) at %3; shown at scale %4"_s
                                  .arg(fit.area.width())
                                  .arg(fit.area.height())
                                  .arg(asked)
                                  .arg(fit.shown);
    // Continues the same line, which then ends like "shown at scale 1, where it still does not
    // fit".
    if (!fit.fits)
        line += u", where it still does not fit"_s;
    return line;
}

void reportLoweredScale(const tk::ScaleFit &fit)
{
    const QString line = loweredScaleLine(fit, QProcessEnvironment::systemEnvironment());
    if (!line.isEmpty())
        std::fputs((line + u'\n').toLocal8Bit().constData(), stderr);
}

std::optional<int> answerCommandLine(int argc, char *argv[])
{
    const Answer result = answer(argumentList(argc, argv));
    // Both texts are empty when the game is to start, and then nothing is written.
    std::fputs(result.standardOutput.toLocal8Bit().constData(), stdout);
    std::fputs(result.standardError.toLocal8Bit().constData(), stderr);
    return result.exitStatus;
}

void watchForNoDisplay(int argc, char *argv[])
{
    // Read before QApplication's constructor, which removes its own options from argv.
    const QByteArray line =
        noDisplayLine(argumentList(argc, argv), QProcessEnvironment::systemEnvironment()).toLocal8Bit() + '\n';
    const std::lock_guard lock(heldMutex());
    watch().line = line;
    watch().held.clear();
    // Installed last, with the line ready and the list empty. The lock is still held, so a message
    // from another thread waits until the previous handler is stored.
    watch().previous = qInstallMessageHandler(holdOrStop);
}

void stopWatchingForNoDisplay()
{
    QList<HeldMessage> held;
    QtMessageHandler previous = nullptr;
    {
        const std::lock_guard lock(heldMutex());
        // Taken out under the lock but replayed after it is released: the mutex is not recursive,
        // and the previous handler is foreign code.
        held.swap(watch().held);
        previous = watch().previous;
        watch().previous = nullptr;
    }
    // Put back before the replay, so that whatever is logged meanwhile goes to the real handler
    // and not into the list again.
    qInstallMessageHandler(previous);
    for (const HeldMessage &message : std::as_const(held)) {
        // The context borrows its pointers from the held message, which lives until the loop is
        // done.
        const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                         message.category.constData());
        previous(message.type, context, message.text);
    }
}

} // namespace cli
