// SPDX-License-Identifier: MIT
// The Windows resources of both programs, compiled with windres and read back: the
// version, the icon and the application manifest.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>
#include <QtTest/QTest>

#include <map>

namespace {

// One entry of a .res file. type and name hold the header's ordinals, or -1 where readId met a
// string instead, so the searches by number below pass such entries over.
struct Resource {
    int type = 0; // RT_ICON 3, RT_GROUP_ICON 14, RT_VERSION 16, RT_MANIFEST 24
    int name = 0;
    quint16 language = 0;
    QByteArray data;
};

// Reads a little-endian number on a host of either byte order and at any alignment. The caller
// must keep at + 2 within the bytes; u32 likewise needs at + 4.
quint16 u16(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}
quint32 u32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
qsizetype align4(qsizetype at)
{
    // Rounds up to a multiple of four: 37 gives 40, and 40 stays 40.
    return (at + 3) & ~qsizetype(3);
}

// A type or name in a resource header: an ordinal, or a string we do not need.
int readId(const QByteArray& bytes, qsizetype& at)
{
    // 0xFFFF marks an ordinal in the unit after it: FF FF 10 00 returns 16 and moves at on by 4.
    // As at is a reference, the next call starts at the following field.
    if (u16(bytes, at) == 0xFFFF) {
        const int id = u16(bytes, at + 2);
        at += 4;
        return id;
    }
    while (u16(bytes, at) != 0)
        at += 2;
    // Steps over the terminating zero as well, so that at ends up behind the string.
    at += 2;
    return -1;
}

// The entries of a .res file, as windres writes them.
std::vector<Resource> readResources(const QByteArray& bytes)
{
    std::vector<Resource> resources;
    qsizetype at = 0;
    while (at + 8 <= bytes.size()) {
        const quint32 dataSize = u32(bytes, at);
        // Counted from the entry's start, these two size fields included, so the data begins at at
        // + headerSize.
        const quint32 headerSize = u32(bytes, at + 4);
        qsizetype field = at + 8;
        Resource resource;
        resource.type = readId(bytes, field);
        resource.name = readId(bytes, field);
        // A string id can end off a four-byte boundary, and the fixed fields after the ids start
        // on one.
        field = align4(field);
        // The language follows a four-byte data version and two bytes of memory flags.
        resource.language = u16(bytes, field + 6);
        resource.data = bytes.mid(at + headerSize, dataSize);
        // A 32-bit .res file opens with an empty entry that only marks the format; it is no
        // resource.
        if (dataSize > 0)
            resources.push_back(resource);
        // Entries start on four-byte boundaries: a 32-byte header with 5 bytes of data at 0 puts
        // the next entry at 40.
        at = align4(at + headerSize + dataSize);
    }
    return resources;
}

// One node of a version resource: its key, its value and its children.
struct VersionNode {
    QString key;
    QByteArray value;
    bool text = false;
    std::vector<VersionNode> children;
};

// Reads the node at this offset and, by recursion, all below it. Offsets stay relative to the
// start of the whole resource, since the padding is measured from there.
VersionNode readNode(const QByteArray& bytes, qsizetype at)
{
    VersionNode node;
    const quint16 length = u16(bytes, at);
    const quint16 valueLength = u16(bytes, at + 2);
    node.text = u16(bytes, at + 4) == 1;
    qsizetype field = at + 6;
    while (u16(bytes, field) != 0) {
        node.key += QChar(u16(bytes, field));
        field += 2;
    }
    // Skips the key's terminator, then the padding. For the root, 6 + 30 bytes of VS_VERSION_INFO
    // + 2 is 38, so its value starts at 40; with 52 bytes of value its children start at 92.
    field = align4(field + 2);
    // The length of a text value counts UTF-16 units, that of a binary value bytes: "1.00" with
    // its terminator is 5 units, so 10 bytes.
    const qsizetype valueBytes = node.text ? valueLength * 2 : valueLength;
    node.value = bytes.mid(field, valueBytes);
    field = align4(field + valueBytes);
    // length covers the node with its children, so it bounds them.
    while (field < at + length) {
        VersionNode child = readNode(bytes, field);
        const quint16 childLength = u16(bytes, field);
        node.children.push_back(std::move(child));
        field = align4(field + childLength);
        // A length of zero would leave field where it is and the loop would never end.
        if (childLength == 0)
            break;
    }
    return node;
}

QString textOf(const QByteArray& utf16)
{
    // The size is passed in units, so the conversion keeps any terminating zeros; the loop below
    // drops them, or the text would differ from the expected literal.
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData()), utf16.size() / 2);
    while (text.endsWith(QChar(0)))
        text.chop(1);
    return text;
}

// Looks among the direct children only. The pointer leads into the node's own vector, so it holds
// only while that node lives unchanged; nullptr means no such key.
const VersionNode* child(const VersionNode& node, const QString& key)
{
    for (const auto& c : node.children)
        if (c.key == key)
            return &c;
    return nullptr;
}

} // namespace

class TestWindowsResources : public QObject {
    Q_OBJECT

private slots:
    void versionAndIcon_data();
    void versionAndIcon();
};

void TestWindowsResources::versionAndIcon_data()
{
    QTest::addColumn<QString>("rc");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<QList<int>>>("icons"); // width, height, bits per pixel
    QTest::newRow("tools") << "kivra-tools.rc"
                           << "Kivra Tools" << QList<QList<int>>{{32, 32, 24}};
    QTest::newRow("checker") << "kivra-checker.rc"
                             << "Kivra Number Checker" << QList<QList<int>>{{32, 32, 1}, {32, 32, 4}, {16, 16, 4}};
}

