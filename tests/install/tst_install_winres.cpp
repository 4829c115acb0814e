// Reads back the compiled Windows resource script (.res) and checks the icon and version resources.
// SPDX-License-Identifier: MIT
#include "version/version.h"

#include <QFile>
#include <QList>
#include <QMap>
#include <QtEndian>
#include <QtTest>

#include <optional>

namespace {

// Takes a compiled .res file apart and compares its contents with the .ico file and the version
// macros. parseRes() splits the bytes into resources, and parseVersion() turns the data of the
// version resource into a tree of nodes. Both read through Reader, whose failure flag sticks, so
// they can read a run of fields and check once at the end. initTestCase() fills the members that
// the tests share; Qt Test runs it first and runs no test if it fails.
constexpr quint16 kRtIcon = 3;
constexpr quint16 kRtGroupIcon = 14;
constexpr quint16 kRtVersion = 16;
constexpr quint32 kFixedFileInfoSignature = 0xFEEF04BD;
constexpr quint32 kVftApp = 0x1;
// Two parts combined: 0x40000 for Windows NT and 0x4 for the 32-bit Windows interface.
constexpr quint32 kVosNtWindows32 = 0x40004;
constexpr quint16 kLangCzech = 0x0405;
// In hexadecimal 04E2, which forms the second half of the string table's key.
constexpr quint16 kCodePage1250 = 1250;

// A resource type or name: either a 16-bit ordinal or a string.
struct ResId
{
    // Set for a numeric id, in which case the name stays empty. Zero is a real ordinal, so absence
    // needs the optional.
    std::optional<quint16> ordinal;
    QString name;

    bool operator==(quint16 other) const { return ordinal == other; }
    // Without the ordinal check a numeric id, whose name is empty, would equal an empty string.
    bool operator==(const QString &other) const { return !ordinal && name == other; }
};

struct Resource
{
    // Where the header starts in the file; damagedFilesAreRejected() works out its cuts from it.
    qsizetype offset = 0;
    // Counted from the offset, so it includes the two size fields themselves.
    quint32 headerSize = 0;
    ResId type;
    ResId name;
    quint16 language = 0;
    QByteArray data;
};

// Bounds-checked little-endian reading; the first overrun turns every later read into a failure.
class Reader
{
public:
    // Keeps a reference, so the bytes must outlive the reader. Positions count from the start of
    // the array even when reading begins later, and the end may lie before the array's end to
    // confine reading to one block.
    Reader(const QByteArray &bytes, qsizetype pos, qsizetype end) : m_bytes(bytes), m_pos(pos), m_end(end) {}

    bool ok() const { return m_ok; }
    qsizetype pos() const { return m_pos; }
    // Forward only: a target behind the current position gives a negative count, which take()
    // refuses.
    void seek(qsizetype pos) { take(pos - m_pos); }
    // Rounds up to a multiple of four: 21 becomes 24, and 24 stays. Padding that would cross the
    // end counts as an overrun.
    void align4() { seek((m_pos + 3) & ~qsizetype(3)); }

    // A failed read gives 0, just like a stored zero, so callers must look at ok() before relying
    // on the number.
    quint16 u16()
    {
        const char *p = take(2);
        return p ? qFromLittleEndian<quint16>(p) : 0;
    }
    quint32 u32()
    {
        const char *p = take(4);
        return p ? qFromLittleEndian<quint32>(p) : 0;
    }
    QByteArray bytes(qsizetype count)
    {
        const char *p = take(count);
        return p ? QByteArray(p, count) : QByteArray();
    }
    // UTF-16 up to a terminating zero, which is consumed.
    QString string(quint16 first)
    {
        QString text;
        // The first unit comes from the caller, because id() has to look at it before it knows
        // that a string follows. After an overrun the loop stops.
        for (quint16 unit = first; m_ok && unit != 0; unit = u16())
            text += QChar(unit);
        return text;
    }
    // A leading 0xFFFF announces an ordinal in the next 16 bits, so FFFF 0010 is resource type 16.
    // Any other value is already the first character of a name.
    ResId id()
    {
        const quint16 first = u16();
        if (first == 0xFFFF)
            return {u16(), {}};
        return {std::nullopt, string(first)};
    }

private:
    // All reading and seeking goes through here. On failure the position stays where it was and
    // the flag is never set back.
    const char *take(qsizetype count)
    {
        if (!m_ok || count < 0 || m_pos + count > m_end) {
            m_ok = false;
            return nullptr;
        }
        const char *p = m_bytes.constData() + m_pos;
        m_pos += count;
        return p;
    }

