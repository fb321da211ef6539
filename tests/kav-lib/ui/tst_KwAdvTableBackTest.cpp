/*
 * Tests the table export to Excel and PDF, and the PDF preview window. The Excel cases write a
 * real workbook, unpack it with the unzip program and compare the cells in its XML; the PDF cases
 * lay out the produced HTML with Qt and read the text back from the pages. Dialogs, messages and
 * the HTTP call are replaced through the function members of KwAdvTableBack, so setExcel() and
 * setPDF() run from start to end without a user or a server. bekle() waits for their coroutines.
 */
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwAdvTableBack.h"
#include "KwPdfOnizleme.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {
KwCellPtr hucre(const QString &h, const QString &alan, EnmCellType t = EnmCellType::string)
{
    return std::make_shared<KwCell>(h, alan, t);
}

// Returns one member of the archive as unzip -p prints it. The program has to be on the path; if
// it cannot run, or the member does not exist, the result is empty and the comparison in the
// caller fails.
QByteArray zipten(const QString &dosya, const QString &parca)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), { QStringLiteral("-p"), dosya, parca });
    p.waitForFinished(10000);
    return p.readAllStandardOutput();
}

// Cell reference -> {type attribute, style, value} of a sheet's XML.
struct Hucre
{
    // tur is "s" when deger is an index into the shared strings and empty for a plain number. stil
    // is an index into the cell formats, useful for telling whether two cells look alike.
    QString tur, stil, deger;
};
QHash<QString, Hucre> hucreler(const QByteArray &xml)
{
    QHash<QString, Hucre> h;
    // Expects r as the first attribute and takes the rest as one piece. For example <c r="AA3"
    // s="2"><v>1234.5</v></c> gives AA3 with no type, style 2 and value 1234.5. A cell without a
    // value is still entered, with an empty deger.
    static const QRegularExpression re(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*)>(?:<v>([^<]*)</v>)?"));
    auto it = re.globalMatch(QString::fromUtf8(xml));
    while (it.hasNext()) {
        const auto m = it.next();
        const QString attr = m.captured(2);
        static const QRegularExpression t(QStringLiteral("t=\"([^\"]+)\"")), s(QStringLiteral("s=\"([^\"]+)\""));
        h.insert(m.captured(1), { t.match(attr).captured(1), s.match(attr).captured(1), m.captured(3) });
    }
    return h;
}

QStringList paylasilanMetinler(const QByteArray &xml)
{
    QStringList l;
    // The position in the list is the index the cells refer to, which holds as long as each shared
    // string has a single t element.
    static const QRegularExpression re(QStringLiteral("<t[^>]*>([^<]*)</t>"));
    auto it = re.globalMatch(QString::fromUtf8(xml));
    while (it.hasNext())
        l << it.next().captured(1);
    return l;
}

QByteArray ornekPdf(const QString &metin = QStringLiteral("rapor"))
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    QPdfWriter w(&b);
    QPainter p(&w);
    p.drawText(100, 100, metin);
    // The painter must end before the buffer is read, because that is when the writer completes
    // the PDF.
    p.end();
    return b.data();
}

// The text of every page, as a reader of the file would copy it.
QString pdfYazilari(const QByteArray &pdf)
{
    // Declared before the document so that it is destroyed after it; QPdfDocument reads from the
    // device it was given and does not own it.
    QBuffer b;
    b.setData(pdf);
    b.open(QIODevice::ReadOnly);
    QPdfDocument d;
    d.load(&b);
    QString t;
    for (int i = 0; i < d.pageCount(); ++i)
        t += d.getAllText(i).text() + QLatin1Char('\n');
    return t;
}

// The HTML laid out on A4 the way the demo service does it.
QByteArray servisPdfi(const QString &html)
{
    // QTextDocument loads nothing over the network, so the stylesheet linked in the HTML has no
    // effect here. What the tests see comes from the markup itself.
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    QPdfWriter w(&b);
    w.setPageSize(QPageSize(QPageSize::A4));
    QTextDocument d;
    d.setHtml(html);
    d.print(&w);
    return b.data();
}
} // namespace

// Makes the column pointer usable as a value in a QTest table; sutunGenislikleri_data passes its
// columns that way.
Q_DECLARE_METATYPE(KwCellPtr)

class KwAdvTableBackTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test and each data row, so every case gets its own TestOrtami.
    void init() { m_ortam = std::make_unique<TestOrtami>(false); }
    void cleanup() { m_ortam.reset(); }

    void hucreAdresi_data()
    {
        QTest::addColumn<int>("sutun");
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("adres");
        // The row index counts from the header, which sits in sheet row 2, so index 1 is row 3.
        QTest::newRow("first header") << 0 << 0 << "A2";
        QTest::newRow("first data") << 2 << 1 << "C3";
        QTest::newRow("26th") << 25 << 0 << "Z2";
        // Column letters have no zero digit: after Z (index 25) comes AA, and index 52 is BA
        // because 53 = 2 x 26 + 1. The last row, index 701, is the end of the two-letter range, 26
        // x 26 + 26 = 702.
        QTest::newRow("27th") << 26 << 0 << "AA2";
        QTest::newRow("52nd") << 51 << 0 << "AZ2";
        QTest::newRow("53rd") << 52 << 0 << "BA2";
        QTest::newRow("54th") << 53 << 0 << "BB2";
        QTest::newRow("702nd") << 701 << 0 << "ZZ2";
    }

    void hucreAdresi()
    {
        QFETCH(int, sutun);
        QFETCH(int, satir);
        QFETCH(QString, adres);
        QCOMPARE(KwAdvTableBack::getKeyValue(sutun, satir), adres);
    }

    void disaAktarilanMetinler_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("desen");
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<QString>("metin");
        // An empty desen selects the default format of the type. The fraction is not padded, so
        // 1234.5 becomes "1.234,5" and not "1.234,50".
        QTest::newRow("money default pattern") << int(EnmCellType::money) << QString() << QVariant(1234.5) << "1.234,5";
        QTest::newRow("money three places")
            << int(EnmCellType::money) << ",##0.###" << QVariant(1234567.1234) << "1.234.567,123";
        // A missing amount and a text that is no number both become "0", whereas a missing date
        // below becomes an empty text.
        QTest::newRow("missing money") << int(EnmCellType::money) << QString() << QVariant() << "0";
        QTest::newRow("money text not a number") << int(EnmCellType::money) << QString() << QVariant("abc") << "0";
        QTest::newRow("date default") << int(EnmCellType::dateTime) << QString() << QVariant("2024-03-05T10:20:00")
                                      << "05.03.2024";
        QTest::newRow("date with time") << int(EnmCellType::dateTime) << "dd/MM/yyyy HH:mm"
                                        << QVariant("2024-03-05T10:20:00") << "05/03/2024 10:20";
        QTest::newRow("missing date is empty") << int(EnmCellType::dateTime) << QString() << QVariant() << "";
        QTest::newRow("numeric as it is") << int(EnmCellType::numeric) << QString() << QVariant(7) << "7";
    }

    void disaAktarilanMetinler()
    {
        QFETCH(int, tur);
        QFETCH(QString, desen);
        QFETCH(QVariant, deger);
        QFETCH(QString, metin);
        KwCellPtr c = hucre("H", "V", EnmCellType(tur));
        c->format = desen;
        QVariantMap row;
        // An invalid deger leaves the key out of the row altogether, the way a missing field
        // arrives.
        if (deger.isValid())
            row.insert("V", deger);
        // The tested column comes second and the first finds no value in the row, so the result
        // must keep its place: second column, first data row, B3. The header is not part of the
        // returned rows, hence the size of 1.
        const auto e = KwAdvTableBack::getERows({ row }, { hucre("İlk", "X"), c });
        QCOMPARE(e.size(), 1);
        QCOMPARE(e[0][1].wKey, QStringLiteral("B3"));
        QCOMPARE(e[0][1].wValue, metin);
    }

    void dosyaAdi_data()
    {
        QTest::addColumn<QString>("secilen");
        QTest::addColumn<QString>("dosya");
        QTest::newRow("chosen name kept") << "/r/hareket.xlsx"
                                          << "/r/hareket.xlsx";
        // The extension is recognised whatever its letter case, so no second ".xlsx" is added.
        QTest::newRow("upper-case extension kept") << "/r/LISTE.XLSX"
                                                   << "/r/LISTE.XLSX";
        QTest::newRow("extension added when missing") << "/r/liste"
                                                      << "/r/liste.xlsx";
        // Just ".xlsx" counts as an extension. Any other ending is kept and extended, so the part
        // after the dot is not lost.
        QTest::newRow("a dot is no extension") << "/r/rapor.2026"
                                               << "/r/rapor.2026.xlsx";
    }

    void dosyaAdi()
    {
        QFETCH(QString, secilen);
        QFETCH(QString, dosya);
        QCOMPARE(KwAdvTableBack::excelDosyaAdi(secilen), dosya);
    }

    void excelGeriOkuma()
    {
        // Two decimal places for amounts. The rounded 0.13 and the format "#,##0.00" checked below
        // depend on it.
        Static::ayarlarJsonSistem().insert("ONDALIK_HANE_SAYISI", 2);
        KwCells sutunlar;
        // 54 columns take the sheet past both changes of column letters, Z to AA and AZ to BA. The
        // typed columns are placed right there: index 26 is AA, 52 is BA and 53 is BB.
        for (int i = 0; i < 54; ++i)
            sutunlar << hucre(QStringLiteral("Başlık %1").arg(i + 1), QStringLiteral("K%1").arg(i));
        sutunlar[26] = hucre("Tutar", "TUTAR", EnmCellType::money);
        sutunlar[52] = hucre("Tarih", "TARIH", EnmCellType::dateTime);
        sutunlar[53] = hucre("Miktar", "MIKTAR", EnmCellType::numeric);
        sutunlar[53]->format = QString();
        // K2: an amount the page has already written as text, and texts that only look alike.
        QList<QVariantMap> rows { { { "K0", "Şeker" }, { "K1", 12.5 }, { "K2", "4.250,88" }, { "TUTAR", 1234.5 },
                                      { "TARIH", "2024-03-05T10:20:00" }, { "MIKTAR", 3 } },
            { { "K0", "Un" }, { "K2", "-2.869,28 (B)" }, { "TUTAR", 0.125 }, { "MIKTAR", "yok" } },
            { { "K0", "Tuz" }, { "K2", "1.234" } } };

        QTemporaryDir dir;
        KwAdvTableBack back;
        // The folder "alt" does not exist yet and the name has no extension; setExcel() has to
        // create the one and add the other.
        back.kayitYoluSor = [&]() -> QCoro::Task<QString> { co_return dir.filePath("alt/rapor"); };
        const QString dosya = bekle(back.setExcel(rows, sutunlar));
        QCOMPARE(dosya, dir.filePath("alt/rapor.xlsx"));
        QVERIFY(QFile::exists(dosya));

        QVERIFY(zipten(dosya, "xl/workbook.xml").contains("<sheet name=\"Sheet1\""));
        const QStringList metinler = paylasilanMetinler(zipten(dosya, "xl/sharedStrings.xml"));
        const auto h = hucreler(zipten(dosya, "xl/worksheets/sheet1.xml"));
        // Gives an empty text for a cell that is not a shared string, so a text wrongly stored as
        // a number fails the comparison.
        const auto metin = [&](const QString &ref) {
            const Hucre c = h.value(ref);
            return c.tur == "s" ? metinler.value(c.deger.toInt()) : QString();
        };
        QVERIFY(!h.contains("A1")); // row 1 stays empty
        QCOMPARE(metin("A2"), QStringLiteral("Başlık 1"));
        QCOMPARE(metin("AA2"), QStringLiteral("Tutar"));
        QCOMPARE(metin("BA2"), QStringLiteral("Tarih"));
        QCOMPARE(metin("BB2"), QStringLiteral("Miktar"));
        QCOMPARE(metin("A3"), QStringLiteral("Şeker"));
        QCOMPARE(h.value("B3").tur, QString()); // a number the row holds stays one
        QCOMPARE(h.value("B3").deger, QStringLiteral("12.5"));
        QCOMPARE(h.value("C3").tur, QString());
        // "4.250,88" has a thousands dot and a decimal comma, so it is written as the number
        // 4250.88. The trailing "(B)" in C4 and the missing comma in C5 keep those two as text.
        QCOMPARE(h.value("C3").deger, QStringLiteral("4250.88"));
        QCOMPARE(h.value("C3").stil, h.value("AA3").stil); // shown with two decimals, as on screen
        QCOMPARE(metin("C4"), QStringLiteral("-2.869,28 (B)"));
        QCOMPARE(metin("C5"), QStringLiteral("1.234"));
        QCOMPARE(h.value("AA3").tur, QString()); // a number
        QCOMPARE(h.value("AA3").deger, QStringLiteral("1234.5"));
        // 0.125 lies exactly halfway and has to go up to 0.13.
        QCOMPARE(h.value("AA4").deger, QStringLiteral("0.13"));
        QCOMPARE(h.value("BB3").deger, QStringLiteral("3"));
        // A value that is no number stays as text in a numeric column, unlike in the text export,
        // where an amount of that kind becomes "0".
        QCOMPARE(metin("BB4"), QStringLiteral("yok"));
        QVERIFY(!h.contains("BA4")); // no made-up date for a missing one
        // 5 March 2024 10:20 as a spreadsheet serial date
        QCOMPARE(h.value("BA3").deger.toDouble(), 45356.0 + (10 * 60 + 20) / 1440.0);

        const QByteArray stiller = zipten(dosya, "xl/styles.xml");
        QVERIFY(stiller.contains("formatCode=\"#,##0.00\""));
        QVERIFY(stiller.contains("formatCode=\"dd.mm.yyyy\""));
        // The style numbers must differ, otherwise a date would be shown with the format of an
        // amount.
        QVERIFY(h.value("AA3").stil != h.value("BA3").stil);
    }

    // Each column is wide enough for its longest text, so no date or amount opens as "#####";
    // a very long text does not make a column wider than a screen.
    void sutunGenislikleri_data()
    {
        QTest::addColumn<KwCellPtr>("sutun");
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<double>("enAz");
        QTest::addColumn<double>("enCok");
        // The lower limits are text lengths: "05.03.2024" has 10 characters, "1.234.567,89" has 12
        // and the header "Ortalama Vade Tarihi" has 20. In the header row the value is a single
        // letter, so the header has to be measured too.
        QTest::newRow("date") << hucre("T", "V", EnmCellType::dateTime) << QVariant("2024-03-05T10:20:00") << 10.0
                              << 20.0;
        QTest::newRow("large amount") << hucre("T", "V", EnmCellType::money) << QVariant(1234567.89) << 12.0 << 20.0;
        QTest::newRow("long header") << hucre("Ortalama Vade Tarihi", "V") << QVariant("x") << 20.0 << 30.0;
        // the writer stores a width with its own cell padding added
        QTest::newRow("very long text") << hucre("T", "V") << QVariant(QString(300, QLatin1Char('a'))) << 20.0
                                        << 61.0;
    }
    void sutunGenislikleri()
    {
        QFETCH(KwCellPtr, sutun);
        QFETCH(QVariant, deger);
        QFETCH(double, enAz);
        QFETCH(double, enCok);
        QTemporaryDir dir;
        const QString dosya = dir.filePath("g.xlsx");
        // Calls the writer directly, without the dialogs and messages that setExcel() adds.
        QVERIFY(KwAdvTableBack::excelYaz(dosya, { { { "V", deger } } }, { sutun }));
        const QString xml = QString::fromUtf8(zipten(dosya, "xl/worksheets/sheet1.xml"));
        // Matches a col element that covers column 1 alone; the whole sheet has just this one
        // column.
        static const QRegularExpression re(QStringLiteral("<col min=\"1\" max=\"1\" width=\"([0-9.]+)\""));
        const auto m = re.match(xml);
        QVERIFY2(m.hasMatch(), qPrintable(xml.left(400)));
        const double genislik = m.captured(1).toDouble();
        QVERIFY2(genislik >= enAz && genislik <= enCok, qPrintable(m.captured(1)));
    }

    void varOlanDosyaSorulur()
    {
        QTemporaryDir dir;
        const QString dosya = dir.filePath("liste.xlsx");
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("eski");
        f.close();

        KwAdvTableBack back;
        // The chosen name "liste" does not exist, but "liste.xlsx" does. The save dialog could not
        // have warned about it, so setExcel() has to ask by itself, naming the final file.
        back.kayitYoluSor = [&]() -> QCoro::Task<QString> { co_return dir.filePath("liste"); };
        QStringList sorulan;
        // The callback reads this by reference, so changing it later turns the same question into
        // a yes.
        bool cevap = false;
        back.uzerineYazilsinMi = [&](QString d) -> QCoro::Task<bool> {
            sorulan << d;
            co_return cevap;
        };
        // A refusal gives an empty path, and the old content must still be there.
        QCOMPARE(bekle(back.setExcel({}, { hucre("A", "A") })), QString());
        QCOMPARE(sorulan, QStringList { dosya });
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("eski"));
        f.close();

        cevap = true;
        // An export without rows is still a valid workbook with its header.
        QCOMPARE(bekle(back.setExcel({}, { hucre("A", "A") })), dosya);
        QVERIFY(zipten(dosya, "xl/workbook.xml").contains("Sheet1"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary file left

        // The save dialog asked about the very name chosen: not asked twice.
        sorulan.clear();
        back.kayitYoluSor = [&]() -> QCoro::Task<QString> { co_return dosya; };
        QCOMPARE(bekle(back.setExcel({}, { hucre("A", "A") })), dosya);
        QCOMPARE(sorulan, QStringList {});
    }

    // The user is told where the file went, or why it did not.
    void sonucSoylenir_data()
    {
        QTest::addColumn<QString>("secilen");
        QTest::addColumn<bool>("yazildi");
        QTest::newRow("written") << "alt/hareket.xlsx" << true;
        QTest::newRow("Turkish letters kept") << "alt/şube_özet_İç.xlsx" << true;
        // "dosya" is created below as an ordinary file, so no folder of that name can be made and
        // the write has to fail.
        QTest::newRow("folder is a file") << "dosya/hareket.xlsx" << false;
    }

    void sonucSoylenir()
    {
        QFETCH(QString, secilen);
        QFETCH(bool, yazildi);
        QTemporaryDir dir;
        QFile engel(dir.filePath("dosya"));
        QVERIFY(engel.open(QIODevice::WriteOnly));
        engel.close();
        KwAdvTableBack back;
        const QString yol = dir.filePath(secilen);
        back.kayitYoluSor = [&]() -> QCoro::Task<QString> { co_return yol; };
        QString bilgi, hata;
        back.bilgiGoster = [&](QString m) { bilgi = m; };
        back.hataGoster = [&](QString m) { hata = m; };
        const QString dosya = bekle(back.setExcel({ { { "A", 1 } } }, { hucre("A", "A") }));
        QCOMPARE(dosya, yazildi ? yol : QString());
        QCOMPARE(QFile::exists(yol), yazildi);
        // Exactly one of the two messages appears: on success the information, on failure the
        // error. Either one contains the full path.
        QVERIFY2((yazildi ? bilgi : hata).contains(yol), qPrintable(bilgi + hata));
        QVERIFY((yazildi ? hata : bilgi).isEmpty());
        if (!yazildi)
            return;
        // the folder holds that very name and nothing else, and the workbook opens
        const QFileInfo fi(yol);
        QCOMPARE(QDir(fi.absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList { fi.fileName() });
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), { QStringLiteral("-l"), yol });
        // unzip -l exits with 0 if it can read the archive's directory, so a half-written file
        // would be noticed here.
        QVERIFY(unzip.waitForFinished(10000));
        QCOMPARE(unzip.exitCode(), 0);
        QVERIFY(unzip.readAllStandardOutput().contains("xl/worksheets/sheet1.xml"));
    }

    void iptalEdilenKayit()
    {
        QTemporaryDir dir;
        KwAdvTableBack back;
        // An empty path means that the user closed the dialog; setExcel() then returns an empty
        // path as well.
        back.kayitYoluSor = []() -> QCoro::Task<QString> { co_return QString(); };
        QCOMPARE(bekle(back.setExcel({ { { "A", 1 } } }, { hucre("A", "A") })), QString());
    }

    void pdfMetni()
    {
        // The column title and the cell value contain HTML characters and must be escaped, whereas
        // the heading argument is markup and goes in unchanged. The comparisons are literal, down
        // to the double space after "<table".
        const KwCells c { hucre("Ürün <adı>", "AD"), hucre("Tutar", "T", EnmCellType::money) };
        const QString html
            = KwAdvTableBack::pdfHtml({ { { "AD", "Çay & <script>" }, { "T", 5 } } }, c, "son", "<h1>Başlık</h1>");
        QVERIFY(html.startsWith("<html><head><meta charset='utf-8'><link "
                                "href='https://stackpath.bootstrapcdn.com/bootstrap/4.1.1/css/bootstrap.min.css' "
                                "rel='stylesheet'>"));
        QVERIFY(html.contains("</head><body><h1>Başlık</h1><table  class='table table-striped table-bordered "
                              "table-hover'>"));
        QVERIFY(html.contains("<thead><tr><td>Ürün &lt;adı&gt;</td><td>Tutar</td></tr></thead>"));
        // An amount cell gets the class sayi and nowrap, which pdfYazisi relies on to keep figures
        // on one line.
        QVERIFY(
            html.contains("<tbody><tr><td>Çay &amp; &lt;script&gt;</td><td class='sayi' nowrap>5</td></tr></tbody>"));
        QVERIFY(html.endsWith("</table><div > son</div></body></html>"));
        QVERIFY(!html.contains("<script>"));

        // The configured address ends in a slash, and the result must not have two in a row.
        Static::ayarlarJson().insert("BOOTSTRAP_CDN_ADRESI", "http://127.0.0.1:9/");
        QCOMPARE(
            KwAdvTableBack::stilAdresi(), QStringLiteral("http://127.0.0.1:9/bootstrap/4.1.1/css/bootstrap.min.css"));
    }

    void pdfGonderilir_data()
    {
        QTest::addColumn<qint64>("kod");
        QTest::addColumn<QVariant>("yuk");
        QTest::addColumn<bool>("gosterildi");
        QTest::newRow("pdf back") << qint64(1) << QVariant(QString::fromLatin1(ornekPdf().toBase64())) << true;
        QTest::newRow("failure") << qint64(99) << QVariant("hata") << false;
        // Code 1 alone is not enough. "%%%" cannot be decoded, and the next row decodes properly
        // to "merhaba", which is no PDF; both have to end in an error message instead of a
        // preview.
        QTest::newRow("not base64") << qint64(1) << QVariant("%%%") << false;
        QTest::newRow("base64 of no pdf")
            << qint64(1) << QVariant(QString::fromLatin1(QByteArray("merhaba").toBase64())) << false;
    }

    void pdfGonderilir()
    {
        QFETCH(qint64, kod);
        QFETCH(QVariant, yuk);
        QFETCH(bool, gosterildi);
        KwAdvTableBack back;
        QString yol;
        QVariantMap form;
        // Takes the place of the server: it keeps the path and the form for the checks below and
        // answers with the code and payload of the row.
        back.httpPost = [&](QString y, QVariantMap f) -> QCoro::Task<IslemSonucu> {
            yol = y;
            form = f;
            IslemSonucu s;
            s.Sonuc = kod;
            s.SonucJSON = yuk;
            co_return s;
        };
        QByteArray gosterilen;
        QString hata;
        back.pdfGoster = [&](QByteArray b) { gosterilen = b; };
        back.hataGoster = [&](QString m) { hata = m; };
        // setPDF() returns whether a PDF was shown. The preview gets data exactly in that case,
        // and an error is reported in the other ones.
        QCOMPARE(bekle(back.setPDF({ { { "A", "x" } } }, { hucre("A", "A") }, "", "")), gosterildi);
        QCOMPARE(yol, QStringLiteral("/Belge/PdfOlustur"));
        QVERIFY(form.value("html").toString().contains(">x</td>"));
        QCOMPARE(!gosterilen.isEmpty(), gosterildi);
        QCOMPARE(hata.isEmpty(), gosterildi);
    }

    void onizleme()
    {
        KwPdfOnizleme o(ornekPdf());
        // Retries because the page count may be available only after the event loop has run.
        QTRY_COMPARE(o.sayfaSayisi(), 1);
    }

    // Turkish letters reach the PDF, and an amount stays on one line in a narrow column.
    void pdfYazisi()
    {
        KwCells c { hucre("Ad", "AD") };
        QVariantMap row { { "AD", "Çiğ Süt" } };
        // Seven amount columns next to the name leave little room on an A4 page, so an amount that
        // could wrap would do so.
        for (int i = 0; i < 7; ++i) {
            c << hucre(QStringLiteral("Tutar %1").arg(i), QStringLiteral("T%1").arg(i), EnmCellType::money);
            row.insert(QStringLiteral("T%1").arg(i), 1234567.89);
        }
        const QString metin = pdfYazilari(
            servisPdfi(KwAdvTableBack::pdfHtml({ row }, c, "Şubat", "<p>Yıldız Market, İstanbul/Türkiye</p>")));
        // A broken amount would be split by a line end in the extracted text and the count would
        // fall below 7. "Çiğ" and "Süt" are looked for separately, since a line break between
        // words is allowed.
        QVERIFY2(metin.count("1.234.567,89") == 7, qPrintable(metin));
        QVERIFY(metin.contains("Yıldız Market, İstanbul/Türkiye"));
        QVERIFY2(metin.contains("Çiğ"), qPrintable(metin));
        QVERIFY(metin.contains("Süt"));
        QVERIFY(metin.contains("Şubat"));
    }

    // A document number in a row of eight columns stays whole, never "FAT-2026-014" with its
    // last digit on the next line; a text of several words still wraps between them.
    void pdfKoduBolunmez()
    {
        KwCells c;
        QVariantMap row;
        const QStringList basliklar { "Customer", "Date", "Operation", "Transaction No", "Amount", "Salesman",
            "Region", "Location" };
        const QStringList degerler { "Yıldız Market", "19.12.2026", "Toptan satış faturası", "FAT-2026-0141",
            "4.250,88", "Demo Kullanıcı", "İstanbul/Türkiye", "*" };
        for (int i = 0; i < basliklar.size(); ++i) {
            // All eight columns are plain text, the amount included, so nothing here gets the
            // nowrap of money cells. The document number has to be kept whole by other means,
            // although its hyphens offer places to break.
            c << hucre(basliklar.at(i), QStringLiteral("K%1").arg(i));
            row.insert(QStringLiteral("K%1").arg(i), degerler.at(i));
        }
        const QString metin = pdfYazilari(servisPdfi(KwAdvTableBack::pdfHtml({ row }, c, "", "")));
        QVERIFY2(metin.contains("FAT-2026-0141"), qPrintable(metin));
        QVERIFY2(metin.contains("Toptan satış"), qPrintable(metin));
    }

    // Print and Close are on the screen the preview opens on.
    void onizlemeEkranaSigar()
    {
        KwPdfOnizleme o(ornekPdf());
        o.show();
        // The frame around the window is known only once the window is on screen, and
        // frameGeometry() below has to include it.
        QVERIFY(QTest::qWaitForWindowExposed(&o));
        const QRect alan = o.screen()->availableGeometry();
        QVERIFY2(
            alan.contains(o.frameGeometry()), qPrintable(QStringLiteral("%1x%2").arg(o.height()).arg(alan.height())));
        // A button's own position is relative to its parent, so it is mapped to the screen before
        // comparing.
        for (QPushButton *b : o.findChildren<QPushButton *>())
            QVERIFY(alan.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())));
    }

    // Printing to a PDF file keeps the text as text: a small file a reader can search,
    // under the name the user gave it.
    void dosyayaYazdirma_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::newRow("plain name") << "baski.pdf";
        QTest::newRow("Turkish letters") << "şube_özet_İç.pdf";
    }
    void dosyayaYazdirma()
    {
        QFETCH(QString, ad);
        QTemporaryDir dir;
        KwPdfOnizleme o(ornekPdf(QStringLiteral("Yıldız İstanbul/Türkiye 1.234,50")));
        // The document must be loaded before it is printed.
        QTRY_COMPARE(o.sayfaSayisi(), 1);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(ad));
        QVERIFY(o.bas(&printer));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { ad });
        QFile f(dir.filePath(ad));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray yazilan = f.readAll();
        // A page printed as a picture at high resolution would be far larger and would have no
        // text to find below.
        QVERIFY2(yazilan.size() < 100 * 1024, qPrintable(QString::number(yazilan.size())));
        QVERIFY(pdfYazilari(yazilan).contains("Yıldız İstanbul/Türkiye 1.234,50"));

        // The folder "yok" does not exist, so the printer cannot create its file. bas() must
        // return false and a message box must name the path; the check retries because the box may
        // open a little later.
        printer.setOutputFileName(dir.filePath("yok/" + ad));
        QVERIFY(!o.bas(&printer));
        QTRY_VERIFY(o.findChild<QMessageBox *>());
        QVERIFY(o.findChild<QMessageBox *>()->text().contains(dir.filePath("yok/" + ad)));
    }

private:
    std::unique_ptr<TestOrtami> m_ortam;
};

KAV_TEST(KwAdvTableBackTest)
#include "tst_KwAdvTableBackTest.moc"