void TestWindowsResources::versionAndIcon()
{
    QFETCH(QString, rc);
    QFETCH(QString, name);
    QFETCH(QList<QList<int>>, icons);

    QTemporaryDir out;
    QVERIFY(out.isValid());
    const QString res = out.filePath(QStringLiteral("out.res"));
    QProcess windres;
    // rc is a bare file name, which windres resolves against this directory; the output goes to
    // the temporary one.
    windres.setWorkingDirectory(QStringLiteral(KIVRA_RC_DIR));
    windres.start(
        QStringLiteral(KIVRA_WINDRES),
        {QStringLiteral("--input-format=rc"), QStringLiteral("--output-format=res"), rc, QStringLiteral("-o"), res});
    QVERIFY(windres.waitForFinished(60000));
    QVERIFY2(windres.exitCode() == 0, windres.readAllStandardError().constData());
    QFile file(res);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::vector<Resource> resources = readResources(file.readAll());

    // The version: fixed numbers 1.0.0.0, an application, and exactly these strings.
    const auto version
        = std::find_if(resources.begin(), resources.end(), [](const Resource& r) { return r.type == 16; });
    QVERIFY(version != resources.end());
    QCOMPARE(version->language, quint16(0x0409));
    const VersionNode root = readNode(version->data, 0);
    QCOMPARE(root.key, QStringLiteral("VS_VERSION_INFO"));
    // Checked before the fields are read, as the reads below reach up to byte 40.
    QCOMPARE(root.value.size(), 52);
    QCOMPARE(u32(root.value, 0), quint32(0xFEEF04BD));
    QCOMPARE(u32(root.value, 8), quint32(0x00010000));  // file version 1.0
    QCOMPARE(u32(root.value, 12), quint32(0));          // .0.0
    QCOMPARE(u32(root.value, 16), quint32(0x00010000)); // product version 1.0
    QCOMPARE(u32(root.value, 20), quint32(0));
    QCOMPARE(u32(root.value, 36), quint32(1)); // VFT_APP

    const VersionNode* strings = child(root, QStringLiteral("StringFileInfo"));
    QVERIFY(strings);
    const VersionNode* table = child(*strings, QStringLiteral("040904b0"));
    QVERIFY(table);
    // A map makes the order of the strings irrelevant, while a missing or an extra one still fails
    // the comparison.
    std::map<QString, QString> values;
    for (const auto& entry : table->children)
        values[entry.key] = textOf(entry.value);
    const std::map<QString, QString> expected = {
        {QStringLiteral("FileVersion"), QStringLiteral("1.00")},
        {QStringLiteral("ProductVersion"), QStringLiteral("1.00")},
        {QStringLiteral("ProductName"), QStringLiteral("Project1")},
        {QStringLiteral("InternalName"), name},
        {QStringLiteral("OriginalFilename"), name + QStringLiteral(".exe")},
    };
    QCOMPARE(values, expected);
    const VersionNode* vars = child(root, QStringLiteral("VarFileInfo"));
    QVERIFY(vars);
    const VersionNode* translation = child(*vars, QStringLiteral("Translation"));
    QVERIFY(translation);
    // Two little-endian 16-bit numbers: 09 04 is 0x0409 and b0 04 is 0x04b0, the same pair that
    // the table's key spells out.
    QCOMPARE(translation->value, QByteArray::fromHex("0904b004")); // 0x0409, code page 1200

    // The application icon: one group, and its images as given.
    QCOMPARE(std::count_if(resources.begin(), resources.end(), [](const Resource& r) { return r.type == 14; }), 1);
    QList<QList<int>> images;
    // Each image opens with a bitmap header whose height covers the colour rows and the mask
    // together: 64 there is an icon 32 high. The order of the images counts in the comparison too.
    for (const Resource& r : resources)
        if (r.type == 3)
            images.append({int(u32(r.data, 4)), int(u32(r.data, 8)) / 2, int(u16(r.data, 14))});
    QCOMPARE(images, icons);

    // The application manifest, as Windows looks for it (resource 1 of type 24), with
    // what a Windows 10 and 11 program declares.
    const auto manifest = std::find_if(resources.begin(), resources.end(),
                                       [](const Resource& r) { return r.type == 24 && r.name == 1; });
    QVERIFY(manifest != resources.end());
    QXmlStreamReader xml(manifest->data);
    QStringList declared;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The name without its namespace prefix, so the manifest may use whichever prefixes it
        // likes.
        const QString element = xml.name().toString();
        const QXmlStreamAttributes a = xml.attributes();
        if (element == QLatin1String("supportedOS"))
            declared << QStringLiteral("supportedOS ") + a.value(QLatin1String("Id")).toString();
        else if (element == QLatin1String("dpiAware") || element == QLatin1String("dpiAwareness")
                 || element == QLatin1String("activeCodePage"))
            declared << element + QLatin1Char(' ') + xml.readElementText();
        else if (element == QLatin1String("assemblyIdentity"))
            declared << QStringLiteral("dependency %1 %2")
                            .arg(a.value(QLatin1String("name")), a.value(QLatin1String("version")));
        else if (element == QLatin1String("requestedExecutionLevel"))
            declared << QStringLiteral("level ") + a.value(QLatin1String("level")).toString();
    }
    // An XML error ends the loop just as the document's end does, so this tells a malformed
    // manifest from one that declares too little.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(declared, (QStringList{"supportedOS {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", "dpiAware true/pm",
                                    "dpiAwareness PerMonitorV2, PerMonitor",
                                    "dependency Microsoft.Windows.Common-Controls 6.0.0.0", "level asInvoker"}));
}

QTEST_APPLESS_MAIN(TestWindowsResources)
#include "tst_winres.moc"