    const QByteArray &m_bytes;
    qsizetype m_pos;
    qsizetype m_end;
    bool m_ok = true;
};

// Walks the RESOURCEHEADER chain of a .res file.
std::optional<QList<Resource>> parseRes(const QByteArray &bytes, QString *error)
{
    QList<Resource> resources;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        // Starts at this resource but over the whole array, so that alignment is measured from the
        // start of the file.
        Reader reader(bytes, pos, bytes.size());
        Resource resource;
        resource.offset = pos;
        const quint32 dataSize = reader.u32();
        resource.headerSize = reader.u32();
        resource.type = reader.id();
        resource.name = reader.id();
        // Names have variable length and may end on an odd 16-bit unit, while the fields after
        // them start on a multiple of four.
        reader.align4();
        reader.u32(); // DataVersion
        reader.u16(); // MemoryFlags
        resource.language = reader.u16();
        reader.u32(); // Version
        reader.u32(); // Characteristics
        // Checks the declared size against the bytes actually walked, so a misread name is caught
        // before the data is cut out.
        if (!reader.ok() || reader.pos() - pos != qsizetype(resource.headerSize)) {
            *error = QStringLiteral("bad resource header at offset %1").arg(pos);
            return std::nullopt;
        }
        resource.data = reader.bytes(dataSize);
        if (!reader.ok()) {
            *error = QStringLiteral("resource data at offset %1 runs past the end").arg(pos);
            return std::nullopt;
        }
        // The last resource may lack padding. The seek then fails and leaves the position at the
        // end of the data, which ends the loop, so ok() is not asked again.
        reader.align4();
        pos = qMin(reader.pos(), bytes.size());
        resources.append(resource);
    }
    // The marker has ordinal 0 as type and name and a 32-byte header: two sizes (8), two ordinals
    // (8) and the remaining fields (16). The emptiness test must come first, as first() needs an
    // element.
    if (resources.isEmpty() || resources.first().data.size() != 0 || resources.first().headerSize != 32
        || !(resources.first().type == 0) || !(resources.first().name == 0)) {
        *error = QStringLiteral("the file does not start with the empty resource that marks a 32-bit .res");
        return std::nullopt;
    }
    return resources;
}

// One block of a VS_VERSIONINFO tree: wLength, wValueLength, wType, szKey, Value, Children.
struct VersionNode
{
    QString key;
    // 1 marks a text value; it decides how the value length is counted.
    quint16 type = 0;
    QByteArray value;
    QList<VersionNode> children;

    // Looks at direct children only and gives the first match or null. The pointer lasts as long
    // as this node's list is left unchanged.
    const VersionNode *child(const QString &childKey) const
    {
        for (const VersionNode &node : children)
            if (node.key == childKey)
                return &node;
        return nullptr;
    }
    // Stops at the first zero unit, since the stored value may include its terminator. A single
    // odd byte at the end is ignored.
    QString text() const
    {
        QString result;
        for (qsizetype i = 0; i + 1 < value.size(); i += 2) {
            const quint16 unit = qFromLittleEndian<quint16>(value.constData() + i);
            if (unit == 0)
                break;
            result += QChar(unit);
        }
        return result;
    }
};

