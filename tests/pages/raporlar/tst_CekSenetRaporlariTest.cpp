/*
 * Covers two cheque report pages and the page that lists the payments of one cheque, from the
 * queries they send to the coloured cells and exported values. The helpers sayfaYap(), arama() and
 * filtreAc() hide which report page a data row asks for, so one test body serves both. init() sets
 * an answer for all three service paths before a page is built, because building one sends its
 * query. Filter tests start filtreAc(), work the open dialog, close it, and only then wait for the
 * task with bekle().
 */
#include "CekSenetRaporlariPage.h"
#include "CekSenetRaporlariParcaliPage.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwAdvTableBack.h"
#include "KwAdvancedTable.h"
#include "KwBetik.h"
#include "KwDateTime.h"
#include "KwListeCercevesi.h"
#include "KwSearchBar.h"
#include "KwSelectBox.h"
#include "KwTema.h"
#include "KwTestYardimcisi.h"
#include "RaporTestOrtami.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

const QString cekYolu = QStringLiteral("/api/Raporlar/CekSenetHareketleri");
const QString parcaliYolu = QStringLiteral("/api/Raporlar/CekSenetHareketleriWithCsPay");
const QString odemeYolu = QStringLiteral("/api/Raporlar/CeksenetParcaliOdemeHareketleri");

QDateTime servisZamani(const QString &metin)
{
    return QDateTime::fromString(metin, "yyyy-MM-dd HH:mm:ss.zzz");
}

// Leaves out TOPLAM_ODENEN or PARTIAL_ when given an invalid QVariant, whereas TUTAR is put in
// even when invalid. This lets a test tell an absent field from a zero one.
QVariantMap cek(qint64 ref, const QVariant &tutar, const QVariant &odenen, const QVariant &parcali = QVariant())
{
    QVariantMap m { { "LOGICALREF", ref }, { "NUMARA", QString("C%1").arg(ref) }, { "TUTAR", tutar } };
    if (odenen.isValid())
        m.insert("TOPLAM_ODENEN", odenen);
    if (parcali.isValid())
        m.insert("PARTIAL_", parcali);
    return m;
}

// A null result means no column has the header; hucre() dereferences what it gets, so headers
// passed here must match the grid's texts exactly.
KwCellPtr sutun(KwAdvancedTable *t, const QString &baslik)
{
    for (const KwCellPtr &c : t->state().columns)
        if (c->header == baslik)
            return c;
    return {};
}

// The text and colour a built cell shows.
QPair<QString, QString> hucre(const KwCellPtr &c, const QVariantMap &satir)
{
    // The unique_ptr takes over the widget from the builder and deletes it on return, after the
    // strings are copied out. A cell that is not a QLabel yields two empty strings.
    std::unique_ptr<QWidget> w(c->cellBuilder(satir));
    auto *l = qobject_cast<QLabel *>(w.get());
    return { l ? l->text() : QString(), l ? l->styleSheet() : QString() };
}

QString renkCss(const QColor &c)
{
    // Compared as a whole with the label's style sheet, so spacing and order count as much as the
    // colour.
    return QString("color: %1; font-weight: bold;").arg(c.name());
}

QDialog *diyalog(const QString &ad)
{
    for (QDialog *d : KwTest::acikDiyaloglar())
        if (d->objectName() == ad)
            return d;
    return nullptr;
}

// The select box the filter shows: one it has just drawn again over a choice is hidden until it goes.
KwSelectBox *kutuBul(QDialog *filtre, const char *ad)
{
    // findChild() could return the hidden old box, hence the walk over all boxes with the name.
    // isVisibleTo() asks about the box relative to the filter, so it does not depend on the filter
    // itself being on screen.
    for (auto *k : filtre->findChildren<KwSelectBox *>(QLatin1String(ad)))
        if (k->isVisibleTo(filtre))
            return k;
    return nullptr;
}

