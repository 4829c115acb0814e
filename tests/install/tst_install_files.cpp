// Checks that the installed desktop entry, icons and AppStream data agree with each other and with the build.
// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QMap>
#include <QXmlStreamReader>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Compares the desktop entry, icons and metainfo below the install prefix with fixed values, build
// settings, source pictures and one another. desktopEntry() turns the desktop entry into a map of
// keys, and readMetainfo() flattens the XML into a list in document order that the tests search by
// path. Both read their file anew at every call, so the tests share no parsed state and can run
// alone or in any order. A file that cannot be opened arrives as empty bytes, not as an error, so
// it is the assertions on content that catch a missing file.
const QString kRoot = QStringLiteral(ZENKOLKY_DESTDIR "/usr");
const QString kAppId = QStringLiteral("cz.orvsoftware.zenkolky");

// Gives the same empty array for an empty file and for one that cannot be opened, so a caller that
// compares two results must first check that one of them has content.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString desktopPath() { return kRoot + QStringLiteral("/share/applications/") + kAppId + QStringLiteral(".desktop"); }
QString metainfoPath() { return kRoot + QStringLiteral("/share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml"); }

// The keys of the [Desktop Entry] group, localised keys under their full name ("Name[cs]").
QMap<QString, QString> desktopEntry()
{
    QMap<QString, QString> keys;
    const QStringList lines = QString::fromUtf8(readAll(desktopPath())).split(QLatin1Char('\n'));
    bool inEntry = false;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // The comparison is exact: trailing blanks or a carriage return after the bracket make
            // this a foreign group, and its keys are skipped.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        // Only the first equals sign separates, so a value may hold more of them. In
        // "Name[cs]=Zenkolky" it is at 8, which gives the key "Name[cs]" and the value from 9 on.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Greater than zero turns away both a line without an equals sign (-1) and one with an
        // empty key (0). If a key is repeated, the last value wins.
        if (inEntry && eq > 0)
            keys.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return keys;
}

// One element of the metainfo file. The tree survives only in the path and in the order of the
// list, where a parent stands before its descendants.
struct XmlElement
{
    QString path; // "component/releases/release"
    // The element's own xml:lang, empty if it has none; a parent's language is not inherited.
    QString lang;
    QXmlStreamAttributes attributes;
    // Text directly inside the element, without that of its children but with the white space
    // around them, which is why most readers trim it.
    QString text;
};

