/*
 * Runs the taking of returns against a page state while a fake service and a local line store
 * stand in for the outside world. The page opener is replaced by a recorder that notes which page
 * was asked for and answers with a selection queued beforehand. A test therefore queues its
 * selection and plants the service's answer first, then awaits the state's call and reads back the
 * stored lines, the recorded requests and the snack bar. The lines typed earlier are planted in
 * the same store, which shows whether a run replaced, kept or removed them.
 */
#include "BelgeGirisOrtami.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "fatura_fis_islemleri/FaturaFisBaslikCekmecesi.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPageState.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// Answers are planted and sent requests are looked up under this one path, so both sides have to
// use the same constant.
const QString kaynakYolu = QStringLiteral("/api/Belge/BelgeVeDetaylariGetirID");

// Reads the stored user back and changes AUTH_ID alone, so the other user fields stay. The rights
// are not merged: the whole tree is replaced by one holding just BELGE_YETKI, and a call without
// the second argument leaves that branch empty.
void kullaniciYaz(qint64 yetkiTuru, const QVariantMap &belgeYetki = {})
{
    KavLocalStorage depo;
    QVariantMap p = depo.storagePersonelGetirMapped();
    p.insert(L("AUTH_ID"), yetkiTuru);
    depo.setLocalStorageString(L("personel"), QString::fromUtf8(KavJson::yaz(p)));
    depo.setLocalStorageString(L("yetki"),
        QString::fromUtf8(
            KavJson::yaz(QVariantMap { { L("YETKI_ROOT"), QVariantMap { { L("BELGE_YETKI"), belgeYetki } } } })));
}

// Each rate gets a map of its own under INDIRIM_ORANI and keeps its type, so { 10, "5", 2.5 }
// gives a list that mixes numbers and text.
QVariantList oranlar(const QList<QVariant> &l)
{
    QVariantList v;
    for (const QVariant &o : l)
        v << QVariantMap { { L("INDIRIM_ORANI"), o } };
    return v;
}

// A missing snack bar and a missing label both give an empty text, so a test expecting a message
// fails on the comparison instead of following a null pointer.
QString snackMesaji()
{
    KwSnackBar *b = KwSnackBar::gorunen();
    if (!b)
        return QString();
    QLabel *m = b->findChild<QLabel *>(L("kwSnackMesaj"));
    return m ? m->text() : QString();
}

// Counts a loading dialog only while it is visible. The tests ask after the awaited call has
// ended, to show that it was taken down on the failing paths too.
bool yuklemeAcik()
{
    for (QDialog *d : KwTest::acikDiyaloglar())
        if (d->objectName() == L("kwYukleme") && d->isVisible())
            return true;
    return false;
}
} // namespace

// A return takes over an ERP document's lines: who may make one, the source list it is
// chosen from, how each source line becomes a pending line, and what a failure leaves.
class IadeBelgesiTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;
    std::unique_ptr<KwBetik> m_betik;
    // Filled together with m_argumanlar, so the same index in both lists belongs to the same
    // opening.
    QStringList m_acilan;
    QList<QVariantMap> m_argumanlar;
    // Answers for the pages to be opened, used up from the front. An empty queue answers with an
    // invalid QVariant, which stands for a picker closed without a choice.
    QVariantList m_secimler;

    // The defaults 2 and 1 make a sales invoice; 3 as the first value makes a dispatch note and 2
    // as the second turns the direction to purchase. The state is handed out after initState has
    // ended, so a test does not race with the loading.
    std::unique_ptr<FaturaFisIslemleriPageState> durum(qint64 tip = 2, qint64 yon = 1)
    {
        auto s = std::make_unique<FaturaFisIslemleriPageState>(
            BelgeGirisOrtami::cari(), tip, std::nullopt, yon, std::nullopt);
        bekle(s->initState());
        return s;
    }

    // The ERP document: a discounted line, a free line and an item this machine lacks.
    static QVariantMap kaynak()
    {
        // Rates come as JSON text inside the line, one of them as a string. The free line carries
        // a price of 12.5 on purpose, to show that it is dropped, and stock 99 is expected to be
        // left out, so three source lines become two.
        const QVariantList detaylar {
            QVariantMap { { L("STOCKREF"), 7 }, { L("UOMREF"), 1 }, { L("AMOUNT"), 3.0 }, { L("PRICE"), 12.0 },
                { L("VATINC"), 0 }, { L("LINETYPE"), 0 }, { L("LINEEXP"), L(" Isk %10 ") },
                { L("INDIRIM_SATIRLARI_JSON"), QString::fromUtf8(KavJson::yaz(oranlar({ 10, L("5"), 2.5 }))) } },
            QVariantMap { { L("STOCKREF"), 8 }, { L("UOMREF"), 1 }, { L("AMOUNT"), 1.0 }, { L("PRICE"), 12.5 },
                { L("VATINC"), 0 }, { L("LINETYPE"), 1 }, { L("LINEEXP"), L("Bayram") } },
            QVariantMap { { L("STOCKREF"), 99 }, { L("UOMREF"), 1 }, { L("AMOUNT"), 1.0 }, { L("PRICE"), 1.0 } }
        };
        return { { L("LOGICALREF"), 300 }, { L("Detaylar"), detaylar } };
    }