// Reads one block and, by recursion, the blocks inside it. On success next is the block's end
// rounded up to four, where a sibling would start: start 0 and length 38 give 40. That may lie
// past the given end.
bool parseVersionNode(const QByteArray &bytes, qsizetype start, qsizetype end, VersionNode *node, qsizetype *next)
{
    Reader reader(bytes, start, end);
    const quint16 length = reader.u16();
    const quint16 valueLength = reader.u16();
    node->type = reader.u16();
    // The three header words take 6 bytes, so a smaller length is impossible; refusing it also
    // guarantees that the loop over children moves forward.
    if (!reader.ok() || length < 6 || start + length > end)
        return false;
    // A second reader that ends with this block, so that a wrong key or value length cannot reach
    // into the next one.
    Reader inside(bytes, reader.pos(), start + length);
    node->key = inside.string(inside.u16());
    inside.align4();
    // A text value counts 16-bit characters, a binary one bytes.
    node->value = inside.bytes(node->type == 1 ? qsizetype(valueLength) * 2 : valueLength);
    if (!inside.ok())
        return false;
    // Padding is expected only if something follows the value. In a block that ends here the
    // alignment could cross the end.
    if (inside.pos() < start + length)
        inside.align4();
    qsizetype pos = inside.pos();
    // Rounding can carry the position past the parent's end after the last child, so the test is
    // for less, not for unequal.
    while (pos < start + length) {
        VersionNode child;
        // The position goes in by value as the start and comes back through the pointer as the
        // start of the next child.
        if (!parseVersionNode(bytes, pos, start + length, &child, &pos))
            return false;
        node->children.append(child);
    }
    *next = (start + length + 3) & ~qsizetype(3);
    return true;
}

// Succeeds if the root block is sound; bytes after it are not examined.
std::optional<VersionNode> parseVersion(const QByteArray &data)
{
    VersionNode root;
    qsizetype next = 0;
    if (!parseVersionNode(data, 0, data.size(), &root, &next))
        return std::nullopt;
    return root;
}

// The compiled script, or the resources read back from a built program when
// ZENKOLKY_RES_FILE names them.
QByteArray resPath()
{
    // The quoted name is the environment variable, the bare one below is the path set by the
    // build. An empty variable counts as unset, as it does in initTestCase().
    const QByteArray named = qgetenv("ZENKOLKY_RES_FILE");
    return named.isEmpty() ? QByteArray(ZENKOLKY_RES_FILE) : named;
}

QByteArray readFile(const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The type of the name picks the comparison in ResId: quint16 for ordinals, QString for names. The
// language plays no part, and the first match wins. The result points into the list.
const Resource *findResource(const QList<Resource> &resources, quint16 type, const auto &name)
{
    for (const Resource &resource : resources)
        if (resource.type == type && resource.name == name)
            return &resource;
    return nullptr;
}

} // namespace

class TestInstallWinres : public QObject
{
    Q_OBJECT

    QByteArray m_bytes;
    QList<Resource> m_resources;
    VersionNode m_version;

private slots:
    void initTestCase()
    {
        m_bytes = readFile(resPath().constData());
        QVERIFY2(!m_bytes.isEmpty(), ("no " + resPath() + ": the install_windres_compile test makes it").constData());
        QString error;
        const auto resources = parseRes(m_bytes, &error);
        QVERIFY2(resources, qPrintable(error));
        // Stored before the search below, so that the pointer found refers to the member and not
        // to the local result.
        m_resources = *resources;
        const Resource *version = findResource(m_resources, kRtVersion, quint16(1));
        QVERIFY2(version, "no RT_VERSION resource with id 1");
        // windres drops the languages when it reads a built program's resources back;
        // tests/wine/check_zip.sh reads that one from the program's resource directory.
        if (qEnvironmentVariableIsEmpty("ZENKOLKY_RES_FILE"))
            QCOMPARE(version->language, kLangCzech);
        const auto root = parseVersion(version->data);
        QVERIFY2(root, "the version resource is malformed");
        m_version = *root;
    }