// Elements are appended at their start tag. The error string is written only on failure, so the
// caller passes an empty one and checks it before trusting the list, which may stop halfway.
QList<XmlElement> readMetainfo(QString *error)
{
    QList<XmlElement> elements;
    QXmlStreamReader xml(readAll(metainfoPath()));
    QStringList path;
    // Indexes of the elements not yet closed, pushed and popped together with the path. They are
    // not pointers, because appending to the list can move its elements.
    QList<qsizetype> open;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path << xml.name().toString();
            // The size before the append is the index that the new element is about to get.
            open << elements.size();
            elements.append({path.join(QLatin1Char('/')),
                             xml.attributes().value(QLatin1String("xml:lang")).toString(),
                             xml.attributes(), {}});
        } else if (xml.isCharacters() && !open.isEmpty()) {
            // Appended, not assigned, because the reader may hand over one element's text in
            // several pieces, for instance on both sides of a child.
            elements[open.last()].text += xml.text();
        } else if (xml.isEndElement()) {
            open.removeLast();
            path.removeLast();
        }
    }
    // The loop ends on an error as well as at the end of the document; only this check tells them
    // apart. An empty input also counts as an error.
    if (xml.hasError())
        *error = xml.errorString();
    return elements;
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus _data. The names and types
// in QFETCH must match the columns added there.
class TestInstallFiles : public QObject
{
    Q_OBJECT

private slots:
    void desktopEntryKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("type") << "Type" << "Application";
        QTest::newRow("name") << "Name" << "Zenkolky";
        QTest::newRow("czech name") << "Name[cs]" << "Zenkolky";
        QTest::newRow("comment") << "Comment" << "Five in a row for two players, or one against the computer";
        QTest::newRow("czech comment") << "Comment[cs]" << QStringLiteral("Piškvorky pět v řadě pro dva hráče nebo proti počítači");
        // The closing semicolon belongs to the expected value, since the whole string is compared.
        QTest::newRow("categories") << "Categories" << "Game;BoardGame;";
        QTest::newRow("terminal") << "Terminal" << "false";
        QTest::newRow("exec") << "Exec" << "zenkolky";
        QTest::newRow("icon") << "Icon" << kAppId;
        // The running window's X class, so a dock ties it to this entry.
        QTest::newRow("window class") << "StartupWMClass" << "zenkolky";
        QTest::newRow("startup notification") << "StartupNotify" << "true";
    }

    // The lists are compared in order, so moving a keyword in the desktop entry means moving it
    // here.
    void keywordsNameThisGame_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("English") << "Keywords" << QStringList{u"five in a row"_s, u"gomoku"_s, u"piškvorky"_s};
        QTest::newRow("Czech") << "Keywords[cs]" << QStringList{u"piškvorky"_s, u"pět v řadě"_s, u"gomoku"_s};
    }
    void keywordsNameThisGame()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, expected);
        const QString value = desktopEntry().value(key);
        // A list value in a desktop entry ends with a semicolon. A missing key gives an empty
        // value and fails here too.
        QVERIFY2(value.endsWith(u';'), qPrintable(value));
        // Splitting "a;b;" leaves an empty piece after the last semicolon, which has to go before
        // the comparison.
        QStringList keywords = value.split(u';', Qt::SkipEmptyParts);
        QCOMPARE(keywords, expected);
    }
    void desktopEntryKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        const auto keys = desktopEntry();
        // Checked apart from the value, because value() gives an empty string for an absent key
        // and the failure would not say that the key is missing.
        QVERIFY2(keys.contains(key), qPrintable(key + QStringLiteral(" missing from ") + desktopPath()));
        QCOMPARE(keys.value(key), value);
    }

    void execStartsTheInstalledProgram()
    {
        // The first word is the program; arguments after it would be dropped, so "zenkolky --x"
        // gives "zenkolky".
        const QString program = desktopEntry().value(QStringLiteral("Exec")).section(QLatin1Char(' '), 0, 0);
        QVERIFY(!program.isEmpty());
        // Debian keeps games apart from other programs; a desktop session's PATH has both.
        const QFileInfo installed(kRoot + QStringLiteral("/games/") + program);
        QVERIFY2(installed.isFile(), qPrintable(installed.filePath()));
        QVERIFY(installed.isExecutable());
    }

    void iconsAreTheProgramIcon_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%dx%d", size, size) << size;
    }
    void iconsAreTheProgramIcon()
    {
        QFETCH(int, size);
        // The Icon key holds a bare theme name, which becomes the file name in every size
        // directory.
        const QString name = desktopEntry().value(QStringLiteral("Icon"));
        QVERIFY(!name.isEmpty());
        // The first arg() fills both places of %1, so size 16 leads to "hicolor/16x16/apps/".
        const QString path = kRoot + QStringLiteral("/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(name);
        const QByteArray installed = readAll(path);
        // Needed before the comparison: if neither file could be read, two empty arrays would be
        // equal.
        QVERIFY2(!installed.isEmpty(), qPrintable(path));
        QCOMPARE(installed, readAll(QStringLiteral(ZENKOLKY_ASSET_DIR "/zenkolky-theme-%1.png").arg(size)));
        const QImage image = QImage::fromData(installed, "PNG");
        // Equal bytes do not prove this, as the source picture itself could have the wrong
        // dimensions.
        QCOMPARE(image.size(), QSize(size, size));
        // Clear outside the picture, so the theme's icon is no white square on a panel.
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
    }

    void screenshotsAreTheCommittedPictures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("isDefault");
        QTest::newRow("a game in play") << u"screenshot.png"_s << true;
        QTest::newRow("High Scores") << u"screenshot-high-scores.png"_s << false;
    }
    // Finds the screenshot by the address of its image, then compares what the metainfo declares
    // about it with the picture in the docs directory.
    void screenshotsAreTheCommittedPictures()
    {
        QFETCH(QString, file);
        QFETCH(bool, isDefault);
        QString error;
        const QList<XmlElement> elements = readMetainfo(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QString address = QStringLiteral(ZENKOLKY_EXPECTED_SCREENSHOT_ADDRESS "/") + file;
        // The screenshot element is the one whose image has this address; its captions follow it.
        qsizetype shot = -1;
        bool found = false;
        for (qsizetype i = 0; i < elements.size() && !found; ++i) {
            // Remembers the latest screenshot element passed. A parent comes before its children,
            // so when the image is found this is the index of its parent.
            if (elements[i].path == QLatin1String("component/screenshots/screenshot"))
                shot = i;
            found = elements[i].path == QLatin1String("component/screenshots/screenshot/image")
                && elements[i].text == address;
        }
        QVERIFY2(found, qPrintable(u"no image at "_s + address));
        QVERIFY(shot >= 0);
        // An absent type attribute reads as empty and so counts as not default.
        QCOMPARE(elements[shot].attributes.value(QLatin1String("type")) == QLatin1String("default"), isDefault);
        QStringList captionLanguages;
        const QImage picture(QStringLiteral(ZENKOLKY_DOCS_DIR "/") + file);
        QVERIFY2(!picture.isNull(), qPrintable(file));
        // Covers just the children of this screenshot: the next screenshot's own path lacks the
        // trailing slash and ends the loop.
        for (qsizetype i = shot + 1; i < elements.size() && elements[i].path.startsWith(
                 QLatin1String("component/screenshots/screenshot/")); ++i) {
            const XmlElement &element = elements[i];
            if (element.path.endsWith(QLatin1String("/caption"))) {
                QVERIFY(!element.text.trimmed().isEmpty());
                captionLanguages.append(element.lang);
            } else if (element.path.endsWith(QLatin1String("/image"))) {
                QCOMPARE(element.attributes.value(QLatin1String("type")).toString(), u"source"_s);
                // A missing or malformed number becomes 0, which cannot match a picture that has
                // loaded.
                QCOMPARE(element.attributes.value(QLatin1String("width")).toInt(), picture.width());
                QCOMPARE(element.attributes.value(QLatin1String("height")).toInt(), picture.height());
            }
        }
        // Requires exactly two captions, the one without a language first and the Czech one after
        // it.
        QCOMPARE(captionLanguages, (QStringList{QString(), u"cs"_s}));
    }

    void metainfoDescribesTheInstalledProgram()
    {
        QString error;
        const QList<XmlElement> elements = readMetainfo(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Gives the element only if exactly one matches path and language; none and several both
        // give null. The pointer stays valid because the list is const for the whole test.
        const auto one = [&](const QString &path, const QString &lang = {}) -> const XmlElement * {
            const XmlElement *found = nullptr;
            for (const XmlElement &element : elements) {
                if (element.path == path && element.lang == lang) {
                    if (found)
                        return nullptr;
                    found = &element;
                }
            }
            return found;
        };
        // Puts a placeholder with the path in place of an absent element, so a failed comparison
        // names it. The placeholder is not empty, so presence is proved by comparing with a value.
        const auto text = [&](const QString &path, const QString &lang = {}) {
            const XmlElement *element = one(path, lang);
            return element ? element->text.trimmed() : QStringLiteral("<missing or repeated %1>").arg(path);
        };

        const XmlElement *component = one(QStringLiteral("component"));
        QVERIFY(component);
        QCOMPARE(component->attributes.value(QLatin1String("type")).toString(), QStringLiteral("desktop-application"));
        QCOMPARE(text(QStringLiteral("component/id")), kAppId);
        QCOMPARE(text(QStringLiteral("component/name")), QStringLiteral("Zenkolky"));
        QCOMPARE(text(QStringLiteral("component/project_license")), QStringLiteral("MIT"));
        QVERIFY(!text(QStringLiteral("component/summary")).isEmpty());
        QCOMPARE(text(QStringLiteral("component/summary"), QStringLiteral("cs")),
                 desktopEntry().value(QStringLiteral("Comment[cs]")));
        QCOMPARE(text(QStringLiteral("component/developer_name")), QStringLiteral("Orv Software CZ"));
        QCOMPARE(text(QStringLiteral("component/name"), QStringLiteral("cs")), QStringLiteral("Zenkolky"));
        QCOMPARE(text(QStringLiteral("component/summary")), desktopEntry().value(QStringLiteral("Comment")));
        QCOMPARE(text(QStringLiteral("component/update_contact")), QStringLiteral(ZENKOLKY_EXPECTED_EMAIL_ADDRESS));
        // Each address from its build setting, once.
        QMap<QString, QString> urls;
        for (const XmlElement &element : elements) {
            if (element.path == QLatin1String("component/url")) {
                const QString type = element.attributes.value(QLatin1String("type")).toString();
                // insert() would silently replace the earlier address, so a repeated type has to
                // be caught first.
                QVERIFY2(!urls.contains(type), qPrintable(type));
                urls.insert(type, element.text);
            }
        }
        const QMap<QString, QString> expectedUrls{
            {u"homepage"_s, QStringLiteral(ZENKOLKY_EXPECTED_WEB_ADDRESS)},
            {u"bugtracker"_s, QStringLiteral(ZENKOLKY_EXPECTED_BUG_ADDRESS)},
            {u"contact"_s, QStringLiteral(ZENKOLKY_EXPECTED_CONTACT_ADDRESS)},
        };
        // Comparing whole maps also fails on a url type that is not expected.
        QCOMPARE(urls, expectedUrls);
        // Every paragraph of the description in English and in Czech.
        const auto paragraphs = [&](const QString &lang) {
            return std::count_if(elements.cbegin(), elements.cend(), [&lang](const XmlElement &element) {
                return element.path == QLatin1String("component/description/p") && element.lang == lang;
            });
        };
        // Without this lower bound a file with no description would pass the next line as 0 equal
        // to 0.
        QVERIFY(paragraphs(QString()) >= 2);
        QCOMPARE(paragraphs(u"cs"_s), paragraphs(QString()));

        // The software centre finds the menu entry and the program through these two names.
        const XmlElement *launchable = one(QStringLiteral("component/launchable"));
        QVERIFY(launchable);
        QCOMPARE(launchable->attributes.value(QLatin1String("type")).toString(), QStringLiteral("desktop-id"));
        // The id is the file name including ".desktop", not the bare application id.
        QCOMPARE(launchable->text, QFileInfo(desktopPath()).fileName());
        QCOMPARE(text(QStringLiteral("component/provides/binary")),
                 desktopEntry().value(QStringLiteral("Exec")).section(QLatin1Char(' '), 0, 0));

        const XmlElement *rating = one(QStringLiteral("component/content_rating"));
        QVERIFY(rating);
        QCOMPARE(rating->attributes.value(QLatin1String("type")).toString(), QStringLiteral("oars-1.1"));

        // The newest release comes first and must be the package's version, with its line.
        const auto release = std::find_if(elements.cbegin(), elements.cend(), [](const XmlElement &element) {
            return element.path == QLatin1String("component/releases/release");
        });
        QVERIFY(release != elements.cend());
        QCOMPARE(release->attributes.value(QLatin1String("version")).toString(),
                 QStringLiteral(ZENKOLKY_EXPECTED_RELEASE));
        const auto note = std::find_if(release, elements.cend(), [](const XmlElement &element) {
            return element.path == QLatin1String("component/releases/release/description/p");
        });
        QVERIFY(note != elements.cend());
        QVERIFY(!note->text.trimmed().isEmpty());
        // The text is trimmed first, so only a line break inside the note counts.
        QVERIFY(!note->text.trimmed().contains(u'\n'));
    }
};

// A core application is enough here, since QImage needs no window system.
QTEST_GUILESS_MAIN(TestInstallFiles)
#include "tst_install_files.moc"