private Q_SLOTS:
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        m_betik = std::make_unique<KwBetik>();
        m_acilan.clear();
        m_argumanlar.clear();
        m_secimler.clear();
        // The lambda has no co_await and QCoro tasks start at once, so the body has finished
        // before the call returns and the reference parameters are still alive while they are
        // copied.
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << sinif;
            m_argumanlar << a;
            co_return m_secimler.isEmpty() ? QVariant() : m_secimler.takeFirst();
        };
    }
    void cleanup()
    {
        // A failed check returns from the test at once, and cleanup still runs, so dialogs may be
        // open here. They are ended as rejected to keep them from showing up in the next test's
        // yuklemeAcik.
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        // Released in the reverse order of init, with the environment going last.
        m_betik.reset();
        // The rights written by kullaniciYaz sit in local storage and not in the page state, so
        // they are emptied here, or a later test could start with them.
        KavLocalStorage().setLocalStorageString(L("yetki"), QString());
        m_o.reset();
    }

    // Administrators make returns of every kind; a user-defined user needs the right of
    // the direction; orders and quotations have no return row.
    void yetki_data()
    {
        QTest::addColumn<qint64>("yetkiTuru");
        QTest::addColumn<int>("satisIade");
        QTest::addColumn<int>("alisIade");
        QTest::addColumn<qint64>("tip");
        QTest::addColumn<qint64>("yon");
        QTest::addColumn<bool>("gorunur");
        // Both rights are 0 and the row is still shown, so user kind 1 does not depend on them.
        QTest::newRow("administrator, sales invoice") << qint64(1) << 0 << 0 << qint64(2) << qint64(1) << true;
        QTest::newRow("administrator, purchase dispatch note") << qint64(1) << 0 << 0 << qint64(3) << qint64(2) << true;
        QTest::newRow("user, sales right, sales invoice") << qint64(3) << 1 << 0 << qint64(2) << qint64(1) << true;
        QTest::newRow("user, sales right, sales dispatch note")
            << qint64(3) << 1 << 0 << qint64(3) << qint64(1) << true;
        // The sales right does not open the purchase direction: the same user sees the row with
        // direction 1 and not with 2.
        QTest::newRow("user, sales right, purchase invoice") << qint64(3) << 1 << 0 << qint64(2) << qint64(2) << false;
        QTest::newRow("user, purchase right, purchase invoice")
            << qint64(3) << 0 << 1 << qint64(2) << qint64(2) << true;
        // Administrator and both rights are set together here, so nothing but the document type
        // can be hiding the row.
        QTest::newRow("administrator, order") << qint64(1) << 1 << 1 << qint64(1) << qint64(1) << false;
        QTest::newRow("administrator, quotation") << qint64(1) << 1 << 1 << qint64(4) << qint64(1) << false;
    }
    void yetki()
    {
        QFETCH(qint64, yetkiTuru);
        QFETCH(int, satisIade);
        QFETCH(int, alisIade);
        QFETCH(qint64, tip);
        QFETCH(qint64, yon);
        QFETCH(bool, gorunur);
        kullaniciYaz(yetkiTuru, { { L("SATIS_IADE"), satisIade }, { L("SATIN_ALMA_IADE"), alisIade } });
        auto s = durum(tip, yon);
        // The section names are worked out from the state alone, so no drawer has to be built to
        // check them.
        QCOMPARE(FaturaFisBaslikCekmecesi::bolumler(*s).contains(L("iade")), gorunur);
    }

    // The return row sits before the invoice fields; its box flips the flag and the number
    // is fetched again for the return's series.
    void kutu()
    {
        auto s = durum(2, 1);
        const QStringList b = FaturaFisBaslikCekmecesi::bolumler(*s);
        // Adding 1 asks for direct neighbours, not just for the right order.
        QCOMPARE(b.indexOf(L("iade")) + 1, b.indexOf(L("vadeTarihi")));
        FaturaFisBaslikCekmecesi c(s.get());
        QCheckBox *kutu = c.findChild<QCheckBox *>(L("iadeKutusu"));
        QVERIFY(kutu);
        QCOMPARE(c.findChild<QPushButton *>(L("iadeSecButonu"))->width(), 95);
        // A number no fetch is expected to give, used as a marker: once it is gone, the number was
        // fetched again. The other tests use it in the same way.
        s->baslikBilgileri.insert(L("FIS_NO"), L("ELLE"));
        kutu->click();
        QVERIFY(s->iade());
        // The flag changes the document's code, 3 for a sales return; alisIadesi expects 6 for the
        // purchase direction.
        QCOMPARE(s->trCodeGetir(), qint64(3));
        // The click starts the fetch without giving the test anything to await, so the check is
        // repeated while events are processed.
        QTRY_VERIFY(s->baslikBilgileri.value(L("FIS_NO")).toString() != L("ELLE"));
    }

    // The result has six places whatever comes in, one for each of DISCOUNT1 to DISCOUNT6: a
    // shorter list is filled up with 0 and a longer one is cut.
    void iskontolar_data()
    {
        QTest::addColumn<QVariant>("liste");
        QTest::addColumn<QList<double>>("beklenen");
        const auto metin = [](const QVariantList &l) { return QVariant(QString::fromUtf8(KavJson::yaz(l))); };
        QTest::newRow("three rates") << metin(oranlar({ 10, 5, 2.5 })) << QList<double> { 10, 5, 2.5, 0, 0, 0 };
        QTest::newRow("eight rates keep six")
            << metin(oranlar({ 1, 2, 3, 4, 5, 6, 7, 8 })) << QList<double> { 1, 2, 3, 4, 5, 6 };
        QTest::newRow("a decoded list") << QVariant(oranlar({ L("7.5") })) << QList<double> { 7.5, 0, 0, 0, 0, 0 };
        // Reading stops at the first bad rate. Of 10, "x", 3 the 10 is kept, and the 3 neither
        // moves up nor keeps its third place.
        QTest::newRow("a bad rate keeps those before")
            << metin(oranlar({ 10, L("x"), 3 })) << QList<double> { 10, 0, 0, 0, 0, 0 };
        // Text that cannot be parsed and a missing value both give six zeros, not an empty list,
        // so a caller can still index all six.
        QTest::newRow("not JSON") << QVariant(L("[{")) << QList<double>(6, 0.0);
        QTest::newRow("absent") << QVariant() << QList<double>(6, 0.0);
    }
    void iskontolar()
    {
        QFETCH(QVariant, liste);
        QFETCH(QList<double>, beklenen);
        QCOMPARE(FaturaFisIslemleriPageState::iadeIskontolari(liste), beklenen);
    }

    // The chosen sales invoice replaces the lines typed before; taking the same source
    // again gives the same lines, not twice as many.
    void kaynakAlinir()
    {
        // Were this typed line kept, three lines would be found below instead of two.
        BelgeGirisOrtami::satirYaz({ { L("STOCKREF"), 8 }, { L("AMOUNT"), 9.0 } });
        m_o->servis->sonucVer(kaynakYolu, 1, kaynak());
        auto s = durum(2, 1);
        s->baslikBilgileri.insert(L("FIS_NO"), L("ELLE"));
        // The two references differ so that the request shows which one was used: an invoice is
        // asked for by INVOICEREF, here 301.
        const QVariantMap satir { { L("LOGICALREF"), 300 }, { L("INVOICEREF"), 301 }, { L("TRCODE"), 8 } };
        // The second round starts with the two lines of the first in the store; adding instead of
        // replacing would give four.
        for (int tur = 0; tur < 2; ++tur) {
            m_secimler << QVariant(satir);
            bekle(s->iadeSecVeNumaraGetir());
            QVERIFY(s->iade());
            const auto l = BelgeGirisOrtami::satirlar();
            QCOMPARE(l.size(), 2);
            // The order of the stored lines is not relied on, so each is picked by its STOCKREF.
            const QVariantMap mal = l.at(0).value(L("STOCKREF")).toLongLong() == 7 ? l.at(0) : l.at(1);
            const QVariantMap bedava = l.at(0).value(L("STOCKREF")).toLongLong() == 8 ? l.at(0) : l.at(1);
            QCOMPARE(mal.value(L("AMOUNT")).toDouble(), 3.0);
            QCOMPARE(mal.value(L("PRICE")).toDouble(), 12.0);
            const QList<double> isk { 10, 5, 2.5, 0, 0, 0 };
            for (int i = 0; i < 6; ++i)
                QCOMPARE(mal.value(L("DISCOUNT%1").arg(i + 1)).toDouble(), isk.at(i));
            // The note of the paid line does not reach SPECODE, while that of the free line does.
            QCOMPARE(mal.value(L("SPECODE")).toString(), QString());
            QCOMPARE(mal.value(L("TRCODE")).toLongLong(), qint64(3));
            // Source line type 1 becomes a line with price 0 and SITEID 1, whatever price the
            // source carried.
            QCOMPARE(bedava.value(L("PRICE")).toDouble(), 0.0);
            QCOMPARE(bedava.value(L("SITEID")).toLongLong(), qint64(1));
            QCOMPARE(bedava.value(L("SPECODE")).toString(), L("Bayram"));
        }
        const auto istekler = m_o->servis->isteklerYolu(kaynakYolu);
        QCOMPARE(istekler.size(), 2);
        QCOMPARE(istekler.first().form.value(L("belgeID")), L("301"));
        QCOMPARE(istekler.first().form.value(L("belgeTuru")), L("2"));
        const QVariantMap a = m_argumanlar.first();
        QCOMPARE(m_acilan.first(), L("BelgeListesiPage"));
        QCOMPARE(a.value(L("modul")).toInt(), 2);
        QCOMPARE(a.value(L("baslangicSekmesi")).toInt(), 1);
        QCOMPARE(a.value(L("sayfaTipi")).toString(), L("tekliSecim"));
        QCOMPARE(a.value(L("tamSayfa")).toBool(), false);
        QCOMPARE(a.value(L("musteri")).toLongLong(), qint64(42));
        QCOMPARE(a.value(L("trKodlari")).toList(), QVariantList { 8 });
        QVERIFY(s->baslikBilgileri.value(L("FIS_NO")).toString() != L("ELLE"));
        QVERIFY(!yuklemeAcik());
    }

    // A purchase return lists the customer's purchase documents; a dispatch note is asked
    // for by its own reference.
    void alisIadesi()
    {
        m_o->servis->sonucVer(kaynakYolu, 1, kaynak());
        auto s = durum(3, 2);
        // The same two references as for the invoice, but a dispatch note has to send LOGICALREF,
        // here 300.
        m_secimler << QVariant(QVariantMap { { L("LOGICALREF"), 300 }, { L("INVOICEREF"), 301 } });
        bekle(s->iadeSec());
        QCOMPARE(m_argumanlar.first().value(L("trKodlari")).toList(), QVariantList { 1 });
        QCOMPARE(m_argumanlar.first().value(L("modul")).toInt(), 3);
        // On an empty list value(0) gives a default entry, so a request that was not sent shows as
        // a failed comparison and not as a crash.
        const auto istek = m_o->servis->isteklerYolu(kaynakYolu).value(0);
        QCOMPARE(istek.form.value(L("belgeID")), L("300"));
        QCOMPARE(istek.form.value(L("belgeTuru")), L("3"));
        QCOMPARE(s->trCodeGetir(), qint64(6));
        QCOMPARE(BelgeGirisOrtami::satirlar().size(), 2);
    }

    // A closed picker changes nothing and the number is fetched again.
    void secimYok()
    {
        // The key is kept because a count alone would not notice a line that was removed and
        // written anew.
        const qint64 pk = BelgeGirisOrtami::satirYaz({});
        auto s = durum(2, 1);
        s->baslikBilgileri.insert(L("FIS_NO"), L("ELLE"));
        bekle(s->iadeSecVeNumaraGetir());
        QVERIFY(!s->iade());
        QCOMPARE(BelgeGirisOrtami::satirlar().value(0).value(L("PK_ID")).toLongLong(), pk);
        QVERIFY(m_o->servis->isteklerYolu(kaynakYolu).isEmpty());
        QVERIFY(s->baslikBilgileri.value(L("FIS_NO")).toString() != L("ELLE"));
    }

    // A refused or damaged answer: the flag goes off, the user is told once in red, and the
    // lines typed before stay, as no answer of the service replaces stored lines.
    void hataliCevap_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("sonuc");
        QTest::newRow("refused") << 99 << QVariant(L("Belge bulunamadı"));
        // The code says success, yet without Detaylar the answer must be refused.
        QTest::newRow("no line list") << 1 << QVariant(QVariantMap { { L("LOGICALREF"), 300 } });
        // The text "[]" is not a list. Reading it as an empty one would wipe the typed lines and
        // leave a return with nothing in it.
        QTest::newRow("lines not a list") << 1 << QVariant(QVariantMap { { L("Detaylar"), L("[]") } });
    }
    void hataliCevap()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, sonuc);
        BelgeGirisOrtami::satirYaz({});
        m_o->servis->sonucVer(kaynakYolu, kod, sonuc);
        auto s = durum(2, 1);
        m_secimler << QVariant(QVariantMap { { L("LOGICALREF"), 300 }, { L("INVOICEREF"), 301 } });
        bekle(s->iadeSec());
        QVERIFY(!s->iade());
        QCOMPARE(BelgeGirisOrtami::satirlar().size(), 1);
        QCOMPARE(snackMesaji(), L("Bir hata ile karşılaşı"));
        // The pointer can be followed here because snackMesaji gives an empty text without a snack
        // bar, and the comparison above would have ended the test.
        QCOMPARE(KwSnackBar::gorunen()->sureMs(), 1500);
        QVERIFY(!yuklemeAcik());
    }

    // A line of the source that cannot be written after the typed lines were replaced:
    // no half-taken return is left, the flag goes off and the user is told.
    void satirYazilamazsa()
    {
        BelgeGirisOrtami::satirYaz({});
        m_o->servis->sonucVer(kaynakYolu, 1, kaynak());
        // In SQLite, raise(abort) undoes just the failing insert. A line for stock 7 written by an
        // earlier statement would stay in the store unless the page's own handling removes it.
        BelgeGirisOrtami::sql("create trigger yazilamaz before insert on M_ORDER_LINE when new.STOCKREF=8 "
                              "begin select raise(abort, 'disk dolu'); end");
        auto s = durum(2, 1);
        m_secimler << QVariant(QVariantMap { { L("LOGICALREF"), 300 }, { L("INVOICEREF"), 301 } });
        bekle(s->iadeSec());
        QVERIFY(!s->iade());
        // Unlike after a refused answer, the typed line does not come back: the replacing had
        // already begun. The list in memory has to be empty as well, so that it agrees with the
        // store.
        QVERIFY(BelgeGirisOrtami::satirlar().isEmpty());
        QVERIFY(s->satirlar.DETAYLAR.isEmpty());
        QCOMPARE(snackMesaji(), L("Bir hata ile karşılaşı"));
        QVERIFY(!yuklemeAcik());
    }

    // The service out of reach is handled the same way.
    void servisYok()
    {
        BelgeGirisOrtami::satirYaz({});
        m_o->servis->arizaEkle(FakeService::Ariza::BaglantiKes);
        auto s = durum(2, 1);
        m_secimler << QVariant(QVariantMap { { L("INVOICEREF"), 301 } });
        bekle(s->iadeSec());
        QVERIFY(!s->iade());
        // The failure comes before any replacing, so the typed line is still there.
        QCOMPARE(BelgeGirisOrtami::satirlar().size(), 1);
        QCOMPARE(snackMesaji(), L("Bir hata ile karşılaşı"));
    }
};

KAV_TEST(IadeBelgesiTest)
#include "tst_IadeBelgesiTest.moc"