    void groupIconIsTheProgramIcon()
    {
        const Resource *group = findResource(m_resources, kRtGroupIcon, QStringLiteral("MAINICON"));
        QVERIFY2(group, "no RT_GROUP_ICON named MAINICON");
        const QByteArray ico = readFile(ZENKOLKY_ICO_FILE);
        QVERIFY(ico.size() > 6);

        // GRPICONDIR mirrors the .ico directory, with a resource id in place of each file offset.
        Reader dir(group->data, 0, group->data.size());
        Reader file(ico, 0, ico.size());
        QCOMPARE(dir.u16(), quint16(0));
        QCOMPARE(dir.u16(), quint16(1));
        // Reserved word and type of the .ico are read only to bring both readers to the image
        // count.
        file.u16();
        file.u16();
        const quint16 count = dir.u16();
        QCOMPARE(count, file.u16());
        QVERIFY(count > 0);
        for (quint16 i = 0; i < count; ++i) {
            // These 8 bytes are laid out alike in both directories. The entries differ at the end:
            // a 2-byte id in the resource, a 4-byte offset in the file.
            const QByteArray shape = dir.bytes(8);   // width, height, colours, reserved, planes, bits
            QCOMPARE(shape, file.bytes(8));
            const quint32 size = dir.u32();
            QCOMPARE(size, file.u32());
            const quint16 iconId = dir.u16();
            const quint32 offset = file.u32();
            // Failed reads give 0, so id and offset must not be used before this check.
            QVERIFY(dir.ok() && file.ok());
            const Resource *image = findResource(m_resources, kRtIcon, iconId);
            QVERIFY2(image, qPrintable(QStringLiteral("no RT_ICON %1").arg(iconId)));
            QCOMPARE(image->data, ico.mid(offset, size));
        }
    }

    void fixedVersion()
    {
        QCOMPARE(m_version.key, QStringLiteral("VS_VERSION_INFO"));
        // Thirteen 32-bit fields. The test reads the first ten in their stored order, so no read
        // may be left out, even where the value does not matter.
        QCOMPARE(m_version.value.size(), 52);
        Reader fixed(m_version.value, 0, m_version.value.size());
        // Major number in the upper half, minor in the lower: version 1.4 would be 0x00010004.
        const quint32 versionMs = (ZENKOLKY_VERSION_MAJOR << 16) | ZENKOLKY_VERSION_MINOR;
        QCOMPARE(fixed.u32(), kFixedFileInfoSignature);
        QCOMPARE(fixed.u32(), quint32(0x00010000)); // structure version
        QCOMPARE(fixed.u32(), versionMs);          // file version
        QCOMPARE(fixed.u32(), quint32(0));
        QCOMPARE(fixed.u32(), versionMs);          // product version
        QCOMPARE(fixed.u32(), quint32(0));
        fixed.u32();                                // flags mask
        QCOMPARE(fixed.u32(), quint32(0));          // neither debug nor pre-release
        QCOMPARE(fixed.u32(), kVosNtWindows32);
        QCOMPARE(fixed.u32(), kVftApp);
        QVERIFY(fixed.ok());
    }

