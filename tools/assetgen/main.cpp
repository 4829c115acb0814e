// zenkolky-assetgen: draws the game's pictures and writes them into a directory.
// SPDX-License-Identifier: MIT
#include "assetlayout.h"
#include "icowriter.h"
#include "jpegencode.h"
#include "pixelart.h"
#include "winner.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <optional>

namespace {

using namespace zenkolky::assets;

// Opening truncates, so a file from an earlier run is replaced. A short write counts as a failure
// just like a failed open.
bool writeFile(const QDir &dir, const char *name, const QByteArray &bytes)
{
    QFile file(dir.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "zenkolky-assetgen: cannot write %s: %s\n", qPrintable(file.fileName()),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}

// The format is passed explicitly, so it doesn't depend on the suffix of the name.
bool writePng(const QDir &dir, const char *name, const QImage &image)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "zenkolky-assetgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Returns false so that generate can report and leave in a single return statement.
bool fail(const char *what, const QString &why)
{
    std::fprintf(stderr, "zenkolky-assetgen: %s: %s\n", what, qPrintable(why));
    return false;
}

// Draws, encodes and writes one picture after another and stops at the first failure. Files
// written before that stay in the directory.
bool generate(const QDir &dir)
{
    QString error;
    const std::optional<QByteArray> winner = encodeJpeg(drawWinner(), kWinnerJpegQuality, &error);
    if (!winner)
        return fail(kWinnerFile, error);
    if (!writeFile(dir, kWinnerFile, *winner))
        return false;

    if (!writePng(dir, kAboutIconFile, drawAboutIcon()))
        return false;

    // Drawn once and used twice: as the source of the .ico and of the enlarged PNGs below.
    const QImage programIcon = drawProgramIcon();
    const std::optional<QByteArray> ico = encodeIco4(programIcon, &error);
    if (!ico)
        return fail(kProgramIcoFile, error);
    if (!writeFile(dir, kProgramIcoFile, *ico))
        return false;

    const char *const pngNames[] = {kProgramPng32File, kProgramPng64File, kProgramPng128File};
    // Names and scales are paired by position, so both arrays must keep the same length and order.
    static_assert(std::size(pngNames) == std::size(kProgramIconScales));
    for (std::size_t i = 0; i < std::size(pngNames); ++i) {
        if (!writePng(dir, pngNames[i], scaleUpIndexed(programIcon, kProgramIconScales[i])))
            return false;
    }
    if (!writePng(dir, kProgramPng48File, drawProgramIcon48()))
        return false;
    for (int size : kThemeIconSizes) {
        // The temporary byte array lives until the whole call expression ends, so the pointer
        // stays valid inside writePng.
        if (!writePng(dir, themeIconFile(size).toLatin1().constData(), drawThemeIcon(size)))
            return false;
    }
    return true;
}

} // namespace

// Exits with 2 for a wrong argument count and 1 when the directory or a picture can't be made. An
// existing directory is fine, as mkpath succeeds on it.
int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zenkolky-assetgen OUTPUT_DIR\n");
        return 2;
    }
    const QString outputDir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(outputDir)) {
        std::fprintf(stderr, "zenkolky-assetgen: cannot create directory %s\n", qPrintable(outputDir));
        return 1;
    }
    return generate(QDir(outputDir)) ? 0 : 1;
}
