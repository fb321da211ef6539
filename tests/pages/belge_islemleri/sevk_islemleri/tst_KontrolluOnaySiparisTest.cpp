/*
 * Drives the order control screen against a fake service, a scripted dialog and a sound recorder,
 * and checks what ends up in the line table. Each test sets the order lines in m_kaynak and the
 * search answers in m_bulunan, opens a state with durum(), scans with tara() and then reads the
 * table through taranan() or satirlar(). init() builds these helpers afresh and its handlers read
 * the members at request time, so a test may change them until the request is made. Scanned lines
 * wait in the table under bekleyenId() until an approval deletes them or moves them to a saved
 * document. Later tests build the whole page to check its rows, drawer and language, and what
 * happens when it closes during a wait.
 */
#include "../BelgeGirisOrtami.h"
#include "BekleyenSatirlar.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KayitSesOynatici.h"
#include "KwBetik.h"
#include "KwListeCercevesi.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "Ortak.h"
#include "SahteBarkodTarayici.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"
#include "sevk_islemleri/KontrolluOnaySiparisPage.h"
#include "sevk_islemleri/KontrolluOnaySiparisPageState.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <qcoro/qcorotimer.h>

namespace {

// These paths key both the fake answers and the recorded requests, so a test can replace an answer
// or count the calls by the same constant.
const QString detayYolu = QStringLiteral("/api/Belge/LogoSiparisDetaylari");
const QString cariYolu = QStringLiteral("/api/Musteri/CariGetirID");
const QString aramaYolu = QStringLiteral("/api/Malzeme/OnlineStokAra");
const QString kontrolYolu = QStringLiteral("/api/Belge/SiparisKontrol");

QVariantMap siparis(const QVariantMap &ek = {})
{
    QVariantMap s { { "LOGICALREF", 55 }, { "CLIENTREF", 42 }, { "SOURCEINDEX", 3 }, { "SALESMANREF", 31 },
        { "EINVOICE", 0 }, { "CLCARD_DEFINITION", "Işık Ltd" }, { "GENEXP1", "ilk not" }, { "TRCODE", 1 } };
    // Entries in ek are inserted after the defaults and win over them, so a test names just the
    // fields it cares about.
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

// One line of the ERP order.
QVariantMap kaynak(qint64 ref, qint64 stok, double miktar, double sevk = 0, const QVariantMap &ek = {})
{
    // The open quantity is AMOUNT less SHIPPEDAMOUNT: kaynak(501, 7, 10, 4) leaves 6 to scan. Item
    // 7 is named tea and any other item coffee, unless ek gives its own LINEEXP.
    QVariantMap k { { "LOGICALREF", ref }, { "STOCKREF", stok }, { "UOMREF", 1 }, { "LINETYPE", 0 },
        { "AMOUNT", miktar }, { "SHIPPEDAMOUNT", sevk }, { "PRICE", 10.0 }, { "VATINC", 0 }, { "CURRENCY", 160 },
        { "VAT", 18 }, { "LINEEXP", stok == 7 ? "Çay" : "Kahve" } };
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        k.insert(it.key(), it.value());
    return k;
}

} // namespace

// The order control screen's scanning, marks and approval, through its state.
class KontrolluOnaySiparisTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;
    // Answers the alert and confirmation dialogs from a script and lists what was asked in
    // sorulanlar.
    std::unique_ptr<KwBetik> m_betik;
    // Shared with the recording player set up by init(); it holds the paths of the sounds played.
    std::shared_ptr<KayitSesOynatici::Kayit> m_ses;
    // Parent widget handed to the state as its context, since most tests run the state without a
    // page.
    std::unique_ptr<QWidget> m_baglam;
    // The order lines the service returns. The detail handler reads this list at each request, so
    // it has to be set before durum() opens the state.
    QVariantList m_kaynak;
    // Search text to answer rows; a text with no entry gives an empty list, which the screen
    // treats as not found.
    QHash<QString, QVariantList> m_bulunan;
    // Class names of the pages the state asked to open, in order.
    QStringList m_acilan;
    // Answers queued per page class. Each opening takes the first one; an empty queue gives a null
    // answer, as when the user closes the page.
    QHash<QString, QVariantList> m_cevaplar;

    // Returns a state whose order and customer have already arrived, because initState() is
    // awaited. mod 1 is the control, 2 an invoice and 3 a dispatch note; yon is 1 for the sales
    // tab, 2 for purchase and 0 for the reorder list.
    std::unique_ptr<KontrolluOnaySiparisPageState> durum(qint64 mod = 1, qint64 yon = 1, const QVariantMap &ek = {})
    {
        auto s = std::make_unique<KontrolluOnaySiparisPageState>(siparis(ek), mod, yon);
        s->baglam = m_baglam.get();
        bekle(s->initState());
        return s;
    }
    // Waits twice: stokAra() can return while the add it queued is still running, so without the
    // second wait a test could read the table before the line is written.
    static void tara(KontrolluOnaySiparisPageState &s, const QString &metin)
    {
        bekle(s.stokAra(metin));
        bekle(s.tarama.eklemelerBitsin());
    }
    // Sums AMOUNT over the stored rows and not over the state's list, so it shows what was really
    // written. The default condition takes in every row, whichever document it belongs to.
    static double taranan(const QString &kosul = L("1=1"))
    {
        double t = 0;
        for (const QVariantMap &m : BelgeGirisOrtami::satirlar(kosul))
            t += m.value("AMOUNT").toDouble();
        return t;
    }
    // The texts of the open dialogs, which are closed.
    static QStringList uyarilar()
    {
        // Reading also closes the dialogs, so a second call returns just what was opened since the
        // first. Some tests call it solely to clear the screen.
        QStringList l;
        for (QDialog *d : KwTest::acikDiyaloglar()) {
            l << KwTest::metinler(d);
            d->done(QDialog::Rejected);
        }
        return l;
    }
    QStringList sesler() const
    {
        QStringList l;
        // Keeps the part after the last slash, so the tests compare file names and do not depend
        // on the sound folder.
        for (const QString &y : m_ses->calinanlar)
            l << y.section(QLatin1Char('/'), -1);
        return l;
    }
    // the scanned lines of order 55 wait under an id of their own
    static qint64 bekleyenId() { return BekleyenSatirlar::kimlik({ BekleyenTur::SiparisKontrol, L("55") }); }
    static QVariantList urunSatiri(qint64 ref, const QVariantMap &ek = {})
    {
        // One search hit in the shape the service sends: a list with a single map holding the item
        // card under STOK_KARTI.
        return { QVariantMap { { "STOK_KARTI", BelgeGirisOrtami::urun(ref, ek) } } };
    }

    // What a listing shows: each line as stored and priced, the totals, the VAT groups.
    static QStringList listelenen(const LINE_DETAILS &d)
    {
        // Turns a listing into strings so that two listings can be compared whole, and a failed
        // comparison shows the differing entry.
        QStringList l;
        for (const M_ORDER_LINE &s : d.DETAYLAR)
            l << QString::fromUtf8(KavJson::yaz(s.toJson()));
        const QVariantMap j = d.toJson();
        // Numbers are written with six decimals, so rounding noise below that from summing in
        // another order does not count as a difference.
        for (auto it = j.cbegin(); it != j.cend(); ++it)
            if (it.value().typeId() == QMetaType::Double)
                l << it.key() + L("=") + QString::number(it.value().toDouble(), 'f', 6);
        for (const QVariant &v : d.TOPLAM_KDV_GROUP)
            l << v.toMap().value("KDV_ORANI").toString() + L("%=")
                    + QString::number(v.toMap().value("TOPLAM_KDV").toDouble(), 'f', 6);
        return l;
    }