    void czechStrings_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        const QString version = QStringLiteral("%1.%2").arg(ZENKOLKY_VERSION_MAJOR).arg(ZENKOLKY_VERSION_MINOR);
        QTest::newRow("file version") << "FileVersion" << version + QStringLiteral(".0.0");
        QTest::newRow("product version") << "ProductVersion" << version;
        QTest::newRow("product name") << "ProductName" << "Zenkolky";
        QTest::newRow("company") << "CompanyName" << "Orv Software CZ";
        QTest::newRow("copyright") << "LegalCopyright" << QStringLiteral("Copyright © Orv Software CZ");
        QTest::newRow("description") << "FileDescription" << QStringLiteral("Zenkolky - piškvorky pro dva hráče nebo proti počítači");
        QTest::newRow("internal name") << "InternalName" << "zenkolky";
        QTest::newRow("original file name") << "OriginalFilename" << "zenkolky.exe";
    }
    void czechStrings()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        const VersionNode *strings = m_version.child(QStringLiteral("StringFileInfo"));
        QVERIFY(strings);
        // Exactly one table, so Windows cannot pick a different language's strings.
        QCOMPARE(strings->children.size(), 1);
        const VersionNode &table = strings->children.first();
        // Language 0405 followed by code page 04E2, both in hexadecimal.
        QCOMPARE(table.key, QStringLiteral("040504E2"));
        const VersionNode *entry = table.child(key);
        QVERIFY2(entry, qPrintable(key + QStringLiteral(" missing")));
        // The parser doubles the value length only for type 1, so a wrong type would also cut the
        // text short.
        QCOMPARE(entry->type, quint16(1));
        QCOMPARE(entry->text(), value);
    }

    void translationMatchesTheStringTable()
    {
        const VersionNode *var = m_version.child(QStringLiteral("VarFileInfo"));
        QVERIFY(var);
        const VersionNode *translation = var->child(QStringLiteral("Translation"));
        QVERIFY(translation);
        // Exactly one pair of language and code page, 2 bytes each; this also covers the two raw
        // reads below.
        QCOMPARE(translation->value.size(), 4);
        const quint16 language = qFromLittleEndian<quint16>(translation->value.constData());
        const quint16 codePage = qFromLittleEndian<quint16>(translation->value.constData() + 2);
        QCOMPARE(language, kLangCzech);
        QCOMPARE(codePage, kCodePage1250);
        const VersionNode *strings = m_version.child(QStringLiteral("StringFileInfo"));
        QVERIFY(strings && !strings->children.isEmpty());
        // Rebuilds the key from the numbers: 0x0405 gives "0405", 1250 gives "04e2", and upper
        // case makes it "040504E2".
        QCOMPARE(strings->children.first().key,
                 QStringLiteral("%1%2").arg(language, 4, 16, QLatin1Char('0')).arg(codePage, 4, 16, QLatin1Char('0')).toUpper());
    }

    // The checks above are only as good as the walker: cut or stretched data must not parse.
    void damagedFilesAreRejected()
    {
        QVERIFY(m_resources.size() > 2);
        for (const Resource &resource : std::as_const(m_resources)) {
            // Cuts after the two size fields and one byte before the header's end. A cut exactly
            // between two resources would leave a valid shorter file, so the cuts fall inside
            // them.
            QList<qsizetype> cuts = {resource.offset + 8, resource.offset + resource.headerSize - 1};
            if (!resource.data.isEmpty())
                cuts << resource.offset + resource.headerSize + resource.data.size() - 1;
            for (qsizetype cut : cuts) {
                QString error;
                QVERIFY2(!parseRes(m_bytes.left(cut), &error), qPrintable(QStringLiteral("cut at %1").arg(cut)));
                QVERIFY(!error.isEmpty());
            }
        }
        const Resource *version = findResource(m_resources, kRtVersion, quint16(1));
        QVERIFY(version);
        QByteArray stretched = version->data;
        // Makes the root block claim 4 bytes more than there are, which the length check refuses.
        qToLittleEndian<quint16>(quint16(stretched.size() + 4), stretched.data());
        QVERIFY(!parseVersion(stretched));
        QByteArray shortened = version->data;
        // Header (6) and key with terminator (32) end at 38, padded to 40, so this length leaves
        // no room for the 52-byte value.
        qToLittleEndian<quint16>(quint16(40), shortened.data());
        QVERIFY(!parseVersion(shortened));
    }
};

QTEST_GUILESS_MAIN(TestInstallWinres)
#include "tst_install_winres.moc"