// Picks `metin` in a select box of the open filter and closes the choice.
void sec(QDialog *filtre, const char *kutu, const QString &metin)
{
    KwSelectBox *k = nullptr;
    // A box drawn again shows once the event loop has run.
    QTRY_VERIFY((k = kutuBul(filtre, kutu)));
    QTest::mouseClick(k, Qt::LeftButton);
    QDialog *d = nullptr;
    QTRY_VERIFY((d = diyalog("kwSelectBoxDiyalog")));
    QRadioButton *secilen = nullptr;
    for (auto *r : d->findChildren<QRadioButton *>())
        if (r->text() == metin)
            secilen = r;
    // The failure message carries the text that was looked for. This macro, like the QTRY ones
    // here, returns from sec() only, not from the calling test.
    QVERIFY2(secilen, qPrintable(metin));
    secilen->click();
    d->accept();
    // The next lookup goes by the same object name, so the closed dialog has to be gone first.
    QTRY_VERIFY(!diyalog("kwSelectBoxDiyalog"));
}

QStringList secenekMetinleri(QDialog *filtre, const char *kutu)
{
    KwSelectBox *k = nullptr;
    // QTRY_VERIFY contains a bare return, which a function returning QStringList cannot have, so
    // it sits in a void lambda. A failure then leaves only the lambda, and the null check after it
    // ends the function.
    [&] { QTRY_VERIFY((k = kutuBul(filtre, kutu))); }();
    if (!k)
        return {};
    QTest::mouseClick(k, Qt::LeftButton);
    QDialog *d = nullptr;
    [&] { QTRY_VERIFY((d = diyalog("kwSelectBoxDiyalog"))); }();
    QStringList l;
    if (!d)
        return l;
    for (auto *r : d->findChildren<QRadioButton *>())
        l << r->text();
    // Closes the choice without taking one, so that reading the options does not pick anything.
    d->reject();
    [&] { QTRY_VERIFY(!diyalog("kwSelectBoxDiyalog")); }();
    return l;
}

} // namespace

class CekSenetRaporlariTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporTestOrtami> m_o;

    QList<FakeService::Istek> istekler(const QString &yol) const { return m_o->istekler(yol); }

    // Makes the cheque page for 0, the partial page for all customers (-1) for 1, and the partial
    // page for customer 42 for any other number. The caller owns the result. The casts give both
    // branches one type, which the conditional operator needs.
    static QWidget *sayfaYap(int tur)
    {
        return tur == 0 ? static_cast<QWidget *>(new CekSenetRaporlariPage)
                        : static_cast<QWidget *>(new CekSenetRaporlariParcaliPage(tur == 1 ? -1 : 42));
    }
    // Anything that is not the cheque page is cast to the partial page unchecked, so w must come
    // from sayfaYap(); the payments page must not be passed. The result is null for the page of
    // one customer, as ilkSorgu() expects.
    static KwSearchBar *arama(QWidget *w)
    {
        if (auto *p = qobject_cast<CekSenetRaporlariPage *>(w))
            return p->arama();
        return static_cast<CekSenetRaporlariParcaliPage *>(w)->arama();
    }
    // Passes on the page's task without waiting. The caller must close the dialog and then wait
    // for the task.
    static QCoro::Task<void> filtreAc(QWidget *w)
    {
        if (auto *p = qobject_cast<CekSenetRaporlariPage *>(w))
            return p->filtreAc();
        return static_cast<CekSenetRaporlariParcaliPage *>(w)->filtreAc();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporTestOrtami>();
        m_o->servis->sonucVer(cekYolu, 1, QVariantList { QVariantMap { { "TURU", "Müşteri Çeki" }, { "AMOUNT", 5 } } });
        m_o->servis->sonucVer(parcaliYolu, 1, QVariantList { cek(1, 1000, 400, 1), cek(2, 1000, 0, 0) });
        m_o->servis->sonucVer(odemeYolu, 1,
            QVariantList { QVariantMap { { "PAYTYPE", 0 }, { "KASA", "Merkez Kasa" }, { "BANKA", "Ziraat" } },
                QVariantMap { { "PAYTYPE", 1 }, { "KASA", "Şube Kasa" } },
                QVariantMap { { "PAYTYPE", 2 }, { "KASA", "Merkez Kasa" }, { "BANKA", "Vakıf" } } });
    }
    void cleanup() { m_o.reset(); }

    // The first query: 30 days back to 365 days ahead of the opening moment, all kinds and
    // states, no search text.
    void ilkSorgu_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("cari");
        QTest::addColumn<bool>("aramaVar");
        QTest::newRow("cheques") << 0 << cekYolu << QString() << true;
        QTest::newRow("partial, every customer") << 1 << parcaliYolu << "-1" << true;
        QTest::newRow("partial, one customer") << 2 << parcaliYolu << "42" << false;
    }
    void ilkSorgu()
    {
        QFETCH(int, tur);
        QFETCH(QString, yol);
        QFETCH(QString, cari);
        QFETCH(bool, aramaVar);
        const QDateTime once = QDateTime::currentDateTime();
        std::unique_ptr<QWidget> sayfa(sayfaYap(tur));
        // The page takes its time between once and sonra, so both sent dates must fall in that
        // window after the shift. The lower bound gives way by one millisecond.
        const QDateTime sonra = QDateTime::currentDateTime();
        QTRY_COMPARE(istekler(yol).size(), 1);
        const auto form = istekler(yol).first().form;
        const QDateTime t1 = servisZamani(form.value("tarih1"));
        const QDateTime t2 = servisZamani(form.value("tarih2"));
        QVERIFY2(t1 >= once.addSecs(-2592000).addMSecs(-1) && t1 <= sonra.addSecs(-2592000), qPrintable(form.value("tarih1")));
        QVERIFY2(t2 >= once.addSecs(31536000).addMSecs(-1) && t2 <= sonra.addSecs(31536000), qPrintable(form.value("tarih2")));
        QCOMPARE(form.value("tur_id"), QString("-1"));
        QCOMPARE(form.value("durum_id"), QString("-1"));
        QCOMPARE(form.value("aranan"), QString(""));
        if (!cari.isEmpty())
            QCOMPARE(form.value("cari_id"), cari);
        QCOMPARE(arama(sayfa.get()) != nullptr, aramaVar);
        // One customer: the grid alone, no title bar.
        QCOMPARE(sayfa->findChild<KwListeCercevesi *>() != nullptr, aramaVar);
        // Rows have arrived once this passes; the further 50 ms would reveal a second query sent
        // after the first answer.
        QTRY_VERIFY(!sayfa->findChild<KwAdvancedTable *>()->dataSource().isEmpty());
        QTest::qWait(50);
        QCOMPARE(istekler(yol).size(), 1);
    }

    // From the top: the title bar, the search bar, the grid.
    void aramaBasliginAltinda_data()
    {
        QTest::addColumn<int>("tur");
        QTest::newRow("cheques") << 0;
        QTest::newRow("partial") << 1;
    }
    void aramaBasliginAltinda()
    {
        QFETCH(int, tur);
        std::unique_ptr<QWidget> sayfa(sayfaYap(tur));
        sayfa->resize(900, 700);
        sayfa->show();
        QVERIFY(QTest::qWaitForWindowExposed(sayfa.get()));
        // The three widgets need not share a parent, so their tops are mapped into page
        // coordinates before they are compared.
        const auto ust = [&](QWidget *w) { return w->mapTo(sayfa.get(), QPoint(0, 0)).y(); };
        QWidget *baslik = sayfa->findChild<KwListeCercevesi *>()->baslikCubugu();
        QWidget *a = arama(sayfa.get());
        QWidget *tablo = sayfa->findChild<KwAdvancedTable *>();
        QVERIFY(ust(baslik) < ust(a));
        QVERIFY(ust(a) + a->height() <= ust(tablo));
    }

    // Enter runs nothing; closing the filter, by its check or from outside, runs the query
    // with the text typed, with or without a change.
    void enterCalistirmazFiltreCalistirir_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("yol");
        QTest::newRow("cheques") << 0 << cekYolu;
        QTest::newRow("partial") << 1 << parcaliYolu;
    }
    void enterCalistirmazFiltreCalistirir()
    {
        QFETCH(int, tur);
        QFETCH(QString, yol);
        std::unique_ptr<QWidget> sayfa(sayfaYap(tur));
        sayfa->show();
        QTRY_COMPARE(istekler(yol).size(), 1);
        KwSearchBar *a = arama(sayfa.get());
        a->alan()->setText("Ali");
        QTest::keyClick(a->alan(), Qt::Key_Return);
        QTest::qWait(100);
        QCOMPARE(istekler(yol).size(), 1);

        // The task runs as far as the open dialog and returns to the test there, so the dialog can
        // be fetched at once. It finishes only after the dialog is closed, which is why the click
        // comes before bekle().
        auto t = filtreAc(sayfa.get());
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        d->findChild<QToolButton *>("filtreTamam")->click();
        bekle(std::move(t));
        QCOMPARE(istekler(yol).size(), 2);
        QCOMPARE(istekler(yol).at(1).form.value("aranan"), QString("Ali"));
        // The range stays the one fixed at opening; it is not taken anew from the clock at the
        // second query.
        QCOMPARE(istekler(yol).at(1).form.value("tarih1"), istekler(yol).at(0).form.value("tarih1"));

        auto t2 = filtreAc(sayfa.get());
        d = KwTest::acikDiyalog();
        QVERIFY(d);
        d->reject();
        bekle(std::move(t2));
        QCOMPARE(istekler(yol).size(), 3);
        QCOMPARE(istekler(yol).at(2).form.value("aranan"), QString("Ali"));
    }

    void filtreSecimleri()
    {
        CekSenetRaporlariPage sayfa;
        sayfa.show();
        QTRY_COMPARE(istekler(cekYolu).size(), 1);
        auto t = sayfa.filtreAc();
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QCOMPARE(secenekMetinleri(d, "turID"),
            (QStringList { Static::getLangData("tumu"), Static::getLangData("musteri_ceki"),
                Static::getLangData("musteri_senedi"), Static::getLangData("kendi_cekimiz"),
                Static::getLangData("kendi_senedimiz") }));
        const QStringList durumlar = secenekMetinleri(d, "durumID");
        // The entry at place 8 is later sent as durum_id 8, and the kind at place 4 as tur_id 4,
        // so the order of the options matters for the ids checked below.
        QCOMPARE(durumlar.size(), 15);
        QCOMPARE(durumlar.first(), Static::getLangData("tumu"));
        QCOMPARE(durumlar.at(8), Static::getLangData("tahsil_edildi"));
        QCOMPARE(durumlar.last(), Static::getLangData("portfoyde_protestolu"));

        sec(d, "durumID", Static::getLangData("tahsil_edildi"));
        // The box is drawn again over the choice.
        QTRY_VERIFY(kutuBul(d, "durumID"));
        QCOMPARE(kutuBul(d, "durumID")->altBaslikEtiketi()->text(), Static::getLangData("tahsil_edildi"));
        sec(d, "turID", Static::getLangData("kendi_senedimiz"));
        // A typed date is taken at midnight; a text that reads as no date keeps the old one.
        const QDateTime eskiBitis = sayfa.state().filtre.value("tarih2").toDateTime();
        d->findChild<KwDateTime *>("tarih1")->setValue(QString("01.03.2024"));
        // February has no 30th, so this text is no date and the end noted above is what the query
        // must carry.
        d->findChild<KwDateTime *>("tarih2")->setValue(QString("30.02.2024"));
        d->findChild<QToolButton *>("filtreTamam")->click();
        bekle(std::move(t));
        QCOMPARE(istekler(cekYolu).size(), 2);
        const auto form = istekler(cekYolu).at(1).form;
        QCOMPARE(form.value("durum_id"), QString("8"));
        QCOMPARE(form.value("tur_id"), QString("4"));
        QCOMPARE(form.value("tarih1"), QString("2024-03-01 00:00:00.000"));
        QCOMPARE(servisZamani(form.value("tarih2")), eskiBitis);
    }

    void basarisizCagriSatirlariKorur()
    {
        CekSenetRaporlariPage sayfa;
        sayfa.show();
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 1);
        m_o->servis->sonucVer(cekYolu, 99, QVariant(), "hata");
        bekle(sayfa.getCekSenetRaporlari());
        QCOMPARE(sayfa.tablo()->dataSource().size(), 1);
        QCOMPARE(sayfa.tablo()->dataSource().first().value("TURU").toString(), QString("Müşteri Çeki"));
    }

    // The remainder as the grid shows it, coloured by what has been paid.
    void kalan_data()
    {
        QTest::addColumn<QVariant>("tutar");
        QTest::addColumn<QVariant>("odenen");
        QTest::addColumn<double>("kalan");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QColor>("renk");
        QTest::newRow("fully paid") << QVariant(1000) << QVariant(1000) << 0.0 << "0,00" << KwTema::yesil();
        QTest::newRow("partly paid") << QVariant(1000) << QVariant(400) << 600.0 << "600,00" << KwTema::turuncu();
        QTest::newRow("nothing paid") << QVariant(1000) << QVariant(0) << 1000.0 << "1.000,00" << KwTema::kirmizi();
        // Green depends on the remainder being zero or less, so an overpaid cheque is green with
        // its negative sum; red needs nothing paid, and orange is what lies between.
        QTest::newRow("overpaid") << QVariant(1000) << QVariant(1200) << -200.0 << "-200,00" << KwTema::yesil();
        QTest::newRow("paid sum absent") << QVariant(1000) << QVariant() << 1000.0 << "1.000,00" << KwTema::kirmizi();
        // A missing amount counts as 0, giving 0 - 50 = -50.
        QTest::newRow("amount absent") << QVariant() << QVariant(50) << -50.0 << "-50,00" << KwTema::yesil();
        QTest::newRow("cents exact") << QVariant(1000.10) << QVariant(400.05) << 600.05 << "600,05" << KwTema::turuncu();
        // In doubles 0.1 + 0.2 is slightly more than 0.3, so the plain difference would be a tiny
        // negative number. The remainder has to be rounded, since the comparison with 0.0 accepts
        // only an exact zero.
        QTest::newRow("paid up to the cent") << QVariant(0.3) << QVariant(0.1 + 0.2) << 0.0 << "0,00" << KwTema::yesil();
    }
    void kalan()
    {
        QFETCH(QVariant, tutar);
        QFETCH(QVariant, odenen);
        QFETCH(double, kalan);
        QFETCH(QString, metin);
        QFETCH(QColor, renk);
        m_o->servis->sonucVer(parcaliYolu, 1, QVariantList { cek(1, tutar, odenen) });
        CekSenetRaporlariParcaliPage sayfa(-1);
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 1);
        const QVariantMap satir = sayfa.tablo()->dataSource().first();
        QCOMPARE(satir.value("KALAN").toDouble(), kalan);
        QCOMPARE(hucre(sutun(sayfa.tablo(), "Kalan"), satir), qMakePair(metin, renkCss(renk)));
    }

    void odemeSekli_data()
    {
        QTest::addColumn<QVariant>("parcali");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QColor>("renk");
        QTest::newRow("in parts") << QVariant(1) << "Parçalı" << KwTema::kirmizi();
        QTest::newRow("whole") << QVariant(0) << "Normal" << KwTema::mavi();
        QTest::newRow("absent") << QVariant() << "Normal" << KwTema::mavi();
    }
    void odemeSekli()
    {
        QFETCH(QVariant, parcali);
        QFETCH(QString, metin);
        QFETCH(QColor, renk);
        m_o->servis->sonucVer(parcaliYolu, 1, QVariantList { cek(1, 10, 5, parcali) });
        CekSenetRaporlariParcaliPage sayfa(-1);
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 1);
        const QVariantMap satir = sayfa.tablo()->dataSource().first();
        QCOMPARE(satir.value("ODEME_SEKLI").toString(), metin);
        QCOMPARE(hucre(sutun(sayfa.tablo(), "Ödeme şekli"), satir), qMakePair(metin, renkCss(renk)));
    }

    // The computed columns carry their values: the sheet holds them and the grid sorts by them.
    void hesaplananSutunlarDisaAktarilir()
    {
        // Remainders are 250 - 0 = 250, 5000 - 5000 = 0 and 1000 - 399.5 = 600.5, in an order that
        // differs from both the cheque numbers and the sorted result.
        m_o->servis->sonucVer(parcaliYolu, 1,
            QVariantList { cek(2, 250, 0, 0), cek(3, 5000, 5000, 1), cek(1, 1000, 399.5, 1) });
        CekSenetRaporlariParcaliPage sayfa(-1);
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 3);
        KwAdvancedTable *t = sayfa.tablo();
        t->initState();
        const KwCells sutunlar = t->state().aktifSutunlar();
        QStringList basliklar;
        for (const KwCellPtr &c : sutunlar)
            basliklar << c->header;
        // The last four columns start at position 6, which puts Kalan at 8 and Ödeme şekli at 9,
        // the indexes read from the sheet rows below.
        QCOMPARE(basliklar.mid(6), (QStringList { "Tutar", "Ödenen", "Kalan", "Ödeme şekli" }));
        const auto sayfaHucreleri = KwAdvTableBack::getERows(t->state().getDataSource(), sutunlar);
        QStringList kalanlar, sekiller;
        for (const auto &satir : sayfaHucreleri) {
            kalanlar << satir.at(8).wValue;
            sekiller << satir.at(9).wValue;
        }
        QCOMPARE(kalanlar, (QStringList { "250", "0", "600,5" }));
        QCOMPARE(sekiller, (QStringList { "Normal", "Parçalı", "Parçalı" }));
        // deger keeps the number itself, while wValue is its text with a decimal comma and no
        // padding zeros.
        QCOMPARE(sayfaHucreleri.at(2).at(8).deger.toDouble(), 600.5);

        // The grid's first sort on a column is descending.
        t->setTBSort("KALAN");
        QStringList sira;
        // gosterilenler() yields indexes into the data source in display order, so the cheque
        // numbers are collected as the sorted grid shows them: 600.5, 250, 0.
        for (int i : t->state().gosterilenler())
            sira << t->dataSource().at(i).value("NUMARA").toString();
        QCOMPARE(sira, (QStringList { "C1", "C2", "C3" }));
    }

    // A tap on a part-paid row opens its payments (csID = LOGICALREF); any other row nothing.
    void satiraDokunma_data()
    {
        QTest::addColumn<QVariant>("parcali");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("in parts") << QVariant(1) << true;
        QTest::newRow("whole") << QVariant(0) << false;
        QTest::newRow("absent") << QVariant() << false;
    }
    void satiraDokunma()
    {
        QFETCH(QVariant, parcali);
        QFETCH(bool, acilir);
        m_o->servis->sonucVer(parcaliYolu, 1, QVariantList { cek(77, 10, 5, parcali) });
        CekSenetRaporlariParcaliPage sayfa(-1);
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 1);
        QVERIFY(sayfa.tablo()->onRowTap);
        KwBetik betik;
        // The answer for the modal is set before the tap, since bekle() does not return until the
        // tap has been dealt with in full.
        betik.sayfa(QVariant());
        bekle(sayfa.satiraDokunuldu(sayfa.tablo()->dataSource().first()));
        QCOMPARE(betik.sorulanlar,
            acilir ? QStringList { "showPageInModal: cekSenetParcaliOdemeHareketleriPage" } : QStringList());
        if (acilir) {
            QTRY_COMPARE(istekler(odemeYolu).size(), 1);
            QCOMPARE(istekler(odemeYolu).first().form.value("csID"), QString("77"));
        } else {
            // No request is the expected outcome, and that can only be judged after a short wait.
            QTest::qWait(50);
            QCOMPARE(istekler(odemeYolu).size(), 0);
        }
        // A tap never turns a cell into a search word.
        sayfa.tablo()->hucreyeDokunuldu(0, 0);
        QVERIFY(sayfa.tablo()->state().searchWords.isEmpty());
    }

    void odemeHareketleri()
    {
        // A static counter that other tests may have raised, so only the change is compared:
        // opening the payments page must leave it as it was.
        const int yukleme = SayanYukleme::acilan;
        CekSenetParcaliOdemeHareketleriPage sayfa(cek(5, 10, 5, 1));
        QCOMPARE(sayfa.findChild<QLabel *>("baslik")->text(), QString("C5"));
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 3);
        QCOMPARE(SayanYukleme::acilan, yukleme);
        QStringList adlar;
        for (const QVariantMap &h : sayfa.tablo()->dataSource())
            adlar << h.value("KASA_BANKA").toString();
        // PAYTYPE picks the name: 0 and 1 take KASA, 2 takes BANKA. The first and third payments
        // carry both fields, which shows the choice does not rest on which one is filled.
        QCOMPARE(adlar, (QStringList { "Merkez Kasa", "Şube Kasa", "Vakıf" }));
        const KwCellPtr c = sutun(sayfa.tablo(), "Kasa/Banka");
        QVERIFY(c);
        sayfa.tablo()->initState();
        const auto hucreler = KwAdvTableBack::getERows(sayfa.tablo()->dataSource(), sayfa.tablo()->state().aktifSutunlar());
        QCOMPARE(hucreler.at(2).at(3).wValue, QString("Vakıf"));
        QVERIFY(!sayfa.tablo()->onRowTap);
    }

    void odemeCevabiBozuksaBos()
    {
        m_o->servis->sonucVer(odemeYolu, 99, QVariant(), "hata");
        CekSenetParcaliOdemeHareketleriPage sayfa(cek(5, 10, 5, 1));
        QTRY_COMPARE(istekler(odemeYolu).size(), 1);
        // The grid is empty before the answer too, so the pause lets the failed answer be handled
        // before the rows are counted.
        QTest::qWait(100);
        QCOMPARE(sayfa.tablo()->dataSource().size(), 0);
    }

    // Pages that go while their answer is on its way.
    void beklerkenKapanir_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("yol");
        QTest::newRow("cheques") << 0 << cekYolu;
        QTest::newRow("partial") << 1 << parcaliYolu;
        // 3 is not meant for sayfaYap(), where it would give the page of customer 42. The test
        // builds the payments page itself for it.
        QTest::newRow("payments") << 3 << odemeYolu;
    }
    void beklerkenKapanir()
    {
        QFETCH(int, tur);
        QFETCH(QString, yol);
        // The handler on this path sets its own 300 ms delay and returns a success with one row,
        // so there is something to show if the page were still there.
        m_o->servis->isleyici(yol, [](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = QVariantList { QVariantMap { { "LOGICALREF", 1 } } };
            FakeService::Cevap c = FakeService::sonuc(s);
            c.gecikmeMs = 300;
            return c;
        });
        QWidget *sayfa = tur == 3 ? new CekSenetParcaliOdemeHareketleriPage(cek(5, 10, 5, 1)) : sayfaYap(tur);
        QTRY_COMPARE(istekler(yol).size(), 1);
        delete sayfa;
        // Keeps the event loop turning past the 300 ms, when the answer falls due for a page
        // already deleted.
        QTest::qWait(600);
    }
};

KAV_TEST(CekSenetRaporlariTest)
#include "tst_CekSenetRaporlariTest.moc"