    // The rows a page shows, in their order: the source lines, then the scanned lines, each
    // with its mark and texts.
    static QStringList gorunen(QWidget &sayfa)
    {
        QStringList l;
        for (const char *ad : { "kaynakSatiri", "tarananSatir" }) {
            QList<QWidget *> w = sayfa.findChildren<QWidget *>(L(ad));
            // findChildren() follows the object tree, which need not match the screen once rows
            // are inserted or redrawn; the index in the parent layout gives the visible order.
            std::sort(w.begin(), w.end(), [](QWidget *a, QWidget *b) {
                return a->parentWidget()->layout()->indexOf(a) < b->parentWidget()->layout()->indexOf(b);
            });
            for (QWidget *t : w)
                l << L(ad) + L(" ") + t->palette().color(QPalette::Window).name() + L(" ")
                        + KwTest::metinler(t).join(u'|');
        }
        if (sayfa.findChild<QWidget *>(L("bosUrunEkle")))
            l << L("bosUrunEkle");
        return l;
    }
    // The scanned row of the item coded `kod`.
    static QWidget *tarananSatiri(QWidget &sayfa, const QString &kod)
    {
        for (QWidget *t : sayfa.findChildren<QWidget *>(L("tarananSatir")))
            if (!kod.isEmpty() && KwTest::metinler(t).contains(kod))
                return t;
        return nullptr;
    }

private Q_SLOTS:
    // The language texts must be loaded first, since many checks compare dialogs with
    // Static::getLangData().
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        // The company fixture comes first because the fake service and the tables used below
        // belong to it.
        m_o = std::make_unique<BelgeGirisOrtami>();
        m_betik = std::make_unique<KwBetik>();
        m_ses = KayitSesOynatici::kur();
        m_baglam = std::make_unique<QWidget>();
        // The default order has one line: 10 of item 7 ordered and 4 shipped, so 6 remain open.
        m_kaynak = { kaynak(501, 7, 10, 4) };
        m_bulunan.clear();
        m_bulunan.insert("C1", urunSatiri(7));
        m_bulunan.insert("K1", urunSatiri(8));
        m_acilan.clear();
        m_cevaplar.clear();
        // Captures this and not a copy of the list, so a test that replaces m_kaynak after init()
        // is still served its own lines.
        m_o->servis->isleyici(detayYolu, [this](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = m_kaynak;
            return FakeService::sonuc(s);
        });
        m_o->servis->sonucVer(cariYolu, 1, QVariantList { BelgeGirisOrtami::cari().toJson() });
        m_o->servis->isleyici(aramaYolu, [this](const FakeService::Istek &i) {
            IslemSonucu s;
            s.Sonuc = 1;
            // A tap on a source line searches by stok_id and gets that item directly; a typed or
            // scanned text comes without one and is looked up in m_bulunan.
            const qint64 stok = i.form.value("stok_id").toLongLong();
            s.SonucJSON = stok > 0 ? urunSatiri(stok) : m_bulunan.value(i.form.value("aranan"));
            return FakeService::sonuc(s);
        });
        // Stands in for every page the state opens: it notes the class name, then returns the next
        // queued answer without showing anything.
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &) -> QCoro::Task<QVariant> {
            m_acilan << sinif;
            QVariantList &l = m_cevaplar[sinif];
            co_return l.isEmpty() ? QVariant() : l.takeFirst();
        };
    }
    void cleanup()
    {
        // Dialogs and the snack bar are top-level and would still be found by the next test, for
        // example one that checks that no snack bar is visible.
        uyarilar();
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_betik.reset();
        m_baglam.reset();
        KayitSesOynatici::kaldir();
        // The settings are static, so a key left behind would change the scans of the next test;
        // SALE_MODAL alone adds a dialog to each add.
        for (const char *k : { "SALE_MODAL", "BELGE_ISLEM_SONRASI_YAZDIRMA_SOR" })
            Static::ayarlarJson().remove(L(k));
        Static::ayarlarJsonSistem().remove(L("SECILEN_BELGE_ISLEMI_PARAMETRELERI"));
        // Some tests load English; the next one expects Turkish texts again.
        Static::dilDosyasiYukle(QStringLiteral("tr"));
        m_o.reset();
    }

    // In control mode the code follows the order itself, 2 for purchase and 1 otherwise. For an
    // invoice or a dispatch note it is the code of the document to be made: 8 on the sales side,
    // with the reorder list counted as sales, and 1 for purchase.
    void trCode_data()
    {
        QTest::addColumn<qint64>("mod");
        QTest::addColumn<qint64>("yon");
        QTest::addColumn<qint64>("beklenen");
        QTest::newRow("control, sales tab") << qint64(1) << qint64(1) << qint64(1);
        QTest::newRow("control, purchase tab") << qint64(1) << qint64(2) << qint64(2);
        QTest::newRow("control, reorder list") << qint64(1) << qint64(0) << qint64(1);
        QTest::newRow("invoice, sales tab") << qint64(2) << qint64(1) << qint64(8);
        QTest::newRow("dispatch note, reorder list") << qint64(3) << qint64(0) << qint64(8);
        QTest::newRow("invoice, purchase tab") << qint64(2) << qint64(2) << qint64(1);
        QTest::newRow("dispatch note, purchase tab") << qint64(3) << qint64(2) << qint64(1);
    }
    void trCode()
    {
        QFETCH(qint64, mod);
        QFETCH(qint64, yon);
        // No initState() here: the code depends on the constructor arguments and needs no answer
        // from the service.
        KontrolluOnaySiparisPageState s(siparis(), mod, yon);
        QTEST(s.trCodeGetir(), "beklenen");
    }

    void acilis()
    {
        m_kaynak = { kaynak(501, 7, 10, 4, { { "LINEEXP", "Zeytin" } }), kaynak(502, 8, 5, 5), kaynak(503, 8, 3, 0) };
        // The address has to exist before the state opens, since SHIPINFOREF 9 is resolved to its
        // name during loading.
        BelgeGirisOrtami::sql("insert into M_SHIPINFO (LOGICALREF, CLIENTREF, NAME) values (9, 42, 'Depo adresi')");
        auto s = durum(1, 1, { { "SHIPINFOREF", 9 } });
        // fully shipped lines are not shown; the rest by their text
        QCOMPARE(s->kaynakSatirlari().size(), 2);
        QCOMPARE(s->kaynakSatirlari().at(0).value("LOGICALREF").toInt(), 503);
        QCOMPARE(s->cari.tamsayi("LOGICALREF").value_or(-1), qint64(42));
        QVERIFY(s->cari.tamsayi("PK_ID").has_value());
        QCOMPARE(s->baslik.value("ACIKLAMA1").toString(), L("ilk not"));
        QCOMPARE(s->baslik.value("SEVK_ADRESI").toMap().value("NAME").toString(), L("Depo adresi"));
        bekle(s->tamamlananlariDegistir());
        QCOMPARE(s->kaynakSatirlari().size(), 3);

        // an answer that is no list keeps the lines shown
        m_o->servis->sonucVer(detayYolu, 99, L("hata"));
        bekle(s->detaylariGetir());
        QCOMPARE(s->kaynakSatirlari().size(), 3);
    }

    // In a weighed barcode of 13 digits the first seven are the search text and the next five the
    // quantity. 2712345 00150 5 is 150 thousandths, 0.15; 2912345 00003 5 is 3 whole pieces. With
    // an unknown prefix or another length the whole text is searched with quantity 1. Quantity
    // digits of zero do the same after a warning.
    void olcekBarkodu_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<bool>("hatali");
        QTest::newRow("kilograms") << "2712345001505" << "2712345" << 0.15 << false;
        QTest::newRow("pieces") << "2912345000035" << "2912345" << 3.0 << false;
        QTest::newRow("quantity digits 0") << "2712345000005" << "2712345000005" << 1.0 << true;
        QTest::newRow("no such prefix") << "3312345001505" << "3312345001505" << 1.0 << false;
        QTest::newRow("twelve characters") << "271234500150" << "271234500150" << 1.0 << false;
    }
    void olcekBarkodu()
    {
        QFETCH(QString, metin);
        QFETCH(QString, aranan);
        QFETCH(double, miktar);
        QFETCH(bool, hatali);
        // The item is registered only under the expected search text, so a barcode split wrongly
        // finds nothing and the quantity check fails too.
        m_bulunan.insert(aranan, urunSatiri(7));
        // Accepts the warning that the zero quantity row raises, so the scan goes on with the
        // whole text.
        m_betik->onay(true);
        auto s = durum();
        tara(*s, metin);
        QCOMPARE(m_o->servis->isteklerYolu(aramaYolu).value(0).form.value("aranan"), aranan);
        QCOMPARE(taranan(), miktar);
        QCOMPARE(m_betik->sorulanlar.contains(L("showAlert: Uyarı")), hatali);
    }

    // Ordered 10, shipped 4: six pass, the seventh is refused whole.
    void acikMiktar()
    {
        auto s = durum();
        for (int i = 0; i < 6; ++i)
            tara(*s, L("C1"));
        QCOMPARE(taranan(), 6.0);
        QVERIFY(uyarilar().isEmpty());
        // Sounds may be played after the add has finished, hence the polling comparison.
        QTRY_COMPARE(sesler().count(L("barkod-basarili.mp3")), 6);
        tara(*s, L("C1"));
        QCOMPARE(taranan(), 6.0);
        QVERIFY(uyarilar().contains(Static::getLangData(L("kullanim_miktarinin_uzerine"))));
        QTRY_COMPARE(sesler().last(), L("barkod-hata.mp3"));
        // Still six: the refused scan must not have played the success sound besides the error
        // sound.
        QCOMPARE(sesler().count(L("barkod-basarili.mp3")), 6);
    }

    void tartilanFazlasi()
    {
        // Two are open and the barcode carries 02500, that is 2.5. The scan is refused whole and
        // not cut down to the open 2, so nothing is stored.
        m_kaynak = { kaynak(501, 7, 2) };
        m_bulunan.insert("2712345", urunSatiri(7));
        auto s = durum();
        tara(*s, L("2712345025005"));
        QCOMPARE(taranan(), 0.0);
        QVERIFY(uyarilar().contains(Static::getLangData(L("kullanim_miktarinin_uzerine"))));
    }

    // Two scans in quick succession against one open unit: the second sees the first.
    void hizliTaramalar()
    {
        m_kaynak = { kaynak(501, 7, 1) };
        auto s = durum();
        // Both searches are started before either is awaited; awaiting the first here would hide a
        // check that counts without the add still in progress.
        auto t1 = s->stokAra(L("C1"));
        auto t2 = s->stokAra(L("C1"));
        bekle(std::move(t1));
        bekle(std::move(t2));
        bekle(s->tarama.eklemelerBitsin());
        QCOMPARE(taranan(), 1.0);
        // One row of one unit: the second scan neither raised the line nor added another.
        QCOMPARE(BelgeGirisOrtami::satirlar().size(), 1);
        QVERIFY(uyarilar().contains(Static::getLangData(L("kullanim_miktarinin_uzerine"))));
    }

    // Lines of one item stored apart (by serial, by campaign) all count.
    void tumSatirlarSayilir()
    {
        m_kaynak = { kaynak(501, 7, 3) };
        // Written before durum() so that loading picks them up. They differ in SERI_LOT_ID and
        // therefore stay two rows of the same source line.
        BelgeGirisOrtami::satirYaz({ { "ORDFICHEREF", bekleyenId() }, { "AMOUNT", 1.0 }, { "SERI_LOT_ID", 11 },
            { "SITEID", 0 }, { "LOGICALREF", 501 } });
        BelgeGirisOrtami::satirYaz({ { "ORDFICHEREF", bekleyenId() }, { "AMOUNT", 1.0 }, { "SERI_LOT_ID", 12 },
            { "SITEID", 0 }, { "LOGICALREF", 501 } });
        auto s = durum();
        QCOMPARE(s->satirlar().DETAYLAR.size(), 2);
        // Three ordered and 1+1 stored leave 1 open, so adding 2 is refused. Counting just one of
        // the rows would leave 2 and let it pass. The same check with a single unit then succeeds.
        const QVariantMap k = bekle(s->detayEkleKontrol(BelgeGirisOrtami::urun(7, { { "AMOUNT", 2.0 } })));
        QVERIFY(!k.value("STATUS").toBool());
        QVERIFY(uyarilar().contains(Static::getLangData(L("kullanim_miktarinin_uzerine"))));
        QVERIFY(bekle(s->detayEkleKontrol(BelgeGirisOrtami::urun(7))).value("STATUS").toBool());
    }

    void yanlisUrun()
    {
        auto s = durum();
        // K1 is item 8, which the service knows but the order does not contain, so the scan fails
        // at the order check and not at the search.
        tara(*s, L("K1"));
        QCOMPARE(taranan(), 0.0);
        QVERIFY(uyarilar().contains(Static::getLangData(L("yanlis_urun_girisi"))));
        QTRY_COMPARE(sesler(), QStringList { L("barkod-hata.mp3") });
        // The field is emptied after a refusal too, so the next scan does not join the old text.
        QCOMPARE(s->aramaMetni, QString());
    }

    void bulunamadi()
    {
        auto s = durum();
        // The text has no entry in m_bulunan, so the service answers with an empty list. This case
        // gives a snack bar of two seconds and the error sound, with no dialog to close.
        tara(*s, L("YOK"));
        QVERIFY(KwSnackBar::gorunen());
        QCOMPARE(KwSnackBar::gorunen()->sureMs(), 2000);
        QTRY_COMPARE(sesler(), QStringList { L("barkod-hata.mp3") });
        QCOMPARE(taranan(), 0.0);
    }

    void kaynaktanGelenler_data()
    {
        QTest::addColumn<qint64>("mod");
        QTest::addColumn<QVariantMap>("ek");
        QTest::addColumn<QList<double>>("iskontolar");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<qint64>("bag");
        // An invalid variant in ek tells the test to remove that field from the source line, as
        // opposed to setting it.
        const QVariant yok;
        // Reading the rates stops at the text "x": the 10 before it is kept and the 5 after it is
        // not used. With VAT missing from the source line, the stored line gets 20. A control
        // leaves ORDTRANSREF at 0.
        QTest::newRow("control, a bad rate stops the reading")
            << qint64(1)
            << QVariantMap { { "VAT", yok },
                   { "INDIRIM_SATIRLARI_JSON",
                       R"([{"INDIRIM_ORANI":10},{"INDIRIM_ORANI":"x"},{"INDIRIM_ORANI":5}])" } }
            << QList<double> { 10, 0, 0, 0, 0, 0 } << 20.0 << qint64(0);
        // A stored line has six discount columns, so the seventh and eighth rates are dropped.
        // Invoices and dispatch notes link the line to its source through ORDTRANSREF.
        QTest::newRow("invoice, eight rates")
            << qint64(2)
            << QVariantMap { { "INDIRIM_SATIRLARI_JSON",
                   R"([{"INDIRIM_ORANI":1},{"INDIRIM_ORANI":2},{"INDIRIM_ORANI":3},{"INDIRIM_ORANI":4},)"
                   R"({"INDIRIM_ORANI":5},{"INDIRIM_ORANI":6},{"INDIRIM_ORANI":7},{"INDIRIM_ORANI":8}])" } }
            << QList<double> { 1, 2, 3, 4, 5, 6 } << 18.0 << qint64(501);
        // Text that is not valid JSON counts as no discounts at all; the scan itself still goes
        // through.
        QTest::newRow("dispatch note, undecodable")
            << qint64(3) << QVariantMap { { "INDIRIM_SATIRLARI_JSON", "[{" } } << QList<double> { 0, 0, 0, 0, 0, 0 }
            << 18.0 << qint64(501);
    }
    void kaynaktanGelenler()
    {
        QFETCH(qint64, mod);
        QFETCH(QVariantMap, ek);
        QFETCH(QList<double>, iskontolar);
        for (auto it = ek.cbegin(); it != ek.cend(); ++it) {
            // Taken afresh from m_kaynak on each pass, so that several fields in ek add up and do
            // not replace one another.
            QVariantMap k = m_kaynak.first().toMap();
            if (it.value().isValid())
                k.insert(it.key(), it.value());
            else
                k.remove(it.key());
            m_kaynak = { k };
        }
        auto s = durum(mod);
        tara(*s, L("C1"));
        const QList<QVariantMap> l = BelgeGirisOrtami::satirlar();
        QCOMPARE(l.size(), 1);
        const QVariantMap r = l.first();
        for (int i = 0; i < 6; ++i)
            QCOMPARE(r.value(L("DISCOUNT") + QString::number(i + 1)).toDouble(), iskontolar.at(i));
        QTEST(r.value("VAT").toDouble(), "kdv");
        QTEST(r.value("ORDTRANSREF").toLongLong(), "bag");
        // LOGICALREF names the source line in all three modes, unlike ORDTRANSREF, which stays 0
        // in a control.
        QCOMPARE(r.value("LOGICALREF").toLongLong(), qint64(501));
        QCOMPARE(r.value("ORDFICHEREF").toLongLong(), bekleyenId());
        QCOMPARE(r.value("CLIENTREF").toLongLong(), qint64(42));
        QCOMPARE(r.value("PRICE").toDouble(), 10.0);
        QCOMPARE(r.value("LINEEXP").toString(), L("Çay"));
    }

    // An item on an ordinary and a promotion line: a scan fills the first, a tap the other.
    void promosyon()
    {
        m_kaynak = { kaynak(501, 7, 5), kaynak(502, 7, 1, 0, { { "LINETYPE", 1 }, { "LINEEXP", "Çay hediye" } }) };
        auto s = durum();
        tara(*s, L("C1"));
        // Index 1 is the promotion line, because the lines are sorted by text and "Çay" comes
        // before "Çay hediye".
        bekle(s->detayEkleClick(s->kaynakSatirlari().at(1)));
        bekle(s->tarama.eklemelerBitsin());
        // The tap goes through the search as well, but by item number, since the source line
        // already says which item is meant.
        QCOMPARE(m_o->servis->isteklerYolu(aramaYolu).last().form.value("stok_id"), L("7"));
        const QList<QVariantMap> l = BelgeGirisOrtami::satirlar();
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(0).value("SITEID").toInt(), 0);
        QCOMPARE(l.at(0).value("LOGICALREF").toInt(), 501);
        // SITEID 1 keeps the promotion apart from the ordinary line of the same item; it is stored
        // with a discount of 100 so that it costs nothing.
        QCOMPARE(l.at(1).value("SITEID").toInt(), 1);
        QCOMPARE(l.at(1).value("LOGICALREF").toInt(), 502);
        QCOMPARE(l.at(1).value("DISCOUNT1").toDouble(), 100.0);
        QCOMPARE(l.at(1).value("AMOUNT").toDouble(), 1.0);
        // One of one is scanned on the promotion, one of five on the ordinary line. If both were
        // counted together by item, the marks would be wrong.
        QVERIFY(s->kalemTamamlandiSiparisDetay(s->kaynakSatirlari().at(1)));
        QVERIFY(!s->kalemTamamlandiSiparisDetay(s->kaynakSatirlari().at(0)));
    }

    // An edited line is held to the open quantity of its own kind of line.
    void duzenlenenPromosyon_data()
    {
        QTest::addColumn<int>("satir");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("kalan");
        QTest::newRow("promotion within its own") << 1 << 1.0 << 1.0;
        // Three would fit the 5 open on the ordinary line, but the promotion has 1 open, so the
        // edit is refused and the stored quantity stays 1.
        QTest::newRow("promotion over its own, within the ordinary") << 1 << 3.0 << 1.0;
        QTest::newRow("ordinary within its own") << 0 << 5.0 << 5.0;
    }
    void duzenlenenPromosyon()
    {
        QFETCH(int, satir);
        QFETCH(double, miktar);
        m_kaynak = { kaynak(501, 7, 5), kaynak(502, 7, 1, 0, { { "LINETYPE", 1 }, { "LINEEXP", "Çay hediye" } }) };
        auto s = durum();
        tara(*s, L("C1"));
        bekle(s->detayEkleClick(s->kaynakSatirlari().at(1)));
        bekle(s->tarama.eklemelerBitsin());
        QCOMPARE(s->satirlar().DETAYLAR.size(), 2);
        M_ORDER_LINE duzenlenen;
        // Picks the line by its kind: SITEID 0 is the ordinary one and 1 the promotion.
        for (const M_ORDER_LINE &l : s->satirlar().DETAYLAR)
            if (l.tamsayi(L("SITEID")).value_or(0) == satir)
                duzenlenen = l;
        QVariantMap m = duzenlenen.toJson();
        m.insert(L("AMOUNT"), miktar);
        bekle(s->detayGuncelle(m));
        const QString kosul = L("SITEID=") + QString::number(satir);
        QTEST(taranan(kosul), "kalan");
        // A warning is expected exactly when the new quantity exceeds the open one: 3 > 1 warns, 1
        // > 1 and 5 > 5 do not.
        QCOMPARE(uyarilar().contains(Static::getLangData(L("kullanim_miktarinin_uzerine"))),
            miktar > (satir == 1 ? 1.0 : 5.0));
    }

    void yalnizPromosyon()
    {
        // The promotion is the item's sole line here, so a scan lands on it. It is stored as an
        // ordinary line, SITEID 0, with the 15 from the source line and not the full discount of a
        // tapped promotion.
        m_kaynak = { kaynak(502, 7, 2, 0,
            { { "LINETYPE", 1 }, { "INDIRIM_SATIRLARI_JSON", R"([{"INDIRIM_ORANI":15}])" } }) };
        auto s = durum();
        tara(*s, L("C1"));
        const QList<QVariantMap> l = BelgeGirisOrtami::satirlar();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value("SITEID").toInt(), 0);
        QCOMPARE(l.first().value("DISCOUNT1").toDouble(), 15.0);
    }

    // A refused add (the variant picker closed) stays silent; the lines are read again.
    void sesYalnizKabulde()
    {
        // CANCONFIGURE makes the add open the variant page; no answer is queued for it, so it
        // comes back empty as if closed.
        m_bulunan.insert("V1", urunSatiri(7, { { "CANCONFIGURE", 1 } }));
        auto s = durum();
        tara(*s, L("V1"));
        QCOMPARE(m_acilan, QStringList { L("UrunEklemeOnayPage") });
        QCOMPARE(taranan(), 0.0);
        uyarilar();
        tara(*s, L("C1"));
        // One sound in all: had the refused scan played anything, the list would be longer.
        QTRY_COMPARE(sesler(), QStringList { L("barkod-basarili.mp3") });
    }

    void satisOnayi()
    {
        Static::ayarlarJson().insert(L("SALE_MODAL"), true);
        // Three answers for three scans: the page closed, then declined with ekle false, then
        // accepted. Declining ignores the quantity given with it; accepting stores that 2 in place
        // of the scan's single unit.
        m_cevaplar["SatisOnayPenceresiPage"] = { QVariant(), QVariantMap { { "ekle", false }, { "miktar", 2 } },
            QVariantMap { { "ekle", true }, { "miktar", 2 } } };
        auto s = durum();
        tara(*s, L("C1"));
        tara(*s, L("C1"));
        QCOMPARE(taranan(), 0.0);
        tara(*s, L("C1"));
        QCOMPARE(taranan(), 2.0);
        QCOMPARE(m_acilan.count(L("SatisOnayPenceresiPage")), 3);
    }

    void birdenFazlaBulundu()
    {
        m_kaynak = { kaynak(501, 7, 5), kaynak(503, 8, 5) };
        // Two hits for one text make the state open the item list so the user can choose.
        m_bulunan.insert("Ç", urunSatiri(7) + urunSatiri(8));
        // The first opening is closed without a choice and adds nothing. The second returns both
        // items: EKLENEN_MIKTAR sets 2 for item 7, and item 8, which has none, is added once.
        m_cevaplar["StokListePage"] = { QVariant(),
            QVariantList { BelgeGirisOrtami::urun(7, { { "EKLENEN_MIKTAR", 2 } }), BelgeGirisOrtami::urun(8) } };
        auto s = durum();
        tara(*s, L("Ç"));
        QCOMPARE(taranan(), 0.0);
        tara(*s, L("Ç"));
        QCOMPARE(taranan(L("STOCKREF=7")), 2.0);
        QCOMPARE(taranan(L("STOCKREF=8")), 1.0);
    }

    void kamera()
    {
        auto s = durum();
        {
            // An empty text stands for a camera closed without a reading; it must not reach the
            // search service. The block ends this scanner's life before the next one is created.
            SahteBarkodTarayici t({ QString() });
            bekle(s->barkodOkut());
            QCOMPARE(t.taramaSayisi(), 1);
        }
        QCOMPARE(m_o->servis->isteklerYolu(aramaYolu).size(), 0);
        SahteBarkodTarayici t({ L("C1") });
        bekle(s->barkodOkut());
        // The search may still be on its way when barkodOkut() returns, so the request is polled
        // for before waiting on the adds.
        QTRY_COMPARE(m_o->servis->isteklerYolu(aramaYolu).size(), 1);
        bekle(s->tarama.eklemelerBitsin());
        QTRY_COMPARE(taranan(), 1.0);
    }

    void bosListeButonu()
    {
        auto s = durum();
        m_o->servis->yavasGecikmeMs = 300;
        // The slow answer holds the first press in progress while the second arrives; with an
        // immediate answer the busy check would not be exercised.
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        s->aramaMetni = L("C1");
        s->bosListeUrunEkle();
        s->bosListeUrunEkle();
        QVERIFY(s->tarama.mesgul);
        QTRY_VERIFY(!s->tarama.mesgul);
        // The second press was dropped while mesgul was set, so a double click costs one search
        // and one add.
        QCOMPARE(m_o->servis->isteklerYolu(aramaYolu).size(), 1);
    }

    void boslukMesaji()
    {
        m_kaynak = { kaynak(501, 7, 2), kaynak(503, 8, 3), kaynak(504, 99, 1, 0, { { "LINEEXP", "Şeker" } }) };
        auto s = durum();
        tara(*s, L("C1"));
        tara(*s, L("C1"));
        for (int i = 0; i < 3; ++i)
            tara(*s, L("K1"));
        QCOMPARE(s->boslukMesaji(),
            L("*Satır kalemleri uyuşmuyor \r\n-Şeker ürünü kontrol listesinde bulunamadı. \r\n"));
        m_betik->onay(true);
        // The alert is accepted, yet the check still returns false: in control mode a gap cannot
        // be waved through.
        QVERIFY(!bekle(s->onaylaBoslukKontrol()));
        QCOMPARE(m_betik->sorulanlar, QStringList { L("showAlert: Uyarı") });
        QVERIFY(s->kalemTamamlandi(s->satirlar().DETAYLAR.first()));
    }

    void miktarUyusmuyor()
    {
        // One of three is scanned. The item is in both lists, so the message speaks of the
        // quantity and the heading about missing lines does not appear.
        m_kaynak = { kaynak(501, 7, 3) };
        auto s = durum();
        tara(*s, L("C1"));
        QCOMPARE(s->boslukMesaji(), L("-Çay ürün miktarı kontrol listesindeki miktarla uyuşmuyor. \r\n"));
        QVERIFY(!s->kalemTamamlandi(s->satirlar().DETAYLAR.first()));
        QVERIFY(!s->kalemTamamlandiSiparisDetay(s->kaynakSatirlari().first()));
    }

    // The gap warning on an English screen, the item's name kept as it is.
    void boslukMesajiIngilizce()
    {
        // Loaded before the state is opened; cleanup() puts Turkish back even when a check fails.
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
        m_kaynak = { kaynak(501, 7, 2), kaynak(503, 8, 3), kaynak(504, 99, 1, 0, { { "LINEEXP", "Şeker" } }) };
        auto s = durum();
        tara(*s, L("C1"));
        tara(*s, L("C1"));
        for (int i = 0; i < 3; ++i)
            tara(*s, L("K1"));
        QCOMPARE(s->boslukMesaji(),
            L("*The line items do not match \r\n-Şeker was not found in the check list. \r\n"));
    }
    void miktarUyusmuyorIngilizce()
    {
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
        m_kaynak = { kaynak(501, 7, 3) };
        auto f = durum();
        tara(*f, L("C1"));
        QCOMPARE(f->boslukMesaji(), L("-The quantity of Çay does not match the quantity in the check list. \r\n"));
    }

    void kismiSevkYetkisi_data()
    {
        QTest::addColumn<qint64>("mod");
        QTest::addColumn<int>("yetki");
        QTest::addColumn<bool>("gecer");
        // Nothing is scanned in these rows, so the gap is the whole order. A control never accepts
        // it, and an invoice or a dispatch note does so just with the right.
        QTest::newRow("control, right") << qint64(1) << 1 << false;
        QTest::newRow("invoice, no right") << qint64(2) << 0 << false;
        QTest::newRow("invoice, right") << qint64(2) << 1 << true;
        QTest::newRow("dispatch note, right") << qint64(3) << 1 << true;
    }
    void kismiSevkYetkisi()
    {
        QFETCH(qint64, mod);
        QFETCH(int, yetki);
        // The right is read from the JSON kept in local storage under "yetki", so it is written
        // before the state exists.
        KavLocalStorage().setLocalStorageString(L("yetki"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { "YETKI_ROOT",
                QVariantMap { { "BELGE_YETKI", QVariantMap { { "SIPARISTE_KISMI_SEVKIYAT", yetki } } } } } })));
        // The user agrees in all four rows, which leaves the mode and the right to decide.
        m_betik->onay(true);
        auto s = durum(mod);
        QTEST(bekle(s->onaylaBoslukKontrol()), "gecer");
    }

    // 10 ordered, 4 shipped, 6 scanned: the control passes and only its own lines go.
    void kontrolOnayi()
    {
        // A foreign line whose document number happens to be 55, the order's own number. An
        // approval that deleted by that number would take it along.
        BelgeGirisOrtami::satirYaz({ { "ORDFICHEREF", 55 }, { "CLIENTREF", 77 }, { "AMOUNT", 3.0 } });
        m_o->servis->sonucVer(kontrolYolu, 1);
        auto s = durum();
        for (int i = 0; i < 6; ++i)
            tara(*s, L("C1"));
        QVERIFY(s->kalemTamamlandiSiparisDetay(s->kaynakSatirlari().first()));
        QCOMPARE(s->boslukMesaji(), QString());
        // The state does not close anything itself; it emits kapat, and the page reacts. The spy
        // counts those signals.
        QSignalSpy kapandi(s.get(), &KontrolluOnaySiparisPageState::kapat);
        bekle(s->onayla());
        QCOMPARE(kapandi.size(), 1);
        // the screen closes, and says the control went through
        QVERIFY(KwSnackBar::gorunen());
        QCOMPARE(KwSnackBar::gorunen()->findChild<QLabel *>("kwSnackMesaj")->text(), Static::getLangData(L("islem_basarili")));
        // long enough to be read on the list the screen falls back to
        QVERIFY(KwSnackBar::gorunen()->sureMs() >= 3000);
        QCOMPARE(m_o->servis->isteklerYolu(kontrolYolu).value(0).form.value("logicalref"), L("55"));
        const QList<QVariantMap> kalan = BelgeGirisOrtami::satirlar();
        QCOMPARE(kalan.size(), 1);
        QCOMPARE(kalan.first().value("CLIENTREF").toInt(), 77);
        // A control confirms an existing order, so no document may be posted to the service.
        QVERIFY(m_o->servis->isteklerYolu(L("/api/Belge/LogoSiparisEkleGuncelle")).isEmpty());
    }

    // A saved invoice whose PK_ID is the order's number is not the control's: it is not
    // listed as scanned, counted against the order or deleted by the approval.
    void kayitliBaslikAyniNumara()
    {
        BelgeGirisOrtami::sql("insert into M_ORDER_FICHE (PK_ID, CLIENTREF, TRCODE) values (55, 42, 8)");
        // Stored under 55, the saved invoice's key, while the control's own lines use
        // bekleyenId(). Counting these 5 would leave 1 open of the 6 and refuse most of the scans
        // below.
        BelgeGirisOrtami::satirYaz({ { "ORDFICHEREF", 55 }, { "CLIENTREF", 42 }, { "AMOUNT", 5.0 } });
        m_o->servis->sonucVer(kontrolYolu, 1);
        auto s = durum();
        QVERIFY(s->satirlar().DETAYLAR.isEmpty());
        for (int i = 0; i < 6; ++i)
            tara(*s, L("C1"));
        QCOMPARE(s->satirlar().DETAYLAR.size(), 1);
        QCOMPARE(taranan(L("ORDFICHEREF=%1").arg(bekleyenId())), 6.0);
        bekle(s->onayla());
        QCOMPARE(taranan(L("ORDFICHEREF=55")), 5.0);
        QCOMPARE(taranan(L("ORDFICHEREF=%1").arg(bekleyenId())), 0.0);
    }

    void kontrolReddi()
    {
        // A single unit completes the order, so there is no gap warning and the one alert that is
        // asked can only come from the refused approval.
        m_kaynak = { kaynak(501, 7, 1) };
        m_o->servis->sonucVer(kontrolYolu, 99, QVariant(), L("olmaz"));
        m_betik->onay(true);
        auto s = durum();
        tara(*s, L("C1"));
        QSignalSpy kapandi(s.get(), &KontrolluOnaySiparisPageState::kapat);
        bekle(s->onayla());
        QCOMPARE(kapandi.size(), 0);
        QVERIFY(!KwSnackBar::gorunen());
        QCOMPARE(m_betik->sorulanlar, QStringList { L("showAlert: Uyarı") });
        // The scanned line stays after a refusal, so the user can approve again without scanning
        // everything anew.
        QCOMPARE(BelgeGirisOrtami::satirlar().size(), 1);
    }

    void belgeKaydi_data()
    {
        QTest::addColumn<qint64>("mod");
        QTest::addColumn<int>("eFatura");
        QTest::addColumn<int>("kabul");
        QTest::newRow("e-invoice customer") << qint64(2) << 1 << 1;
        // The expected -1 is the test's sign for an empty ACCEPTEINV column; it is not a stored
        // value.
        QTest::newRow("dispatch note") << qint64(3) << 0 << -1;
    }
    void belgeKaydi()
    {
        QFETCH(qint64, mod);
        QFETCH(int, eFatura);
        m_kaynak = { kaynak(501, 7, 2) };
        // Turns on the question about printing after the save; the script accepts it.
        Static::ayarlarJson().insert(L("BELGE_ISLEM_SONRASI_YAZDIRMA_SOR"), true);
        m_betik->onay(true);
        auto s = durum(mod, 1, { { "EINVOICE", eFatura } });
        QList<std::pair<qint64, YazdirSecenekleri>> basilan;
        // Replaces the printing step with a recorder, so the test sees which document would be
        // printed and with which options.
        s->yazdirici = [&basilan](qint64 id, YazdirSecenekleri y) { basilan.append({ id, y }); };
        tara(*s, L("C1"));
        tara(*s, L("C1"));
        QSignalSpy kapandi(s.get(), &KontrolluOnaySiparisPageState::kapat);
        bekle(s->onayla());
        QCOMPARE(kapandi.size(), 1);
        const QList<QVariantMap> fisler = BaseRepository(L("M_ORDER_FICHE")).getAll({});
        QCOMPARE(fisler.size(), 1);
        const QVariantMap f = fisler.first();
        QCOMPARE(f.value("M_TYPE").toLongLong(), mod);
        QCOMPARE(f.value("TRCODE").toInt(), 8);
        QCOMPARE(f.value("STATUS").toInt(), 4);
        QCOMPARE(f.value("IS_SYNC").toInt(), 0);
        // Both values come from the order, SOURCEINDEX 3 and SALESMANREF 31 in siparis().
        QCOMPARE(f.value("SOURCEINDEX").toInt(), 3);
        QCOMPARE(f.value("SALESMANREF").toInt(), 31);
        // -1 (paper) leaves the column empty
        QTEST(f.value("ACCEPTEINV").isNull() ? -1 : f.value("ACCEPTEINV").toInt(), "kabul");
        const QList<QVariantMap> satirlar = BelgeGirisOrtami::satirlar();
        QCOMPARE(satirlar.size(), 1);
        // The two scans became one line, and saving moved it from the waiting id to the key of the
        // new document.
        QCOMPARE(satirlar.first().value("ORDFICHEREF"), f.value("PK_ID"));
        QCOMPARE(basilan.size(), 1);
        QCOMPARE(basilan.first().first, f.value("PK_ID").toLongLong());
        QCOMPARE(basilan.first().second.islemTuru, int(mod));
        QVERIFY(KwSnackBar::gorunen());
        QVERIFY(KwSnackBar::gorunen()->sureMs() >= 3000);
    }

    // The customer did not come: nothing is saved for a customer that is not there.
    void cariAlinamadi()
    {
        m_kaynak = { kaynak(501, 7, 1) };
        // Replaces the customer answer given in init(); it must happen before durum() asks for it.
        m_o->servis->sonucVer(cariYolu, 99, QVariant());
        m_betik->onay(true);
        auto s = durum(2);
        QCOMPARE(s->cari.tamsayi("LOGICALREF").value_or(0), qint64(-1));
        tara(*s, L("C1"));
        // Scanning still works without a customer: the line is kept under CLIENTREF -1, and the
        // refusal comes at the approval.
        QCOMPARE(taranan(L("CLIENTREF=-1 and ORDFICHEREF=%1").arg(bekleyenId())), 1.0);
        QSignalSpy kapandi(s.get(), &KontrolluOnaySiparisPageState::kapat);
        bekle(s->onayla());
        QCOMPARE(kapandi.size(), 0);
        QVERIFY(!KwSnackBar::gorunen());
        QCOMPARE(m_betik->sorulanlar, QStringList { L("showAlert: Uyarı") });
        // The approval has to stop before the document header is written, or a header without a
        // customer would remain.
        QVERIFY(BaseRepository(L("M_ORDER_FICHE")).getAll({}).isEmpty());
    }

    // A scan typed before the order and its customer arrived waits for them.
    void taramaYuklemeyiBekler()
    {
        m_o->servis->yavasGecikmeMs = 300;
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        // Built by hand because durum() waits for loading to finish, and here the scan has to
        // start during it.
        KontrolluOnaySiparisPageState s(siparis(), 1, 1);
        auto yukleme = s.initState();
        auto arama = s.stokAra(L("C1"));
        bekle(std::move(yukleme));
        bekle(std::move(arama));
        bekle(s.tarama.eklemelerBitsin());
        // CLIENTREF 42 on the stored line shows that the add ran after the customer had arrived;
        // an add made too early could not know it.
        QCOMPARE(taranan(L("CLIENTREF=42 and ORDFICHEREF=%1").arg(bekleyenId())), 1.0);
    }

    void duzenleVeSil()
    {
        m_kaynak = { kaynak(501, 7, 3) };
        auto s = durum();
        tara(*s, L("C1"));
        QVariantMap satir = s->satirlar().DETAYLAR.first().toJson();
        // Four against three ordered is refused and the line keeps its 1. The later edit to 3
        // passes because the line's old quantity is replaced: adding it up would give 1+3=4 and a
        // refusal.
        satir.insert("AMOUNT", 4.0);
        m_cevaplar["FaturaFisKalemDetayPage"] = { satir };
        bekle(s->satirDuzenle(s->satirlar().DETAYLAR.first()));
        QCOMPARE(taranan(), 1.0);
        QVERIFY(uyarilar().contains(Static::getLangData(L("kullanim_miktarinin_uzerine"))));
        satir.insert("AMOUNT", 3.0);
        m_cevaplar["FaturaFisKalemDetayPage"] = { satir };
        bekle(s->satirDuzenle(s->satirlar().DETAYLAR.first()));
        QCOMPARE(taranan(), 3.0);
        // Deletes by PK_ID, the line's key in the local table; LOGICALREF would name the order's
        // source line.
        bekle(s->detaySil(s->satirlar().DETAYLAR.first().tamsayi("PK_ID").value_or(-1)));
        QCOMPARE(taranan(), 0.0);
        QVERIFY(s->satirlar().DETAYLAR.isEmpty());
    }

    // After a scan the screen holds what a whole read of the lines gives; a scan that alone
    // wrote a line of its item reads that item's lines only (a line of another item keeps
    // the mark it was given), anything else written since the last read is read whole.
    void taramaSonrasiSatirlar_data()
    {
        // once is scanned first, isaretli names the item whose line gets a mark, araya says what
        // is written behind the screen's back, and okutulan is the scan under test. The rest is
        // expected: whether the mark survives, how many lines there are and the total of item 7.
        QTest::addColumn<QStringList>("once");
        QTest::addColumn<QString>("isaretli");
        QTest::addColumn<QString>("araya");
        QTest::addColumn<QString>("okutulan");
        QTest::addColumn<bool>("okunmadi");
        QTest::addColumn<int>("satir");
        QTest::addColumn<double>("cay");
        QTest::newRow("new line") << QStringList { L("C1") } << L("C1") << QString() << L("K1") << true << 2 << 1.0;
        QTest::newRow("quantity raised")
            << QStringList { L("C1"), L("K1") } << L("K1") << QString() << L("C1") << true << 2 << 2.0;
        QTest::newRow("raised, of the newest line")
            << QStringList { L("K1"), L("C1") } << L("K1") << QString() << L("C1") << true << 2 << 2.0;
        // 1 scanned, 2 written directly on a separate serial line and 1 scanned again give 4 on
        // two lines. The mark is gone because the direct write forces a whole read.
        QTest::newRow("a line written between") << QStringList { L("C1") } << L("C1") << L("satir") << L("C1")
                                                << false << 2 << 4.0;
        QTest::newRow("a quantity changed between")
            << QStringList { L("C1") } << L("C1") << L("miktar") << L("K1") << false << 2 << 4.0;
        QTest::newRow("wrong code") << QStringList { L("C1") } << L("C1") << QString() << L("Y1") << true << 1 << 1.0;
        QTest::newRow("nothing written")
            << QStringList { L("C1") } << L("C1") << QString() << L("S0") << true << 1 << 1.0;
        // Nothing was scanned before, so there is no line to mark and okunmadi must be false.
        QTest::newRow("first line") << QStringList() << QString() << QString() << L("C1") << false << 1 << 1.0;
    }
    void taramaSonrasiSatirlar()
    {
        QFETCH(QStringList, once);
        QFETCH(QString, isaretli);
        QFETCH(QString, araya);
        QFETCH(QString, okutulan);
        QFETCH(int, satir);
        // The second item has another VAT rate and a price with decimals, so the totals and both
        // VAT groups would show a partial read that was added up wrongly.
        m_kaynak = { kaynak(501, 7, 10), kaynak(502, 8, 10, 0, { { "VAT", 8 }, { "PRICE", 7.35 } }) };
        // item 8 in a unit the order does not have
        m_bulunan.insert("Y1", urunSatiri(8, { { "UOMREF", 2 }, { "UNITLINEREF", 2 } }));
        m_bulunan.insert("S0", urunSatiri(7));
        auto s = durum();
        for (const QString &k : once)
            tara(*s, k);
        QCOMPARE(s->satirlar().DETAYLAR.size(), once.size());
        const qint64 isaretStok = isaretli == L("C1") ? 7 : 8;
        QString adi;
        // The mark goes into the screen's copy alone, never into the table. A line read again gets
        // its stored name back, so a surviving mark proves that it was not read.
        for (M_ORDER_LINE &l : s->tarama.taranan.DETAYLAR)
            if (!isaretli.isEmpty() && l.tamsayi("STOCKREF").value_or(-1) == isaretStok) {
                adi = l.metin("STOCK_NAME");
                l.setDeger("STOCK_NAME", L("okunmadi"));
            }
        if (araya == L("satir"))
            BelgeGirisOrtami::satirYaz({ { "ORDFICHEREF", bekleyenId() }, { "STOCKREF", 7 }, { "AMOUNT", 2.0 },
                { "SERI_LOT_ID", 11 }, { "LOGICALREF", 501 } });
        else if (araya == L("miktar"))
            BelgeGirisOrtami::sql("update M_ORDER_LINE set AMOUNT=4 where STOCKREF=7");
        // a dialog quantity of nothing passes the check and stores nothing
        Static::ayarlarJson().insert(L("SALE_MODAL"), okutulan == L("S0"));
        m_cevaplar["SatisOnayPenceresiPage"] = { QVariantMap { { "ekle", true }, { "miktar", 0 } } };
        tara(*s, okutulan);
        uyarilar();

        bool okunmadi = false;
        for (M_ORDER_LINE &l : s->tarama.taranan.DETAYLAR)
            if (l.metin("STOCK_NAME") == L("okunmadi")) {
                okunmadi = true;
                // The real name is put back before the comparison; otherwise the mark itself would
                // make the two listings differ.
                l.setDeger("STOCK_NAME", adi);
            }
        QTEST(okunmadi, "okunmadi");
        // The reference: a whole read by the back end for the same customer, code and waiting id,
        // which the screen's partly refreshed listing must equal.
        const LINE_DETAILS tum
            = bekle(FaturaFisIslemleriBack().detayListele(s->cari, s->trCodeGetir(), qint64(-1), bekleyenId()));
        QCOMPARE(tum.DETAYLAR.size(), satir);
        QCOMPARE(listelenen(s->satirlar()), listelenen(tum));
        QTEST(taranan(L("STOCKREF=7")), "cay");
        QVERIFY(tum.GENEL_TOPLAM > 0);
        // the next check counts what is stored: the open rest passes, one more does not
        const double kalan = 10 - taranan(L("STOCKREF=7"));
        // With 1 of item 7 stored, 9 more pass and 10 are refused; with 4 stored the limits are 6
        // and 7.
        QVERIFY(bekle(s->detayEkleKontrol(BelgeGirisOrtami::urun(7, { { "AMOUNT", kalan } }))).value("STATUS").toBool());
        QVERIFY(!bekle(s->detayEkleKontrol(BelgeGirisOrtami::urun(7, { { "AMOUNT", kalan + 1 } })))
                     .value("STATUS")
                     .toBool());
    }

    // The page after those scans shows what a page opened on the same lines shows; the row of
    // a line no scan touched stays as it was drawn.
    void sayfaTaramaSonrasi_data() { taramaSonrasiSatirlar_data(); }
    void sayfaTaramaSonrasi()
    {
        QFETCH(QStringList, once);
        QFETCH(QString, isaretli);
        QFETCH(QString, araya);
        QFETCH(QString, okutulan);
        // two of item 7 complete line 501, whose mark both lists then show
        m_kaynak = { kaynak(501, 7, 2), kaynak(502, 8, 10, 0, { { "VAT", 8 }, { "PRICE", 7.35 } }),
            kaynak(503, 7, 4, 0, { { "LINETYPE", 1 } }) };
        m_bulunan.insert("Y1", urunSatiri(8, { { "UOMREF", 2 }, { "UNITLINEREF", 2 } }));
        m_bulunan.insert("S0", urunSatiri(7));
        KontrolluOnaySiparisPage sayfa(siparis(), 1, 1);
        // The page starts loading by itself; scanning waits until the order is there.
        QTRY_VERIFY(sayfa.state()->tarama.hazir());
        for (const QString &k : once)
            tara(*sayfa.state(), k);
        // A QPointer turns null when its widget is destroyed, so it tells whether the row was kept
        // or drawn anew.
        QPointer<QWidget> dokunulmayan = tarananSatiri(sayfa, isaretli);
        QCOMPARE(dokunulmayan.isNull(), isaretli.isEmpty());
        if (araya == L("satir"))
            BelgeGirisOrtami::satirYaz({ { "ORDFICHEREF", bekleyenId() }, { "STOCKREF", 7 }, { "AMOUNT", 2.0 },
                { "SERI_LOT_ID", 11 }, { "LOGICALREF", 501 } });
        else if (araya == L("miktar"))
            BelgeGirisOrtami::sql("update M_ORDER_LINE set AMOUNT=4 where STOCKREF=7");
        Static::ayarlarJson().insert(L("SALE_MODAL"), okutulan == L("S0"));
        m_cevaplar["SatisOnayPenceresiPage"] = { QVariantMap { { "ekle", true }, { "miktar", 0 } } };
        tara(*sayfa.state(), okutulan);
        uyarilar();
        QTEST(!dokunulmayan.isNull(), "okunmadi");

        // Removed so that the page opened for comparison is not affected by the quantity dialog
        // setting.
        Static::ayarlarJson().remove(L("SALE_MODAL"));
        // Opened on the same stored lines, this page draws every row from a whole read; its rows,
        // colours and order are the reference.
        KontrolluOnaySiparisPage yeni(siparis(), 1, 1);
        QTRY_VERIFY(yeni.state()->tarama.hazir());
        QCOMPARE(gorunen(sayfa), gorunen(yeni));
        // The completed colour is expected where C1 was scanned twice and nothing was written
        // directly, 2 of 2. The rows with a direct write store more than the 2 ordered, and one
        // unit alone is too few.
        const bool tamamlandi = okutulan == L("C1") && !once.isEmpty() && araya.isEmpty();
        QCOMPARE(gorunen(yeni).join(u' ').contains(L("#ffcdd2")), tamamlandi);
    }

    // The order's lines edited where they stand, or replaced, are those the next scan checks.
    void kaynakDegisince()
    {
        auto s = durum();
        tara(*s, L("C1"));
        QCOMPARE(taranan(L("STOCKREF=7")), 1.0);
        // Edits the line in place, without a new request: a lookup built from the earlier lines
        // would still accept item 7.
        s->tarama.kaynakSatirlari[0].insert("STOCKREF", 8);
        tara(*s, L("C1"));
        QVERIFY(uyarilar().contains(Static::getLangData(L("yanlis_urun_girisi"))));
        tara(*s, L("K1"));
        QCOMPARE(taranan(L("STOCKREF=8")), 1.0);
        // Replaces the whole list. Item 8 is now refused although a line of it is already stored,
        // and item 7 continues from its stored 1 to 2.
        s->tarama.kaynakSatirlari = { kaynak(501, 7, 10, 4) };
        tara(*s, L("K1"));
        QVERIFY(uyarilar().contains(Static::getLangData(L("yanlis_urun_girisi"))));
        tara(*s, L("C1"));
        QCOMPARE(taranan(L("STOCKREF=7")), 2.0);
    }

    void cekmeceSecimleri()
    {
        // Set before the state opens. Between them the two numbers turn on the shipping address
        // and leave one fixed drawer field, PAYMENTREF.
        Static::ayarlarJsonSistem().insert(L("SECILEN_BELGE_ISLEMI_PARAMETRELERI"), QVariantList { 3, 7 });
        auto s = durum();
        QVERIFY(s->sevkAdresiGoster());
        const QList<QVariantMap> l = s->drawerSabitItems();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value("alan").toString(), L("PAYMENTREF"));
        // The choice is written to the customer record, which is where the next line reads it.
        s->drawerSelectItem(L("PAYMENTREF"), 12);
        QCOMPARE(s->cari.tamsayi("PAYMENTREF").value_or(0), qint64(12));
    }

    // The search options beside the scan field: the screen's own kind offers the
    // serial/variant look-up its search reads; none when the company fixes them.
    void aramaSecenekleri()
    {
        {
            KontrolluOnaySiparisPage sayfa(siparis(), 2, 1);
            auto *tus = sayfa.findChild<QToolButton *>(L("aramaSecenekleri"));
            QVERIFY(tus && tus->menu());
            QAction *seri = tus->menu()->findChild<QAction *>(L("SERI_VARYANT_ARAMA"));
            QVERIFY(seri);
            // The option starts switched off; toggling the menu entry must reach the parameters
            // that the state's search reads, and not merely change the menu.
            QVERIFY(!sayfa.state()->tarama.aramaParametreleri.value(L("SERI_VARYANT_ARAMA")).toBool());
            seri->toggle();
            QVERIFY(sayfa.state()->tarama.aramaParametreleri.value(L("SERI_VARYANT_ARAMA")).toBool());
        }
        Static::ayarlarJsonSistem().insert(L("ARAMA_PARAMETRELERINI_KISITLA"), true);
        KontrolluOnaySiparisPage sayfa(siparis(), 2, 1);
        // The page has read the setting while being built. It is removed before the check because
        // a failed check leaves the function at once, and cleanup() does not clear this key.
        Static::ayarlarJsonSistem().remove(L("ARAMA_PARAMETRELERINI_KISITLA"));
        QVERIFY(!sayfa.findChild<QToolButton *>(L("aramaSecenekleri")));
    }

    // The save opens the header drawer under the customer's name, with the customer's info
    // button and a close button; Enter in its fields approves nothing.
    void cekmeceBasligi()
    {
        KontrolluOnaySiparisPage sayfa(siparis(), 2, 1);
        sayfa.show();
        // The name is set by hand, so the title does not depend on the customer answer, which has
        // not been waited for.
        sayfa.state()->cari.setDeger(L("DEFINITION_"), L("ACME GIDA"));
        sayfa.findChild<QToolButton *>(L("kaydetButonu"))->click();
        QLabel *baslik = sayfa.findChild<QLabel *>(L("filtreBasligi"));
        QVERIFY(baslik);
        QCOMPARE(baslik->text(), L("ACME GIDA"));
        QVERIFY(sayfa.findChild<QToolButton *>(L("cariBilgiButonu")));
        auto *kapat = sayfa.findChild<QToolButton *>(L("cekmeceKapat"));
        QVERIFY(kapat);
        kapat->click();
        // The button has to close the drawer and leave the page itself open.
        QVERIFY(!sayfa.findChild<KwListeCercevesi *>()->cekmeceAcik());
    }

    // A source line's ordered, shipped and open quantities under the chosen language's
    // abbreviations.
    void kaynakMiktarlariDilde_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("kalip");
        // The placeholders stand for the ordered, shipped and open quantity, in that order.
        QTest::newRow("Turkish") << "tr" << "M: %1  S: %2  K: %3";
        QTest::newRow("English") << "en" << "Ord: %1  Shp: %2  Open: %3";
    }
    void kaynakMiktarlariDilde()
    {
        QFETCH(QString, dil);
        QFETCH(QString, kalip);
        // The language is loaded before the page is built, so the row is drawn with its
        // abbreviations from the start.
        QVERIFY(Static::dilDosyasiYukle(dil));
        KontrolluOnaySiparisPage sayfa(siparis(), 1, 1);
        QTRY_VERIFY(sayfa.findChild<QWidget *>(L("kaynakSatiri")));
        QStringList metinler;
        for (QLabel *l : sayfa.findChild<QWidget *>(L("kaynakSatiri"))->findChildren<QLabel *>())
            metinler << l->text();
        // The default line has 10 ordered and 4 shipped, so 6 is the open part. The numbers go
        // through the same formatting as the screen's.
        const QString beklenen = kalip.arg(Ortak::formatMoney(10.0), Ortak::formatMoney(4.0), Ortak::formatMoney(6.0));
        QVERIFY2(metinler.contains(beklenen), qPrintable(metinler.join(L(" | "))));
    }

    // The screen closed while a scan after the first waits for the search, the serial/variant
    // search or the serial/lot picker: what follows the wait touches nothing of the screen, no
    // sound plays, and the first scan's line stays once, as the screen opened again lists it.
    void kapanisTaramaBeklerken_data()
    {
        QTest::addColumn<QString>("bekleyen");
        QTest::addColumn<qint64>("mod"); // an order control, or a dispatch's (serials are asked there)
        QTest::newRow("the item search") << L("arama") << qint64(1);
        QTest::newRow("the serial/variant search") << L("seri") << qint64(1);
        QTest::newRow("the serial/lot picker") << L("secici") << qint64(2);
    }
    void kapanisTaramaBeklerken()
    {
        QFETCH(QString, bekleyen);
        QFETCH(qint64, mod);
        const QString eskiSurum = servisVersiyonu();
        servisVersiyonu() = L("5.1.0");
        // Restores the version even when a check fails and leaves the function early; the value is
        // static and would reach later tests.
        const auto geri = qScopeGuard([eskiSurum] { servisVersiyonu() = eskiSurum; });
        auto s = durum(mod);
        tara(*s, L("C1"));
        QCOMPARE(taranan(), 1.0);
        // Waits for the first scan's sound, so that a second one appearing later can be told apart
        // from it.
        QTRY_COMPARE(sesler(), QStringList { L("barkod-basarili.mp3") });
        bool istendi = false;
        bool cevaplandi = false;
        const QVariantMap seri { { "LOGICALREF", 1 }, { "SLREF", 1001 }, { "AMOUNT", 5.0 }, { "CIKAN_MIKTAR", 0.0 },
            { "STTRANSREF", 2001 }, { "SLTYPE", 1 }, { "SERI_LOT_CODE", "L1" }, { "VARIANTREF", 0 }, { "ITEMREF", 7 },
            { "UOMREF", 1 }, { "STOCK_NAME", "Çay" }, { "EXPDATE", "2027-01-01" } };
        // an answer 300 ms after it was asked for
        const auto gec = [&](const QString &yol, const QVariant &cevap) {
            // cevap is captured by value because it is a parameter of gec and ends with that call,
            // while the two flags live as long as the test.
            m_o->servis->isleyici(yol, [&, cevap](const FakeService::Istek &) {
                istendi = true;
                // Fires 50 ms after the answer is due, so cevaplandi means the answer has been
                // delivered and not merely sent.
                QTimer::singleShot(350, [&] { cevaplandi = true; });
                return FakeService::sonuc(1, cevap, 300);
            });
        };
        if (bekleyen == L("arama")) {
            gec(aramaYolu, urunSatiri(7));
        } else if (bekleyen == L("seri")) {
            s->tarama.aramaParametreleri.insert(L("SERI_VARYANT_ARAMA"), true);
            gec(L("/api/malzeme/SeriLotAra"), QVariantList { seri });
        } else {
            // tea tracked by serial/lot: the add asks for one, and it is picked late
            m_bulunan.insert("C1", urunSatiri(7, { { "TRACKTYPE", 1 } }));
            // Replaces the opener from init() to answer late: the coroutine waits on a timer, and
            // the state is destroyed in the meantime.
            SayfaKayitlari::acici() = [&](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
                istendi = true;
                QTimer t;
                t.setSingleShot(true);
                t.start(300);
                co_await t;
                cevaplandi = true;
                co_return QVariantList { seri };
            };
        }
        // Started and not awaited, because the state has to be destroyed in the middle of it.
        auto is = s->stokAra(L("C1"));
        QTRY_VERIFY(istendi);
        // Runs once the request is known to be out, so the destruction falls inside the wait and
        // not before it.
        s.reset();
        QTRY_VERIFY(cevaplandi);
        // Leaves time for whatever follows the answer to run; checking at once could miss a late
        // write or sound.
        QTest::qWait(100);
        QCOMPARE(BelgeGirisOrtami::satirlar(L("1=1")).size(), 1);
        QCOMPARE(taranan(), 1.0);
        QCOMPARE(sesler(), QStringList { L("barkod-basarili.mp3") });
        QVERIFY(m_betik->sorulanlar.isEmpty());
        // The opener above may hold references to this test's locals. The static hook gets one
        // without captures before the screen is opened again.
        SayfaKayitlari::acici() = [](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> { co_return {}; };
        auto yeni = durum(mod);
        QCOMPARE(yeni->satirlar().DETAYLAR.size(), 1);
    }

    // Closing the screen while the order or a search is on its way.
    void kapanisBeklerken()
    {
        m_o->servis->yavasGecikmeMs = 200;
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        {
            auto *sayfa = new KontrolluOnaySiparisPage(siparis(), 1, 1);
            sayfa->show();
            // 50 ms is well inside the 200 ms delay, so the page is deleted while its first
            // request is still open; the longer wait below lets the answer arrive with no page
            // left.
            QTest::qWait(50);
            delete sayfa;
        }
        QTest::qWait(300);
        auto s = durum();
        // Armed again only after durum() has finished loading, so that the delay falls on the
        // search.
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        s->stokAra(L("C1"));
        s.reset();
        QTest::qWait(300);
        // The state was gone before the search was answered, so no line may have been written.
        QCOMPARE(taranan(), 0.0);
    }
};

// Registers the class with the test runner. The moc output is included below because a class with
// Q_OBJECT defined in a source file needs its generated code in the same unit.
KAV_TEST(KontrolluOnaySiparisTest)
#include "tst_KontrolluOnaySiparisTest.moc"
